// Modify of a report model with N create statements followed by N property
// statements: the time grows in proportion to N (see the reported
// complexity).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/pb/report_model.h"

namespace {

std::string statements(int64_t n) {
  std::string text;
  for (int64_t i = 0; i < n; ++i) {
    text += "create compute(band=detail expression='amount*0.85' x='9' name=c";
    text += std::to_string(i);
    text += ") ";
  }
  for (int64_t i = 0; i < n; ++i) {
    text += 'c';
    text += std::to_string(i);
    text += ".Format='0.00' ";
  }
  return text;
}

void BM_ReportModify(benchmark::State& state) {
  const std::string text = statements(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    pb::report_model report;
    report.load_source("table(column=(type=decimal(2) name=amount)) column(band=detail id=1)");
    state.ResumeTiming();
    benchmark::DoNotOptimize(report.Modify(text));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReportModify)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
