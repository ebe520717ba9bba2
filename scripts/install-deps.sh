#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# and those a script names as arguments for itself (install-deps.sh dpkg-dev).
# Does nothing when they are all present.
set -euo pipefail

PACKAGES=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc libgl-dev
  unixodbc-dev tdsodbc
  libicu-dev libshp-dev shapelib
  libgtest-dev libbenchmark-dev libssl-dev
  poppler-utils xvfb xauth fonts-wqy-microhei
  opencc libopencc-dev sqlite3
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
