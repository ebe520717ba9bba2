#!/usr/bin/env bash
# Builds the Debian packages xovreg and xovreg-dev (Release, prefix /usr) into
# build/packages/ and, where lintian is installed, checks them with it: an
# error or a warning fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-dev: dpkg-shlibdeps works out the package's Depends; no package the
# build needs brings it.
scripts/install-deps.sh dpkg-dev

build=build/package
out="$PWD/build/packages"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DXOV_WERROR=ON -DXOV_BUILD_TESTS=OFF -DXOV_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out")
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$out"/*.deb
  echo "lintian: no error, no warning"
else
  echo "lintian is not installed; the packages were not checked"
fi
