// The share of the library's load that is the service contracts' own: every module's registration with the
// SOAP runtime, in the load order, and the discarding of the registries at unload.

#include "services/RegisterServices.h"

#include <benchmark/benchmark.h>

namespace {

void ServiceRegistrations(benchmark::State& state) {
  kelda::services::FinalizeServices();
  for (auto _ : state) {
    kelda::services::RegisterServices();
    kelda::services::FinalizeServices();
  }
}
BENCHMARK(ServiceRegistrations)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
