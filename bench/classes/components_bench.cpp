// Freeing an owner with n owned components grows linearly with n. Only the freeing is timed; each size runs
// a fixed number of times, as building the components dominates the untimed part.

#include "platform/classes/owned.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

#include <benchmark/benchmark.h>

using namespace kelda;

namespace {

void BM_FreeOwnerOfComponents(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto owner = MakeOwned<TComponent>(nullptr);
    for (int i = 0; i < n; ++i)
      new TComponent(owner.get());
    state.ResumeTiming();
    owner.reset();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_FreeOwnerOfComponents)->RangeMultiplier(4)->Range(1000, 16000)->Iterations(5)->Complexity();

// A form with n labels on it, each linked to the form's focus control (a free notification each).
void BM_FreeFormOfLabels(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto form = CreateOwned<TForm>(nullptr);
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    for (int i = 0; i < n; ++i) {
      auto* label = new TLabel(form.get());
      label->SetParent(form.get());
      label->SetFocusControl(edit);
    }
    state.ResumeTiming();
    form.reset();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_FreeFormOfLabels)->RangeMultiplier(4)->Range(1000, 16000)->Iterations(5)->Complexity();

} // namespace

BENCHMARK_MAIN();
