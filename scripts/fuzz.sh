#!/usr/bin/env bash
# Fuzzes the parsers with libFuzzer (clang, AddressSanitizer + UBSan).
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Each target runs SECONDS (default 60) on its own core, starting from its
# seed corpus in tests/fuzz/corpus/<target>; what it finds new lands in
# build/fuzz/corpus/<target>, a crash in build/fuzz/crashes/<target>/.
# Targets: profile mode_line des codec dbase dw_modify decimal (all by default).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=()
  for f in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$f" _fuzz.cpp)
    targets+=("$name")
  done
fi

scripts/install-deps.sh
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  apt-get update -qq && apt-get install -y --no-install-recommends clang libclang-rt-dev >/dev/null
fi

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DXOV_FUZZ=ON -DXOV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# Undefined behaviour counts as a finding: UBSan would otherwise report it and
# carry on, and the run would end "no finding".
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

failed=0
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/crashes/$t"
  (
    "$build/fuzz/fuzz_$t" "$build/corpus/$t" "tests/fuzz/corpus/$t" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$t/" >"$build/fuzz_$t.log" 2>&1
  ) &
  pids+=("$!:$t")
done
for entry in "${pids[@]}"; do
  pid=${entry%%:*}
  t=${entry#*:}
  if wait "$pid"; then
    echo "$t: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz_$t.log" || true) no finding"
  else
    echo "$t: FINDING, see $build/fuzz_$t.log and $build/crashes/$t/"
    failed=1
  fi
done
exit $failed
