// Loading and unloading libkelda.so (dlopen, its load routine with every service registration and the
// library's start-up, then LibExit and dlclose) against opening and closing an ERP session on an in-memory
// database. Bound: the load at most 1.5 times the session's open, or 20 ms, whichever is larger.
//
// Each load runs in a child process of its own, where the library was never loaded, and is timed there: a
// library that stays resident after dlclose would otherwise make every load after the first a mere count.

#include "platform/engine/session.h"
#include "platform/soap/invoke_registry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelda;

namespace {

struct LoadTime {
  double Wall = -1; // seconds; negative when the library did not load whole
  double Cpu = 0;   // seconds of the child's processor time
};

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What one load and unload took in a fresh child.
LoadTime LoadInChild() {
  int channel[2];
  if (pipe(channel) != 0)
    return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    LoadTime time;
    if (void* library = dlopen(KELDA_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
      const bool whole = soap::InvRegistry().Interfaces().size() == 14;
      reinterpret_cast<void (*)()>(dlsym(library, "LibExit"))();
      dlclose(library);
      if (whole) {
        time.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        time.Cpu = CpuSeconds() - cpuStart;
      }
    }
    const bool written = write(channel[1], &time, sizeof time) == sizeof time;
    _exit(written ? 0 : 1); // nothing of the parent's runs at the child's end
  }
  close(channel[1]);
  LoadTime time;
  if (child < 0 || read(channel[0], &time, sizeof time) != sizeof time)
    time = {};
  close(channel[0]);
  if (child > 0)
    waitpid(child, nullptr, 0);
  return time;
}

// The manual time is the load's wall time; "child_cpu_ms" its processor time, which a loaded machine does not
// stretch.
void LibraryLoadAndUnload(benchmark::State& state) {
  double cpu = 0;
  for (auto _ : state) {
    const LoadTime time = LoadInChild();
    if (time.Wall < 0) {
      state.SkipWithError("libkelda.so did not load with every service registered");
      return;
    }
    state.SetIterationTime(time.Wall);
    cpu += time.Cpu;
  }
  state.counters["child_cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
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
