// SQLite's allocations through the C library, with one difference: a large block (the record of a stored
// file, built whole before it is written) is faulted in huge pages where the kernel allows it.
#include "platform/engine/internal/engine_core.h"
#include "platform/sys/large_buffer.h"

#include <sqlite3.h>

#include <malloc.h>

#include <cstdlib>
#include <mutex>

namespace kelda::engine {
namespace {

void* Allocate(int size) {
  void* block = std::malloc(static_cast<std::size_t>(size));
  if (block)
    AdviseLargeBuffer(block, static_cast<std::size_t>(size));
  return block;
}

void Release(void* block) {
  std::free(block);
}

void* Reallocate(void* block, int size) {
  void* moved = std::realloc(block, static_cast<std::size_t>(size));
  if (moved)
    AdviseLargeBuffer(moved, static_cast<std::size_t>(size));
  return moved;
}

int Size(void* block) {
  return static_cast<int>(malloc_usable_size(block));
}

int Roundup(int size) {
  return (size + 7) & ~7;
}

int Init(void*) {
  return SQLITE_OK;
}

void Shutdown(void*) {}

} // namespace

void ConfigureSqliteMemory() {
  static std::once_flag once;
  std::call_once(once, [] {
    static const sqlite3_mem_methods methods{Allocate, Release, Reallocate, Size, Roundup, Init, Shutdown, nullptr};
    // Refused once SQLite has started in this process (someone else used it first): it keeps its own then.
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
  });
}

} // namespace kelda::engine
