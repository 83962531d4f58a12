#pragma once
// Two sides of a comparison timed turn about in one run, so that whatever else the machine does falls on both
// alike: each iteration runs both (the order swapped every other turn) and the counters give each side's
// median in milliseconds, the median of the turns' ratios (ours over the anchor) and their spread. A side that
// returns a double times itself (its milliseconds), so that what it prepares and clears up is left out.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <type_traits>
#include <vector>

namespace kelda::bench {

template <typename F> double Milliseconds(F& run) {
  if constexpr (std::is_same_v<std::invoke_result_t<F&>, double>) {
    return run();
  } else {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
}

inline double Median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename Anchor, typename Ours>
void Interleaved(benchmark::State& state, const std::string& anchorName, Anchor&& anchor, const std::string& oursName,
                 Ours&& ours) {
  std::vector<double> a, b, ratio;
  for (auto _ : state) {
    double ta = 0, tb = 0;
    if (a.size() % 2 == 0) {
      ta = Milliseconds(anchor);
      tb = Milliseconds(ours);
    } else {
      tb = Milliseconds(ours);
      ta = Milliseconds(anchor);
    }
    a.push_back(ta);
    b.push_back(tb);
    ratio.push_back(tb / ta);
  }
  state.counters[anchorName + "_ms"] = Median(a);
  state.counters[oursName + "_ms"] = Median(b);
  state.counters["ratio"] = Median(ratio);
  state.counters["ratio_min"] = ratio.empty() ? 0 : *std::min_element(ratio.begin(), ratio.end());
  state.counters["ratio_max"] = ratio.empty() ? 0 : *std::max_element(ratio.begin(), ratio.end());
}

} // namespace kelda::bench
