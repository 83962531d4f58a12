// A listing of rows in a banded report: layout into pages, and PDF output.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/report/report.h"

using namespace kelda;

namespace {

int Rows() {
  return std::getenv("KELDA_BENCH_SMOKE") ? 60 : 2750;
} // 50 pages of 55 rows

// Without a dataset a detail band prints once; the rows come from a sub-detail per row through its
// before-print event, which writes the captions of the line.
struct Listing {
  Listing() {
    auto* header = report.CreateBand(TBandType::PageHeader, "cabecalho", 50);
    auto* title = new TRLabel(header);
    title->Caption = "Relação de Clientes";
    title->Width = 400;
    footer = report.CreateBand(TBandType::PageFooter, "rodape", 30);
    auto* page = new TRSysData(footer);
    page->Data = TRSysDataKind::PageNumber;
    page->Left = 600;
    for (int i = 0; i < Rows(); ++i) {
      auto* line = report.CreateBand(TBandType::Detail, "", 17);
      auto* code = new TRLabel(line);
      code->Caption = std::to_string(i + 1);
      code->Alignment = TRAlignment::Right;
      code->Whole = true; // a number: measured as the layout places it, so that it prints whole or is refused
      auto* name = new TRLabel(line);
      name->Left = 80;
      name->Width = 400;
      name->Caption = "Cliente " + std::to_string(i + 1) + " - Frigorífico e Comércio de Carnes Ltda.";
    }
  }
  TReport report{nullptr};
  TReportBand* footer;
};

void BM_BandedReportPrepare(benchmark::State& state) {
  Listing listing;
  for (auto _ : state)
    listing.report.Prepare();
  state.counters["pages"] = listing.report.PageCount();
}
BENCHMARK(BM_BandedReportPrepare)->Unit(benchmark::kMillisecond);

void BM_BandedReportToPDF(benchmark::State& state) {
  Listing listing;
  listing.report.Prepare();
  const auto path =
      std::filesystem::temp_directory_path() / ("kelda_bench_banded_" + std::to_string(::getpid()) + ".pdf");
  for (auto _ : state)
    listing.report.SaveToPDF(path.string());
  state.counters["pages"] = listing.report.PageCount();
  std::filesystem::remove(path);
}
BENCHMARK(BM_BandedReportToPDF)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
