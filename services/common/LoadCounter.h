#pragma once
// The load counter of a service module: the module's registration runs on the first entry of a load, and its
// finalization restores the counter.

#include <atomic>

namespace kelda::services {

class LoadCounter {
public:
  // Counts an entry; true for the first since the last restore.
  bool Enter() { return --count_ == 0; }
  void Restore() { count_ = 1; }

private:
  std::atomic<int> count_{1};
};

} // namespace kelda::services
