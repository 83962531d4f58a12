/*
 * Rounds the buffer's span inward to whole 2 MiB pages and asks the kernel, through madvise, to
 * back them with huge pages; without MADV_HUGEPAGE it does nothing.
 */
#include "platform/sys/large_buffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace kelda {

void AdviseLargeBuffer(void* data, std::size_t size) noexcept {
#ifdef MADV_HUGEPAGE
  if (size < LargeBufferSize)
    return;
  constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // The start rounds up and the end rounds down, so only pages wholly inside the buffer are
  // advised: a start at 1 MiB with a size of 5 MiB gives 2 MiB to 6 MiB.
  const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
  const std::uintptr_t last = (start + size) & ~(HugePage - 1);
  if (first < last)
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

} // namespace kelda
