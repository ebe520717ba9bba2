#!/bin/sh
# Builds the front end in FRONT_END_DIR against the tree installed in
# WORK/prefix with find_package(xovreg), then runs it from an empty folder.
#   front_end.sh FRONT_END_DIR WORK GENERATOR CXX_COMPILER [EXTRA_FLAGS]
set -eu
front_end=$1 work=$2 generator=$3 compiler=$4 flags=${5:-}

rm -rf "$work/front_end" "$work/run"
cmake -S "$front_end" -B "$work/front_end" -G "$generator" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/front_end"
mkdir -p "$work/run"
cd "$work/run"
XDG_STATE_HOME="$work/run/state" "$work/front_end/front_end"
