#!/usr/bin/env bash
# A vendor's library of a stand-in's file name, found on the system's library
# path (here LD_LIBRARY_PATH), is bound in place of the stand-in; without it
# the stand-in answers. Checked with the probe in the build tree, or in a tree
# installed from the build into a temporary prefix, where the probe gets the
# installed program's relative run path.
#
#   check_substitute.sh build <probe> <substitute dir> <stand-in dir> <loader library>
#   check_substitute.sh installed <probe> <substitute dir> <cmake> <build dir> <bin dir> <private lib dir>
#     (the two dirs relative to the prefix) <loader library file name>
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mode=$1 probe=$2 substitute=$3
case $mode in
  build)
    standins=$4 loader=$5
    ;;
  installed)
    cmake=$4 build=$5 bindir=$6 privdir=$7 loader_name=$8
    prefix=$work/prefix
    "$cmake" --install "$build" --prefix "$prefix" >/dev/null
    cp "$probe" "$prefix/$bindir/"
    probe=$prefix/$bindir/$(basename "$probe")
    standins=$prefix/$privdir/vendor
    loader=$prefix/$privdir/$loader_name
    ;;
  *)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

failures=0
fail() {
  echo "FAILED ($1): $2" >&2
  failures=$((failures + 1))
}

# run_case <what> <LD_LIBRARY_PATH or empty> <expected answer> <folder expected to hold the entry>
run_case() {
  local what=$1 library_path=$2 answer=$3 folder
  folder=$(realpath "$4")
  local log=$work/$what.log output
  local -a environment=(env -u LD_LIBRARY_PATH XOV_LOG_FILE="$log")
  [[ -n $library_path ]] && environment+=(LD_LIBRARY_PATH="$library_path")
  if ! output=$("${environment[@]}" "$probe" 2>"$work/$what.err"); then
    fail "$what" "the probe could not bind com_init: $(cat "$work/$what.err")"
    return
  fi
  grep -qx "answer=$answer" <<<"$output" || fail "$what" "expected answer $answer, got: $output"
  grep -qx "entry=$folder/libapi_com.so" <<<"$output" || fail "$what" "entry not from $folder: $output"
  grep -qx "loader=$(realpath "$loader")" <<<"$output" || fail "$what" "loader not $loader: $output"
  # Named once, however often the library's entries are bound.
  [[ $(grep -cF "loaded libapi_com.so from $folder/libapi_com.so" "$log" 2>/dev/null) == 1 ]] ||
    fail "$what" "the log does not name $folder/libapi_com.so once: $(cat "$log" 2>/dev/null)"
}

run_case substitute "$substitute" 42 "$substitute"
run_case stand-in "" 0 "$standins"
exit $((failures > 0))
