#pragma once
// Sequences live in a store of their own with its own connection, committed at once: a drawn value is never
// rolled back, and drawing never waits for another session's transaction.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kelda::engine {

// The drawn values of the sequences of one database on disk, shared by its sessions.
class SequenceStore {
public:
  SequenceStore(const std::string& folder, int waitMs);
  ~SequenceStore();
  SequenceStore(const SequenceStore&) = delete;
  SequenceStore& operator=(const SequenceStore&) = delete;

  // Draws the next value of a sequence whose catalog says it starts at `start` and moves by `increment`.
  std::int64_t Next(std::string_view schema, std::string_view name, std::int64_t start, std::int64_t increment);
  // A sequence created or dropped starts again from its catalog.
  void Forget(std::string_view schema, std::string_view name);

private:
  [[noreturn]] void Fail(int rc);
  int waitMs_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* next_ = nullptr;
};

} // namespace kelda::engine
