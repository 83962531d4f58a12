// A certificate-sized text report (44 lines of 136 columns at 17 cpi, four texts a line and a 10 cpi
// place-and-date line) of 50 pages, laid out as text and written as PDF.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/textreport/rdprint.h"

using namespace kelda;

namespace {

// Any value of KELDA_BENCH_SMOKE, even an empty one, cuts the run to 2 pages, which still reaches
// NewPage once.
int PageCount() {
  return std::getenv("KELDA_BENCH_SMOKE") ? 2 : 50;
}

// Page geometry, font and accent handling are set before Open. Each page then gets 40 lines of
// four compressed texts and one line of two normal ones, so 50 pages make 8,100 print calls before
// Close.
void Fill(TRDprint& r, int pages) {
  r.TamanhoQteLinhas = 44;
  r.TamanhoQteColunas = 136;
  r.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
  r.Acentuacao = TAcentuacao::SemAcento;
  r.AjustaPagina = true;
  r.Open();
  for (int p = 1; p <= pages; ++p) {
    // Page 1 is written without a break, so p pages take p - 1 calls of NewPage.
    if (p > 1)
      r.NewPage();
    for (int line = 1; line <= 40; ++line) {
      r.PrintTextStyled(line, 4, "CORTE CONGELADO DE BOVINO SEM OSSO - PEÇA " + std::to_string(line), rdstyle::Comp17);
      r.PrintTextStyled(line, 68, "      12.345,678", rdstyle::Comp17);
      r.PrintTextStyled(line, 92, "  1.234,00", rdstyle::Comp17);
      r.PrintTextStyled(line, 110, "CAIXAS", rdstyle::Comp17);
    }
    r.PrintTextStyled(42, 45, "SALBRINO", rdstyle::Normal);
    r.PrintTextStyled(42, 86, "15 Dezembro 2026", rdstyle::Normal);
  }
  r.Close();
}

void BM_TextReportPrint(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the loop, so each iteration times construction, the whole Fill and destruction.
    TRDprint r(nullptr);
    Fill(r, PageCount());
    benchmark::DoNotOptimize(r.PageCount());
  }
  state.counters["pages"] = PageCount();
}
BENCHMARK(BM_TextReportPrint)->Unit(benchmark::kMillisecond);

void BM_TextReportToText(benchmark::State& state) {
  TRDprint r(nullptr);
  // Filled once, outside the timing, so only ReportText is measured.
  Fill(r, PageCount());
  for (auto _ : state) {
    std::string text = r.ReportText();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["pages"] = PageCount();
}
BENCHMARK(BM_TextReportToText)->Unit(benchmark::kMillisecond);

void BM_TextReportToPDF(benchmark::State& state) {
  TRDprint r(nullptr);
  Fill(r, PageCount());
  const auto path =
      std::filesystem::temp_directory_path() / ("kelda_bench_text_report_" + std::to_string(::getpid()) + ".pdf");
  for (auto _ : state)
    r.SaveToPDF(path.string());
  // The size of the last file written, read before the file is removed.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["pages"] = PageCount();
  std::filesystem::remove(path);
}
BENCHMARK(BM_TextReportToPDF)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
