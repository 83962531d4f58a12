#pragma once
// Sequences live in a store of their own with its own connection, committed at once: a drawn value is never
// rolled back, and drawing never waits for another session's transaction. Values are reserved in blocks (the
// sequence's CACHE), each block synced to disk before its first value is handed out, and the rest of a block is
// handed out from memory: a session that ends leaves the rest of its blocks as gaps, and sessions drawing
// side by side take their values out of order, as the server's sequence cache does.

#include "platform/engine/internal/store_identity.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace kelda::engine {

class FolderFiles;

// The drawn values of the sequences of one database on disk, and one session's blocks of them.
class SequenceStore {
public:
  static constexpr const char* FileName = "kelda-sequences.db";
  // Values reserved a block when the DDL names no CACHE.
  static constexpr std::int64_t DefaultCache = 20;

  static std::string PathIn(const std::string& folder);
  // Makes the store of a new database (whole or not at all) and answers the identity it carries, for the database
  // to carry too; a store already there is kept as it is (answering none).
  static std::string Create(const std::string& folder);

  // Opens the store of the database in `folder`, whose connection is `database`; one missing, damaged or not
  // writable is refused by name (never made again: the sequences would start over and hand out numbers already
  // given), and so is one that is not the database's own or is behind it (store_identity.h). With `files`, the
  // session's record of the folder's files (folder_files.h), one that another session holds as another file is
  // refused too, and the file is checked again before each block is reserved.
  SequenceStore(const std::string& folder, sqlite3* database, int waitMs, FolderFiles* files = nullptr);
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
  // A sequence about to be defined again or dropped: the blocks this session holds of it record no mark.
  void Discard(std::string_view schema, std::string_view name);

  // Refuses (by name) a store that is no longer the folder's file, deleted or replaced under the session; one whose
  // file changed since the last look (written, or a copy put over it) is checked against its database again.
  void RequireOwnFile();

  // Whether this session reserved blocks since its last commit that wrote, whose marks the database lacks.
  bool HasUnrecorded() const { return !unrecorded_.empty(); }
  // Inside the committing transaction of `database`: records those marks (and the pair's identity, for a database
  // of before it), and, once the commit is through, forgets them.
  void RecordInto(sqlite3* database);
  void Recorded();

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
  sqlite3* database_;
  FolderFiles* files_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  std::unordered_map<std::string, Block> blocks_;            // by schema and name
  std::unordered_map<std::string, Block*> called_;           // by the name a caller gave
  std::unordered_map<std::string, SequenceMark> unrecorded_; // by schema and name
  std::string identity_;                                     // the store's; empty for a store of before the identity
  bool databaseIdentified_ = false; // the database carries an identity (the store's: it was checked)
  bool identifying_ = false;        // the committing transaction gives the database the store's identity
};

} // namespace kelda::engine
