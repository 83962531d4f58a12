// kelda-host run as a plant runs it, a process of its own per round, over the receiving-order list and the import
// list at a plant's size. Counters are medians of the rounds (with their least and most):
// - ReceivingHostList: "kelda-host receiving" over 100 000 and 1 000 000 orders (the demo plant's orders copied):
//   when its first order line comes, the whole run, the peak resident size, the orders printed, and the peak's
//   growth from 100 000 to 1 000 000 orders an order listed. Bounds at 1 000 000: first line 2 s, peak 100 MB;
//   growth 0.1 KB an order.
// - ReceivingHostAction: "--order N --action itens" on the order 100 000 rows down the 1 000 000-order list (found
//   through the list, positioned in it, its detail form opened). Bounds: 0.5 s, peak 30 MB.
// - ImportHostBoxes: "kelda-host import" of a 3-box file into the demo's order 501, on a new folder and on one
//   holding 500 000 imported items (in an import of their own, of a supplier file), turn about. Bound: the
//   stored side within twice the new one.
// KELDA_BENCH_SMOKE (the test suite's quick run) takes 2 000 and 20 000 orders, the order 1 000 rows down and
// 5 000 stored items.

#include "arquivos_fornecedor.h"
#include "platform/engine/session.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace kelda;
using Clock = std::chrono::steady_clock;

bool Fumaca() {
  return std::getenv("KELDA_BENCH_SMOKE") != nullptr;
}

// One run of kelda-host: its time, when its first order line came, its peak, the order lines it printed and the
// number of one of them.
struct Run {
  double Ms = -1; // negative: the command failed
  double FirstLineMs = -1;
  double PeakMB = 0;
  std::size_t Lines = 0;
  std::string Picked; // the first column of the order line asked for
};

// Runs kelda-host with the arguments, reading its output as it comes; keeps the number of the order line `pick`
// (from 0). The peak Linux reports for a process spawned is at least its parent's peak: this one keeps nothing
// of the output but that, and stays far below the program it measures.
Run Host(std::vector<std::string> args, std::size_t pick = SIZE_MAX) {
  args.insert(args.begin(), KELDA_HOST_PROGRAM);
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0)
    return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = Clock::now();
  pid_t child = -1;
  const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  FILE* text = ::fdopen(out[0], "r");
  bool listing = false;
  std::string line;
  for (int c; (c = std::fgetc(text)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (listing) {
      if (run.FirstLineMs < 0)
        run.FirstLineMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (run.Lines++ == pick)
        run.Picked = line.substr(0, line.find('\t'));
    } else if (line.starts_with("Ordem de Recebimento / ")) {
      listing = true;
    }
    line.clear();
  }
  std::fclose(text);
  int status = 0;
  rusage use{};
  if (!started || wait4(child, &status, 0, &use) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  run.Ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.PeakMB = static_cast<double>(use.ru_maxrss) / 1024;
  return run;
}

double Median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void Count(benchmark::State& state, const std::string& name, const std::vector<double>& v) {
  state.counters[name] = Median(v);
  state.counters[name + "_min"] = v.empty() ? 0 : *std::min_element(v.begin(), v.end());
  state.counters[name + "_max"] = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

fs::path Scratch() {
  return fs::temp_directory_path() / ("kelda-bench-host-list-" + std::to_string(::getpid()));
}

// The demo plant with its orders copied, new numbers, the same dates, to `orders` orders; made once a size.
const fs::path& Plant(int orders) {
  static std::map<int, fs::path> plants;
  if (auto it = plants.find(orders); it != plants.end())
    return it->second;
  const fs::path folder = Scratch() / ("plant-" + std::to_string(orders));
  fs::remove_all(folder);
  if (Host({"init", "--db", folder.string(), "--demo"}).Ms < 0)
    return plants[orders];
  Session session(folder.string());
  session.SetTraceEnabled(false);
  std::string columns, copied;
  for (const ColumnInfo& c : session.Query("SELECT * FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ROWNUM = 1").Columns) {
    columns += (columns.empty() ? "" : ", ") + c.Name;
    copied +=
        (copied.empty() ? "" : ", ") + (c.Name == "ID_RECEPCAO_PRODUTO" ? std::string("1000000 + N.I") : "S." + c.Name);
  }
  const int demo = session.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO").AsInteger();
  session.ExecNative("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                     std::to_string(orders - demo - 1) + ") INSERT INTO \"KELDA_VEN.RECEPCAO_PRODUTO\" (" + columns +
                     ") SELECT " + copied +
                     " FROM N JOIN (SELECT *, ROW_NUMBER() OVER (ORDER BY ID_RECEPCAO_PRODUTO) - 1 AS K "
                     "FROM \"KELDA_VEN.RECEPCAO_PRODUTO\") S ON S.K = N.I % " +
                     std::to_string(demo));
  return plants[orders] = folder;
}

int Large() {
  return Fumaca() ? 20000 : 1000000;
}
int Small() {
  return Large() / 10;
}

void ReceivingHostList(benchmark::State& state) {
  const int rounds = Fumaca() ? 1 : 3;
  std::map<int, std::vector<double>> firstLine, ms, peak;
  std::map<int, std::size_t> printed, held;
  for (auto _ : state) {
    for (const int orders : {Small(), Large()}) {
      const fs::path& plant = Plant(orders);
      if (plant.empty()) {
        state.SkipWithError("the plant could not be made");
        return;
      }
      {
        Session session(plant.string());
        session.SetTraceEnabled(false);
        held[orders] =
            static_cast<std::size_t>(session.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO").AsInteger());
      }
      for (int round = 0; round < rounds; ++round) {
        const Run run = Host({"receiving", "--db", plant.string()});
        if (run.Ms < 0) {
          state.SkipWithError("kelda-host receiving failed");
          return;
        }
        firstLine[orders].push_back(run.FirstLineMs);
        ms[orders].push_back(run.Ms);
        peak[orders].push_back(run.PeakMB);
        printed[orders] = run.Lines;
      }
    }
  }
  // Most of the copies fall in the list's period and company: fewer lines is a list cut short.
  for (const int orders : {Small(), Large()})
    if (printed[orders] < held[orders] * 9 / 10)
      state.SkipWithError(
          ("the list printed " + std::to_string(printed[orders]) + " of " + std::to_string(held[orders]) + " orders")
              .c_str());
  state.counters["orders"] = static_cast<double>(printed[Large()]);
  Count(state, "first_line_ms", firstLine[Large()]);
  Count(state, "run_ms", ms[Large()]);
  Count(state, "peak_MB", peak[Large()]);
  state.counters["orders_small"] = static_cast<double>(printed[Small()]);
  Count(state, "peak_MB_small", peak[Small()]);
  state.counters["growth_KB_per_order"] =
      (Median(peak[Large()]) - Median(peak[Small()])) * 1024 /
      static_cast<double>(std::max<std::size_t>(1, printed[Large()] - printed[Small()]));
}

void ReceivingHostAction(benchmark::State& state) {
  const fs::path& plant = Plant(Large());
  const std::size_t down = Fumaca() ? 1000 : 100000;
  const Run list = Host({"receiving", "--db", plant.string()}, down);
  if (plant.empty() || list.Ms < 0 || list.Picked.empty()) {
    state.SkipWithError("the list has too few orders");
    return;
  }
  const std::string order = list.Picked;
  std::vector<double> ms, peak;
  for (auto _ : state) {
    for (int round = 0; round < (Fumaca() ? 1 : 7); ++round) {
      const Run run = Host({"receiving", "--db", plant.string(), "--order", order, "--action", "itens"});
      if (run.Ms < 0) {
        state.SkipWithError("kelda-host receiving --action itens failed");
        return;
      }
      ms.push_back(run.Ms);
      peak.push_back(run.PeakMB);
    }
  }
  state.counters["row"] = static_cast<double>(down + 1);
  rusage own{};
  getrusage(RUSAGE_SELF, &own);
  state.counters["bench_peak_MB"] = static_cast<double>(own.ru_maxrss) / 1024; // the floor of the peaks above
  Count(state, "run_ms", ms);
  Count(state, "peak_MB", peak);
}

void ImportHostBoxes(benchmark::State& state) {
  using namespace kelda::testing_fornecedor;
  const fs::path folder = Scratch() / "import";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path fresh = folder / "new", stored = folder / "stored", copy = folder / "db";
  const fs::path boxes = folder / "TRES.TXT", many = folder / "MUITAS.TXT";
  const int items = Fumaca() ? 5000 : 500000;
  // Serra Alta's boxes of NF-e 45871, numbered past the demo's own; the stored ones past those.
  GeraArquivo(boxes.string(), TFormato::ERP, 3, TCaixa{}, 1000000);
  GeraArquivo(many.string(), TFormato::ERP, items, TCaixa{}, 2000000);
  bool made = Host({"init", "--db", fresh.string(), "--demo"}).Ms >= 0;
  if (made) {
    fs::copy(fresh, stored, fs::copy_options::recursive);
    made = Host({"import", "--db", stored.string(), "--order", "501", "--file", many.string()}).Ms >= 0;
  }
  if (made) {
    // The import stays, no longer the order's: the order takes a new one, as on the new folder.
    Session session(stored.string());
    session.SetTraceEnabled(false);
    session.Execute(
        "UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET ID_IMPORTACAO_PRODUTO = NULL WHERE ID_RECEPCAO_PRODUTO = 501");
  }
  fs::remove(many);
  if (!made) {
    state.SkipWithError("the stored items could not be imported");
    fs::remove_all(folder);
    return;
  }
  std::vector<double> onNew, onStored;
  for (auto _ : state) {
    for (int round = 0; round < (Fumaca() ? 1 : 5); ++round) {
      for (const bool full : {false, true}) {
        fs::remove_all(copy);
        fs::copy(full ? stored : fresh, copy, fs::copy_options::recursive);
        ::sync(); // the copy's writing done before the round, not beside it
        const Run run = Host({"import", "--db", copy.string(), "--order", "501", "--file", boxes.string()});
        if (run.Ms < 0) {
          state.SkipWithError("kelda-host import failed");
          fs::remove_all(folder);
          return;
        }
        (full ? onStored : onNew).push_back(run.Ms);
      }
    }
  }
  state.counters["stored_items"] = items;
  Count(state, "new_ms", onNew);
  Count(state, "stored_ms", onStored);
  state.counters["stored_over_new"] = Median(onStored) / std::max(Median(onNew), 1e-9);
  fs::remove_all(folder);
}

} // namespace

BENCHMARK(ReceivingHostList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivingHostAction)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportHostBoxes)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(Scratch());
  return 0;
}
