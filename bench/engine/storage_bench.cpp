// The database on disk: what a commit synced in full costs against one synced at checkpoints only (WAL's
// synchronous = FULL against NORMAL, single-row commits turn about in one run), and the peak memory of a DELETE of
// 500 000 rows inside a block against the same DELETE in autocommit (each in a process of its own on a fresh copy
// of the table, its peak over what the process held before it). Bound: the block at most 2 times autocommit.
// KELDA_BENCH_SMOKE shrinks the data.

#include "bench/common/interleaved.h"
#include "platform/engine/session.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelda::NativeTableName;
using kelda::Session;

bool Smoke() {
  return std::getenv("KELDA_BENCH_SMOKE") != nullptr;
}

fs::path Scratch(const std::string& name) {
  const fs::path folder =
      fs::temp_directory_path() / ("kelda-bench-storage-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(folder);
  return folder;
}

void BM_CommitSyncedInFullAgainstAtCheckpoints(benchmark::State& state) {
  const int commits = Smoke() ? 10 : 200;
  const fs::path full = Scratch("full"), normal = Scratch("normal");
  Session f(full.string()), n(normal.string());
  n.ExecNative("PRAGMA main.synchronous = NORMAL");
  for (Session* s : {&f, &n})
    s->Execute("CREATE TABLE KELDA_VEN.COMMITS (ID NUMBER PRIMARY KEY, TEXTO VARCHAR2(60))");
  int next = 0;
  const auto run = [&](Session& s) {
    for (int i = 0; i < commits; ++i)
      s.Execute("INSERT INTO KELDA_VEN.COMMITS VALUES (:ID, 'uma caixa')", {{"ID", kelda::Variant(++next)}});
  };
  kelda::bench::Interleaved(
      state, "normal", [&] { run(n); }, "full", [&] { run(f); });
  state.counters["full_us_per_commit"] = state.counters["full_ms"] * 1000 / commits;
  state.counters["normal_us_per_commit"] = state.counters["normal_ms"] * 1000 / commits;
  fs::remove_all(full);
  fs::remove_all(normal);
}

// The process's peak resident kilobytes, and the peak started again from what it holds now.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0)
      return std::atol(line.c_str() + 6);
  return 0;
}
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0)
      return std::atol(line.c_str() + 6);
  return 0;
}
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The DELETE in a child process on a copy of the table; the kilobytes its peak grew by, or -1 on a failure.
double DeletePeakKb(const fs::path& model, const fs::path& copy, const std::string& text) {
  fs::remove_all(copy);
  fs::copy(model, copy, fs::copy_options::recursive);
  int pipe[2];
  if (::pipe(pipe) != 0)
    return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    long grew = -1;
    try {
      Session s(copy.string());
      s.SetTraceEnabled(false);
      ResetPeak();
      const long before = ResidentKb();
      s.Execute(text);
      grew = PeakKb() - before;
    } catch (...) {
    }
    const bool sent = ::write(pipe[1], &grew, sizeof grew) == static_cast<ssize_t>(sizeof grew);
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipe[1]);
  long grew = -1;
  if (::read(pipe[0], &grew, sizeof grew) != static_cast<ssize_t>(sizeof grew))
    grew = -1;
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  return static_cast<double>(grew);
}

void BM_DeleteInABlockAgainstAutocommitPeakMemory(benchmark::State& state) {
  const int rows = Smoke() ? 5000 : 500000;
  const fs::path model = Scratch("model"), copy = Scratch("copy");
  {
    Session s(model.string());
    s.Execute("CREATE TABLE KELDA_VEN.CAIXA (ID NUMBER PRIMARY KEY, PESO NUMBER(15,3), ETIQUETA VARCHAR2(40))");
    s.ExecNative("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + std::to_string(rows) +
                 ") INSERT INTO " + NativeTableName("KELDA_VEN", "CAIXA") +
                 " SELECT I, I * 0.125, 'ETIQUETA ' || I FROM N");
  }
  std::vector<double> autocommit, block, ratio;
  for (auto _ : state) {
    const double a = DeletePeakKb(model, copy, "DELETE FROM KELDA_VEN.CAIXA");
    const double b = DeletePeakKb(model, copy, "BEGIN DELETE FROM KELDA_VEN.CAIXA; END;");
    if (a < 0 || b < 0) {
      state.SkipWithError("the DELETE failed");
      break;
    }
    autocommit.push_back(a / 1024);
    block.push_back(b / 1024);
    ratio.push_back(b / std::max(a, 1.0));
  }
  state.counters["rows"] = rows;
  state.counters["autocommit_peak_MB"] = kelda::bench::Median(autocommit);
  state.counters["block_peak_MB"] = kelda::bench::Median(block);
  state.counters["ratio"] = kelda::bench::Median(ratio);
  fs::remove_all(model);
  fs::remove_all(copy);
}

BENCHMARK(BM_CommitSyncedInFullAgainstAtCheckpoints)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteInABlockAgainstAutocommitPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
