#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it from a
# demo folder that holds a settings file and a SQLite database.
# The demo folder (build/demo) is made once; edit its XOVREG.DLL freely.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh

build="$root/build/run"
demo="$root/build/demo"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DXOV_WERROR=ON \
  -DXOV_BUILD_TESTS=OFF -DXOV_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"

scripts/demo_setup.sh "$demo" sql/schema.sqlite.sql

cd "$demo"
exec "$build/bin/xovreg" "$@"
