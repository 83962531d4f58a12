// The text work of a printing layout and of a supplier-file import: masked numbers, dates, Format, and the
// splitting of delimited lines.

#include "platform/sys/format.h"
#include "platform/sys/string_list.h"
#include "platform/sys/strutils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace kelda;

namespace {

// Any value of KELDA_BENCH_SMOKE, even an empty one, counts as set.
bool Smoke() {
  return std::getenv("KELDA_BENCH_SMOKE") != nullptr;
}

void BM_FormatFloatWeight(benchmark::State& state) {
  double weight = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFloat(",0.000", weight));
    // A step of 0.001 gives each iteration a new value: 1234.5678, then 1234.5688.
    weight += 0.001;
  }
}
BENCHMARK(BM_FormatFloatWeight);

void BM_FormatDateTime(benchmark::State& state) {
  TDateTime when = EncodeDateTime(2024, 12, 31, 23, 59, 58, 500);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatDateTime("dd/mm/yyyy hh:nn:ss", when));
    // 1/86400 of a day is one second, so the third iteration formats 00:00:00 of 1 January 2025,
    // crossing day, month and year.
    when += 1.0 / 86400;
  }
}
BENCHMARK(BM_FormatDateTime);

void BM_FormatLine(benchmark::State& state) {
  int line = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(Format("Linha %d, Coluna %d: %-10s %8.3f", ++line, 120, "Peça", 12.5));
}
BENCHMARK(BM_FormatLine);

void BM_SplitDelimitedLines(benchmark::State& state) {
  // Smoke runs split 10 lines per iteration instead of the registered 10,000.
  const int lines = Smoke() ? 10 : static_cast<int>(state.range(0));
  const std::string line = "78912345678901;\"CAIXA 20 KG\";12,500;31/12/2024;0001;SIF 1234;A;M;01;Peça dianteira";
  TStringList fields;
  fields.Delimiter = ';';
  fields.StrictDelimiter = true;
  for (auto _ : state) {
    for (int i = 0; i < lines; ++i) {
      fields.SetDelimitedText(line);
      // Only the third field is converted, which keeps the split's result used.
      benchmark::DoNotOptimize(StrToFloat(fields[2]));
    }
  }
  // Items are lines, so the rate reads as lines split per second.
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_SplitDelimitedLines)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
