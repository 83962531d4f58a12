// The database on disk: what a commit synced in full costs against one synced at checkpoints only (WAL's
// synchronous = FULL against NORMAL, single-row commits turn about in one run), and the peak memory of a DELETE of
// 500 000 rows inside a block against the same DELETE in autocommit (each in a process of its own on a fresh copy
// of the table, its peak over what the process held before it). Bound: the block at most 2 times autocommit. And
// two writers in processes of their own committing side by side across two schemas for the same seconds: how many
// transactions each got in (bound: the lesser at least a quarter of the greater, writers take turns).
// KELDA_BENCH_SMOKE shrinks the data.

#include "bench/common/interleaved.h"
#include "platform/engine/session.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

// A writer's process: waits for the word, then commits a row in each of two schemas, one transaction after
// another, for the milliseconds; sends how many it committed (-1 on a failure).
pid_t Writer(const fs::path& folder, const std::string& name, int go, int counted, int milliseconds) {
  const pid_t child = ::fork();
  if (child != 0)
    return child;
  long commits = -1;
  try {
    Session s(folder.string());
    s.SetTraceEnabled(false);
    char word = 0;
    if (::read(go, &word, 1) == 1) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
      for (commits = 0; std::chrono::steady_clock::now() < end; ++commits) {
        s.StartTransaction();
        const kelda::Params row = {{"W", kelda::Variant(name)}, {"N", kelda::Variant(static_cast<double>(commits))}};
        s.Execute("INSERT INTO KELDA_VEN.TURNO VALUES (:W, :N, RPAD('v', 300, 'v'))", row);
        s.Execute("INSERT INTO KELDA_PCP.TURNO VALUES (:W, :N, RPAD('p', 300, 'p'))", row);
        s.Commit();
      }
    }
  } catch (...) {
    commits = -1;
  }
  const bool sent = ::write(counted, &commits, sizeof commits) == static_cast<ssize_t>(sizeof commits);
  ::_exit(sent ? 0 : 1);
}

void BM_TwoWritersTakeTurns(benchmark::State& state) {
  const int milliseconds = Smoke() ? 200 : 3000;
  std::vector<double> lesser, greater, share;
  for (auto _ : state) {
    const fs::path folder = Scratch("turns");
    {
      Session s(folder.string());
      for (const char* schema : {"KELDA_VEN", "KELDA_PCP"})
        s.Execute(std::string("CREATE TABLE ") + schema +
                  ".TURNO (W VARCHAR2(1), N NUMBER(10), TEXTO VARCHAR2(400), PRIMARY KEY (W, N))");
    }
    int go[2], counted[2];
    if (::pipe(go) != 0 || ::pipe(counted) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    const pid_t a = Writer(folder, "A", go[0], counted[1], milliseconds);
    const pid_t b = Writer(folder, "B", go[0], counted[1], milliseconds);
    // Both sessions are open before either writes: the word reaches both at once.
    const char word[2] = {'.', '.'};
    const bool said = ::write(go[1], word, 2) == 2;
    long commits[2] = {-1, -1};
    for (long& c : commits)
      if (!said || ::read(counted[0], &c, sizeof c) != static_cast<ssize_t>(sizeof c))
        c = -1;
    ::waitpid(a, nullptr, 0);
    ::waitpid(b, nullptr, 0);
    for (int fd : {go[0], go[1], counted[0], counted[1]})
      ::close(fd);
    fs::remove_all(folder);
    if (commits[0] < 0 || commits[1] < 0) {
      state.SkipWithError("a writer failed");
      break;
    }
    const auto [few, many] = std::minmax(commits[0], commits[1]);
    lesser.push_back(static_cast<double>(few));
    greater.push_back(static_cast<double>(many));
    share.push_back(static_cast<double>(few) / static_cast<double>(std::max(many, 1L)));
  }
  state.counters["seconds"] = milliseconds / 1000.0;
  state.counters["lesser_commits"] = kelda::bench::Median(lesser);
  state.counters["greater_commits"] = kelda::bench::Median(greater);
  state.counters["lesser_share"] = kelda::bench::Median(share);
}

BENCHMARK(BM_CommitSyncedInFullAgainstAtCheckpoints)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteInABlockAgainstAutocommitPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoWritersTakeTurns)
    ->Iterations(std::getenv("KELDA_BENCH_SMOKE") != nullptr ? 1 : 3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
