#!/bin/sh
# Installs the build tree into PREFIX (emptied first) and checks that nothing
# installed names the source or build tree: no text file, no run path.
#   install_tree.sh BUILD_DIR SOURCE_DIR PREFIX
set -eu
build=$1 source=$2 prefix=$3

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
if grep -rIlF -e "$build" -e "$source" "$prefix"; then
  echo "the files above name the source or build tree"
  status=1
fi
for file in $(find "$prefix" -type f -name '*.so*') $(find "$prefix/bin" -type f); do
  if readelf -d "$file" | grep -E 'R(UN)?PATH' | grep -qF -e "$build" -e "$source"; then
    echo "$file: its run path names the source or build tree"
    status=1
  fi
done
exit $status
