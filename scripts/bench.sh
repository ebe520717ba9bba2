#!/usr/bin/env bash
# Builds the benchmarks of bench/ (Release) and runs them, all or the ones
# named:
#   scripts/bench.sh               # every bench/bench_<name>.cpp
#   scripts/bench.sh des receipt   # bench_des and bench_receipt
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in bench/bench_*.cmake; do
    names+=("$(basename "$f" .cmake | sed 's/^bench_//')")
  done
fi

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DXOV_WERROR=ON -DXOV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${names[@]/#/bench_}"

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cd "$build"
for name in "${names[@]}"; do
  "bin/bench_$name"
done
