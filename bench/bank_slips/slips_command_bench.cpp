// "kelda-host slips --remittance" for a month of slips (10 000 and 100 000), each run in a process of its own:
// its wall time and its peak resident memory against the titles file's size. Bounds: peak at most 3 times the
// file; time linear in the slips (the 100 000 run's time per slip over the 10 000 run's, "ratio", near 1).

#include <benchmark/benchmark.h>

#include "bench/common/host_process.h"
#include "bench/common/interleaved.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The file of the demo's issuer with `n` slips like the demo's first one, each its own number.
void GeraTitulos(const fs::path& arquivo, int n) {
  std::ofstream out(arquivo, std::ios::binary);
  out << R"({"NumeroArquivo": 42, "DataArquivo": "2026-12-16T10:30:00", "LayoutArquivo": "laCNAB240",
  "Cedente": {"Nome": "Frigorífico Vale do Rio Ltda", "TipoInscricao": "tiPessoaJuridica",
    "NumeroCPFCGC": "12345678000195", "CodigoCedente": "123456",
    "ContaBancaria": {"Banco": "104", "CodigoAgencia": "1234", "DigitoAgencia": "5", "NumeroConta": "567890",
                      "DigitoConta": "1"}},
  "Titulos": [)";
  for (int i = 0; i < n; ++i) {
    char numero[16];
    std::snprintf(numero, sizeof numero, "%08d", 10000000 + i);
    out << (i ? ",\n" : "\n") << R"(    {"SeuNumero": "NF-)" << i << R"(", "NossoNumero": ")" << numero
        << R"(", "NumeroDocumento": ")" << i + 1 << R"(",
      "DataDocumento": "2026-12-01", "DataVencimento": "2026-12-31", "ValorDocumento": 18450.75,
      "EspecieDocumento": "edDuplicataMercantil", "ValorMoraJuros": 6.15, "DataMoraJuros": "2027-01-01",
      "Sacado": {"TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "98765432000110",
                 "Nome": "Açougue São João Ltda",
                 "Endereco": {"Rua": "Rua das Palmeiras", "Numero": "210", "Bairro": "Centro",
                              "Cidade": "Ribeirão Preto", "Estado": "SP", "CEP": "14010100"}}})";
  }
  out << "\n  ]}\n";
}

using kelda::bench_host::Execucao;

Execucao Remessa(const fs::path& titulos, const fs::path& saida) {
  return kelda::bench_host::Executa(
      {KELDA_HOST_PROGRAM, "slips", "--bank", "104", "--titles", titulos.string(), "--remittance", saida.string()});
}

// The two sizes run turn about (bench/common/interleaved.h), the smaller as the anchor: "ratio" is the 100 000
// run's time per slip over the 10 000 run's, each turn's own, with its median and spread.
void SlipsRemittanceGrowth(benchmark::State& state) {
  const fs::path pasta = fs::temp_directory_path() / ("kelda-bench-slips-" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  const bool fumaca = std::getenv("KELDA_BENCH_SMOKE") != nullptr; // the test suite's quick run
  const int tamanhos[] = {fumaca ? 100 : 10000, fumaca ? 1000 : 100000};
  double arquivoMB[2];
  for (int i = 0; i < 2; ++i) {
    GeraTitulos(pasta / ("titulos-" + std::to_string(i) + ".json"), tamanhos[i]);
    arquivoMB[i] = static_cast<double>(fs::file_size(pasta / ("titulos-" + std::to_string(i) + ".json"))) / 1048576;
  }
  std::vector<double> pico[2];
  bool falhou = false;
  const auto lado = [&](int i) {
    return [&, i] {
      const Execucao e = Remessa(pasta / ("titulos-" + std::to_string(i) + ".json"), pasta / "remessa.rem");
      falhou = falhou || e.Ms < 0;
      pico[i].push_back(e.PicoMB);
    };
  };
  kelda::bench::Interleaved(state, "slips10k", lado(0), "slips100k", lado(1));
  fs::remove_all(pasta);
  if (falhou) {
    state.SkipWithError("kelda-host slips failed");
    return;
  }
  const double escala = static_cast<double>(tamanhos[1]) / tamanhos[0];
  for (const char* n : {"ratio", "ratio_min", "ratio_max"})
    state.counters[n] = state.counters[n].value / escala;
  for (int i = 0; i < 2; ++i) {
    const std::string n = i ? "slips100k" : "slips10k";
    state.counters[n + "_file_MB"] = arquivoMB[i];
    state.counters[n + "_peak_MB"] = kelda::bench::Median(pico[i]);
    state.counters[n + "_peak_over_file"] = kelda::bench::Median(pico[i]) / arquivoMB[i];
    state.counters[n + "_peak_over_file_max"] = *std::max_element(pico[i].begin(), pico[i].end()) / arquivoMB[i];
  }
}
BENCHMARK(SlipsRemittanceGrowth)
    ->Iterations(std::getenv("KELDA_BENCH_SMOKE") != nullptr ? 1 : 6)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
