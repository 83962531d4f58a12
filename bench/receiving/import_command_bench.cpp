// "kelda-host import --process" of a supplier file of 500 000 boxes (KELDA_BENCH_BOXES sets another count) into
// the demo's order 501, as a plant runs it: the program in a process of its own per round, on a fresh copy of
// the demo database. Counters: the round's wall time and the process's peak resident memory against the file's
// size, and the bytes it wrote to the disk against the file's size (median, least and most of the rounds).
// Bounds: peak at most 3 times the file; bytes written at most 3 times the file.

#include "arquivos_fornecedor.h"
#include "bench/common/host_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace kelda;
using namespace kelda::testing_fornecedor;

bool Fumaca() {
  return std::getenv("KELDA_BENCH_SMOKE") != nullptr; // the test suite's quick run
}

int Caixas() {
  if (const char* caixas = std::getenv("KELDA_BENCH_BOXES"))
    return std::max(1, std::atoi(caixas));
  return Fumaca() ? 500 : 500000;
}

using bench_host::Execucao;

// Runs kelda-host with the arguments.
Execucao Executa(std::vector<std::string> argumentos) {
  argumentos.insert(argumentos.begin(), KELDA_HOST_PROGRAM);
  return bench_host::Executa(std::move(argumentos));
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void Conta(benchmark::State& state, const std::string& nome, const std::vector<double>& v) {
  state.counters[nome] = Mediana(v);
  state.counters[nome + "_min"] = *std::min_element(v.begin(), v.end());
  state.counters[nome + "_max"] = *std::max_element(v.begin(), v.end());
}

void ImportCommandProcess(benchmark::State& state) {
  const fs::path pasta = fs::temp_directory_path() / ("kelda-bench-import-" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  const fs::path modelo = pasta / "demo", banco = pasta / "db", arquivo = pasta / "SERRA_ALTA.TXT";
  // Serra Alta's boxes of NF-e 45871, numbered past the demo's own.
  GeraArquivo(arquivo.string(), TFormato::ERP, Caixas(), TCaixa{}, 1000000);
  const double arquivoMB = static_cast<double>(fs::file_size(arquivo)) / 1048576;
  if (Executa({"init", "--db", modelo.string(), "--demo"}).Ms < 0) {
    state.SkipWithError("kelda-host init failed");
    fs::remove_all(pasta);
    return;
  }
  std::vector<double> ms, pico, razao, escrito;
  for (auto _ : state) {
    for (int rodada = 0; rodada < (Fumaca() ? 1 : 3); ++rodada) {
      fs::remove_all(banco);
      fs::copy(modelo, banco, fs::copy_options::recursive);
      const Execucao e =
          Executa({"import", "--db", banco.string(), "--order", "501", "--file", arquivo.string(), "--process"});
      if (e.Ms < 0) {
        state.SkipWithError("kelda-host import --process failed");
        fs::remove_all(pasta);
        return;
      }
      ms.push_back(e.Ms);
      pico.push_back(e.PicoMB);
      razao.push_back(e.PicoMB / arquivoMB);
      escrito.push_back(e.EscritoMB / arquivoMB);
    }
  }
  state.counters["boxes"] = Caixas();
  state.counters["file_MB"] = arquivoMB;
  Conta(state, "run_ms", ms);
  Conta(state, "peak_MB", pico);
  Conta(state, "peak_over_file", razao);
  Conta(state, "written_over_file", escrito);
  fs::remove_all(pasta);
}
BENCHMARK(ImportCommandProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
