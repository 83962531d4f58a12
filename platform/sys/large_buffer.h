#pragma once
// Large buffers filled once from end to end (a file read whole, the record of a stored file) are faulted in
// 2 MiB at a time where the kernel allows it, instead of 4 KiB: on a virtual machine each page fault costs
// several microseconds, and a 20 MB buffer in small pages costs five thousand of them.

#include <cstddef>

namespace kelda {

// Buffers below this size gain nothing worth a system call.
inline constexpr std::size_t LargeBufferSize = std::size_t{4} << 20;

// Asks for huge pages over the whole 2 MiB pages inside [data, data + size), before they are first touched;
// a hint only: nothing happens for a small buffer or where the kernel declines.
void AdviseLargeBuffer(void* data, std::size_t size) noexcept;

} // namespace kelda
