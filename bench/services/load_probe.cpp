// A stand-in for the host's process at the moment it loads its plug-in: a program that links neither libkelda.so
// nor the platform library, so that the load it times maps and binds everything the library brings with it.
//
// load_probe <libkelda.so> <checker.so>: dlopen of the library (its load routine with every service registration
// and the library's start-up), LibExit and dlclose, timed; between the two the checker, a library of the
// benchmark's own that reads the platform's registry, confirms that every service registered, outside the
// timing. Prints "<wall ms> <cpu ms>" and ends 0, or a line on standard error and 1.

#include <cstdio>
#include <ctime>

#include <dlfcn.h>

namespace {

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int Fail(const char* what) {
  std::fprintf(stderr, "load_probe: %s: %s\n", what, dlerror());
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: load_probe <libkelda.so> <checker.so>\n");
    return 2;
  }
  const double wallStart = Seconds(CLOCK_MONOTONIC);
  const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  const double wallLoaded = Seconds(CLOCK_MONOTONIC);
  const double cpuLoaded = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  if (!library)
    return Fail(argv[1]);

  void* checker = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
  if (!checker)
    return Fail(argv[2]);
  const auto interfaces = reinterpret_cast<unsigned long (*)()>(dlsym(checker, "kelda_probe_interfaces"));
  if (!interfaces)
    return Fail("kelda_probe_interfaces");
  const unsigned long registered = interfaces();
  dlclose(checker);
  if (registered != 14) {
    std::fprintf(stderr, "load_probe: %lu interfaces registered, not 14\n", registered);
    return 1;
  }

  const double wallExit = Seconds(CLOCK_MONOTONIC);
  const double cpuExit = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  const auto libExit = reinterpret_cast<void (*)()>(dlsym(library, "LibExit"));
  if (!libExit)
    return Fail("LibExit");
  libExit();
  if (dlclose(library) != 0)
    return Fail("dlclose");
  const double wall = (wallLoaded - wallStart) + (Seconds(CLOCK_MONOTONIC) - wallExit);
  const double cpu = (cpuLoaded - cpuStart) + (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuExit);
  std::printf("%.6f %.6f\n", wall * 1000, cpu * 1000);
  return 0;
}
