/* A wall clock that stands still, preloaded (LD_PRELOAD) into a program a test runs more than once: every reading
 * of the time of day gives 2026-12-17 10:00:00 UTC, so each run stores, prints and dates its files alike. The
 * monotonic clock goes on, so waits still end. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <sys/time.h>
#include <time.h>

static const time_t kFixed = 1797501600;

int clock_gettime(clockid_t clock, struct timespec* now) {
  if (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE) {
    now->tv_sec = kFixed;
    now->tv_nsec = 0;
    return 0;
  }
  static int (*system_clock_gettime)(clockid_t, struct timespec*);
  if (system_clock_gettime == NULL)
    system_clock_gettime = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
  return system_clock_gettime(clock, now);
}

int gettimeofday(struct timeval* now, void* zone) {
  (void)zone;
  now->tv_sec = kFixed;
  now->tv_usec = 0;
  return 0;
}

time_t time(time_t* now) {
  if (now != NULL)
    *now = kFixed;
  return kFixed;
}
