#pragma once
// Sequences live in a store of their own with its own connection, committed at once: a drawn value is never
// rolled back, and drawing never waits for another session's transaction. Values are reserved in blocks (the
// sequence's CACHE), each block synced to disk before its first value is handed out, and the rest of a block is
// handed out from memory: a session that ends leaves the rest of its blocks as gaps, and sessions drawing
// side by side take their values out of order, as the server's sequence cache does.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace kelda::engine {

// The drawn values of the sequences of one database on disk, and one session's blocks of them.
class SequenceStore {
public:
  static constexpr const char* FileName = "kelda-sequences.db";
  // Values reserved a block when the DDL names no CACHE.
  static constexpr std::int64_t DefaultCache = 20;

  static std::string PathIn(const std::string& folder);
  // Makes the store of a new database (whole or not at all); a store already there is kept as it is.
  static void Create(const std::string& folder);

  // Opens the store of the database in `folder`; one missing, damaged or not writable is refused by name
  // (never made again: the sequences would start over and hand out numbers already given).
  SequenceStore(const std::string& folder, int waitMs);
  ~SequenceStore();
  SequenceStore(const SequenceStore&) = delete;
  SequenceStore& operator=(const SequenceStore&) = delete;

  // A value of the block this session holds of the sequence a caller names `called` (with or without its schema,
  // as Next was told), and the sequence's "SCHEMA.NAME"; null when it holds none (the catalog is then read, and
  // Next reserves a block). A block is this session's own: another session's DROP or CREATE of the sequence is
  // met when the block is used up.
  const std::string* Held(const std::string& called, std::int64_t& value);
  // Draws the next value of a sequence whose catalog says it starts at `start` and moves by `increment`,
  // reserving a block when this session holds none of it under that definition.
  std::int64_t Next(std::string_view schema, std::string_view name, std::int64_t start, std::int64_t increment,
                    const std::string& called);
  // A sequence created: it starts again at `start`, reserving `cache` values a block.
  void Define(std::string_view schema, std::string_view name, std::int64_t start, std::int64_t cache);
  // A sequence dropped.
  void Forget(std::string_view schema, std::string_view name);

private:
  // What this session holds of a reserved block, and the definition it was reserved under.
  struct Block {
    const std::string* key = nullptr; // in blocks_
    std::int64_t next = 0;
    std::int64_t left = 0;
    std::int64_t start = 0;
    std::int64_t increment = 0;
  };
  Block Reserve(std::string_view schema, std::string_view name, std::int64_t start, std::int64_t increment);
  static std::int64_t Take(Block& block);
  void Drop(std::string_view schema, std::string_view name);
  void Exec(const char* sql);
  [[noreturn]] void Fail(int rc);
  [[noreturn]] void Fail(int rc, const std::string& detail);

  std::string path_;
  int waitMs_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  std::unordered_map<std::string, Block> blocks_;  // by schema and name
  std::unordered_map<std::string, Block*> called_; // by the name a caller gave
};

} // namespace kelda::engine
