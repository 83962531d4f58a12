// "kelda-host slips --remittance" for a month of slips (10 000 and 100 000), each run in a process of its own:
// its wall time and its peak resident memory against the titles file's size; and "kelda-host slips --return"
// of a return of as many paid slips, against the return's size. Bounds: peak at most 3 times the file; time
// linear in the slips (the 100 000 run's time per slip over the 10 000 run's, "ratio", near 1).

#include <benchmark/benchmark.h>

#include "bench/common/host_process.h"
#include "bench/common/interleaved.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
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

// A bank-341 return of `n` paid slips, as the bank writes it: header, one detail per slip, trailer, CR LF.
void GeraRetorno(const fs::path& arquivo, int n) {
  std::ofstream out(arquivo, std::ios::binary);
  const auto registro = [&](std::initializer_list<std::pair<int, std::string>> pedacos) {
    std::string linha(400, ' ');
    for (const auto& [inicio, texto] : pedacos)
      linha.replace(static_cast<std::size_t>(inicio - 1), texto.size(), texto);
    out << linha << "\r\n";
  };
  const auto zerado = [](long long v, int largura) {
    std::string t = std::to_string(v);
    return std::string(static_cast<std::size_t>(largura) - t.size(), '0') + t;
  };
  registro({{1, "02RETORNO01COBRANCA"},
            {47, "FRIGORIFICO VALE DO RIO"},
            {77, "341"},
            {95, "161226"},
            {109, "00042"},
            {395, "000001"}});
  for (int i = 0; i < n; ++i) {
    const std::string valor = zerado(18450 + i % 1000, 13);
    registro({{1, "1"},
              {2, "02"},
              {4, "12345678000195"},
              {18, "1234"},
              {24, "56789"},
              {29, "1"},
              {38, "NF-" + std::to_string(i)},
              {63, zerado(10000000 + i, 8)},
              {83, "109"},
              {109, "06"},
              {153, valor},
              {176, zerado(0, 13)},
              {215, zerado(0, 13)},
              {228, zerado(0, 13)},
              {241, zerado(0, 13)},
              {267, zerado(615, 13)},
              {280, zerado(0, 13)},
              {296, "171226"},
              {325, "ACOUGUE SAO JOAO LTDA"},
              {395, zerado(i + 2, 6)}});
  }
  registro({{1, "9"}, {395, zerado(n + 2, 6)}});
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
// The same for the return and its collection report, read a title at a time.
void SlipsReturnGrowth(benchmark::State& state) {
  const fs::path pasta = fs::temp_directory_path() / ("kelda-bench-slips-return-" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  const bool fumaca = std::getenv("KELDA_BENCH_SMOKE") != nullptr;
  const int tamanhos[] = {fumaca ? 100 : 10000, fumaca ? 1000 : 100000};
  double arquivoMB[2];
  for (int i = 0; i < 2; ++i) {
    GeraRetorno(pasta / ("retorno-" + std::to_string(i) + ".ret"), tamanhos[i]);
    arquivoMB[i] = static_cast<double>(fs::file_size(pasta / ("retorno-" + std::to_string(i) + ".ret"))) / 1048576;
  }
  std::vector<double> pico[2];
  bool falhou = false;
  const auto lado = [&](int i) {
    return [&, i] {
      const Execucao e = kelda::bench_host::Executa({KELDA_HOST_PROGRAM, "slips", "--bank", "341", "--return",
                                                     (pasta / ("retorno-" + std::to_string(i) + ".ret")).string(),
                                                     "--report", (pasta / "relatorio.txt").string()});
      falhou = falhou || e.Ms < 0;
      pico[i].push_back(e.PicoMB);
    };
  };
  kelda::bench::Interleaved(state, "return10k", lado(0), "return100k", lado(1));
  fs::remove_all(pasta);
  if (falhou) {
    state.SkipWithError("kelda-host slips --return failed");
    return;
  }
  const double escala = static_cast<double>(tamanhos[1]) / tamanhos[0];
  for (const char* n : {"ratio", "ratio_min", "ratio_max"})
    state.counters[n] = state.counters[n].value / escala;
  for (int i = 0; i < 2; ++i) {
    const std::string n = i ? "return100k" : "return10k";
    state.counters[n + "_file_MB"] = arquivoMB[i];
    state.counters[n + "_peak_MB"] = kelda::bench::Median(pico[i]);
    state.counters[n + "_peak_over_file"] = kelda::bench::Median(pico[i]) / arquivoMB[i];
    state.counters[n + "_peak_over_file_max"] = *std::max_element(pico[i].begin(), pico[i].end()) / arquivoMB[i];
  }
}
BENCHMARK(SlipsReturnGrowth)
    ->Iterations(std::getenv("KELDA_BENCH_SMOKE") != nullptr ? 1 : 6)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(SlipsRemittanceGrowth)
    ->Iterations(std::getenv("KELDA_BENCH_SMOKE") != nullptr ? 1 : 6)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
