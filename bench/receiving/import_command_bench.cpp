// "kelda-host import --process" of a supplier file of 500 000 boxes (KELDA_BENCH_BOXES sets another count) into
// the demo's order 501, as a plant runs it: the program in a process of its own per round, on a fresh copy of
// the demo database. Counters: the round's wall time and the process's peak resident memory against the file's
// size (median, least and most of the rounds). Bound: peak at most 3 times the file.

#include "arquivos_fornecedor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace kelda::testing_fornecedor;

bool Fumaca() {
  return std::getenv("KELDA_BENCH_SMOKE") != nullptr; // the test suite's quick run
}

int Caixas() {
  if (const char* caixas = std::getenv("KELDA_BENCH_BOXES"))
    return std::max(1, std::atoi(caixas));
  return Fumaca() ? 500 : 500000;
}

struct Execucao {
  double Ms = -1; // negative: the command failed
  double PicoMB = 0;
};

// Runs kelda-host with the arguments, its output thrown away; its time and its own peak resident size.
Execucao Executa(std::vector<std::string> argumentos) {
  argumentos.insert(argumentos.begin(), KELDA_HOST_PROGRAM);
  std::vector<char*> argv;
  for (std::string& a : argumentos)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto inicio = std::chrono::steady_clock::now();
  pid_t filho = -1;
  const bool iniciou = posix_spawn(&filho, argv[0], &acoes, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&acoes);
  int status = 0;
  rusage uso{};
  if (!iniciou || wait4(filho, &status, 0, &uso) != filho || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count(),
          static_cast<double>(uso.ru_maxrss) / 1024};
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
  std::vector<double> ms, pico, razao;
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
    }
  }
  state.counters["boxes"] = Caixas();
  state.counters["file_MB"] = arquivoMB;
  Conta(state, "run_ms", ms);
  Conta(state, "peak_MB", pico);
  Conta(state, "peak_over_file", razao);
  fs::remove_all(pasta);
}
BENCHMARK(ImportCommandProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
