#pragma once
// What lets many sessions (processes) share one database on disk.
//
// Every file is in WAL mode, so a reader never blocks a writer or a commit. WAL commits each attached file by
// itself, though, so a transaction that wrote to more than one schema file could be left half committed by a
// crash. The undo log keeps it whole: while a transaction is open it notes how to put back every row it
// changes; before a commit that spans files it writes that to an undo file beside the database and puts a
// mark of the transaction into each file it wrote, in the same commit. The next session to take the writer
// turn that finds an undo file whose marks are not all there puts the files that hold theirs back.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kelda {
class Session;
}

namespace kelda::engine {

// One column value as the undo log keeps it.
struct UndoValue {
  int Type = 5;    // SQLite's fundamental type (SQLITE_NULL)
  int Column = -1; // of a row changed in place, the column it is the old value of
  std::int64_t Integer = 0;
  double Real = 0;
  std::string Bytes; // text or blob
};

class UndoLog {
public:
  // Changed: a row updated under its own rowid, noted by the old values of the columns the update changed
  // alone (an import links every box it processes: a note of a few bytes each, not a copy of each row).
  enum class Kind : std::uint8_t { Inserted = 1, Deleted = 2, Updated = 3, Changed = 4 };
  struct Op {
    Kind kind;
    std::uint32_t table;      // index in tables_
    std::int64_t first, last; // Inserted: the rowids first..last; else the old and the new rowid
    std::vector<UndoValue> old;
  };

  // Records the connection's changes to the schema files while a transaction is open.
  explicit UndoLog(sqlite3* db);
  ~UndoLog();
  UndoLog(const UndoLog&) = delete;
  UndoLog& operator=(const UndoLog&) = delete;

  void Clear();
  std::size_t Size() const { return ops_.size(); }
  // Forgets what was recorded after `size` (a savepoint or a statement rolled back).
  void Truncate(std::size_t size);
  // Where a savepoint lies: what is recorded after it can be forgotten alone.
  std::size_t Mark() {
    mergeFloor_ = ops_.size();
    return ops_.size();
  }
  void SetRecording(bool on) { recording_ = on; }
  // The schema files the transaction changed ("main" or the attached name).
  std::vector<std::string> Files() const;

  // Before the commit of a transaction that changed more than one file: marks every file and writes the
  // undo file whole. Answers whether it did (a transaction of one file needs neither).
  bool Prepare(Session& session);
  // After that commit: the files on disk, then the undo file removed.
  void Finish();

  // Puts back the files an interrupted commit left changed. The caller holds the writer turn (an IMMEDIATE
  // transaction with nothing done yet) and commits; then it removes the undo file.
  static void Recover(Session& session, const std::string& undoPath);
  // The undo files interrupted commits left in the database's folder.
  static std::vector<std::string> Pending(const std::string& folder);

private:
  static void Hook(void* self, sqlite3* db, int op, const char* schema, const char* table, long long oldKey,
                   long long newKey);
  void Record(int op, const char* schema, const char* table, std::int64_t oldKey, std::int64_t newKey);
  bool Noted(std::uint32_t table, std::int64_t rowid) const;
  bool NoteChanged(std::uint32_t table, std::int64_t rowid);
  std::uint32_t TableIndex(const char* schema, const char* table);
  std::string Encode(std::uint64_t txid) const;
  std::string lastFile_, lastTable_; // the table the last change was to, and its index
  std::uint32_t lastIndex_ = 0;

  sqlite3* db_;
  bool recording_ = true;
  std::vector<std::pair<std::string, std::string>> tables_; // file, table
  std::map<std::pair<std::string, std::string>, std::uint32_t, std::less<>> tableIndex_;
  std::vector<Op> ops_;
  std::size_t mergeFloor_ = 0; // inserts never join an op before this one (a savepoint lies between)
  std::string undoPath_;       // written by Prepare, removed by Finish
};

} // namespace kelda::engine
