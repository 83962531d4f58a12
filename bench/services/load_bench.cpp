// Loading and unloading libkelda.so (dlopen, its load routine with every service registration and the
// library's start-up, then LibExit and dlclose) against opening and closing an ERP session on an in-memory
// database. Bound: the load at most 1.5 times the session's open, or 20 ms, whichever is larger.
//
// Each load runs in a fresh process, load_probe, which links neither the library nor the platform library: as
// in the host's process, the load maps and binds everything libkelda.so brings, and a library that stays
// resident after dlclose cannot make a later load a mere count.

#include "platform/engine/session.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace kelda;

namespace {

struct LoadTime {
  double Wall = -1; // milliseconds; negative when the library did not load whole
  double Cpu = 0;   // milliseconds of the probe's processor time
};

// What one load and unload took in a fresh probe process.
LoadTime LoadInProbe() {
  int channel[2];
  if (pipe(channel) != 0)
    return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  char program[] = KELDA_LOAD_PROBE;
  char library[] = KELDA_LIBRARY;
  char checker[] = KELDA_LOAD_CHECKER;
  char* argv[] = {program, library, checker, nullptr};
  pid_t probe = -1;
  const bool started = posix_spawn(&probe, program, &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  std::string text;
  char buffer[128];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  if (!started || waitpid(probe, &status, 0) != probe || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  LoadTime time;
  if (std::sscanf(text.c_str(), "%lf %lf", &time.Wall, &time.Cpu) != 2)
    return {};
  return time;
}

// The manual time is the load's wall time; "probe_cpu_ms" its processor time, which a loaded machine does not
// stretch.
void LibraryLoadAndUnload(benchmark::State& state) {
  double cpu = 0;
  for (auto _ : state) {
    const LoadTime time = LoadInProbe();
    if (time.Wall < 0) {
      state.SkipWithError("libkelda.so did not load with every service registered");
      return;
    }
    state.SetIterationTime(time.Wall / 1000);
    cpu += time.Cpu;
  }
  state.counters["probe_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(LibraryLoadAndUnload)->UseManualTime()->Unit(benchmark::kMillisecond);

void ErpSessionOpenAndClose(benchmark::State& state) {
  for (auto _ : state) {
    Session session;
    benchmark::DoNotOptimize(&session);
  }
}
BENCHMARK(ErpSessionOpenAndClose)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
