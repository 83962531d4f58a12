#pragma once
// A large value written in pieces into the row that holds it. The row is inserted with the value reserved
// (Statement::BindReserved: zeros of its final size, which SQLite writes to the file without building them
// in memory), then filled here through SQLite's incremental BLOB I/O: a stored file of hundreds of
// megabytes never sits in memory a second time, neither whole in a bind nor in the record SQLite builds.
//
//   insert.BindReserved("ARQUIVO", bytes);
//   insert.Execute();
//   BlobWriter blob(session, "KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO", "ARQUIVO", session.LastInsertRowid());
//   blob.Write(piece); ... blob.Close();
//
// The value reads back as the bytes written, like any BLOB or CLOB (Statement::Value). Writes go into the
// session's current transaction: a rollback takes them back with the row. A CLOB's value, reserved or stored
// packed, is packed as it is written and goes into the row whole at Close: its reservation wrote no zeros.

#include "platform/engine/session.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_blob;

namespace kelda {

namespace engine {
class LobPacker;
}

class BlobWriter {
public:
  // table is "SCHEMA.TABLE" (or a table of the main schema); names without regard to case. Raises
  // EOracleError when the row, the table or the column is not there, or the value is not a reserved one.
  BlobWriter(Session& session, std::string_view table, std::string_view column, std::int64_t rowid);
  ~BlobWriter();
  BlobWriter(const BlobWriter&) = delete;
  BlobWriter& operator=(const BlobWriter&) = delete;

  // The reserved size; what was written and what is left.
  std::int64_t Size() const { return size_; }
  std::int64_t Written() const { return written_; }
  // Writes the bytes after those already written; more than the reserved size is refused, nothing written.
  void Write(std::string_view bytes);
  // Ends the writing; raises when SQLite could not finish it, or when fewer bytes came than were reserved
  // (the rest would read as zeros).
  void Close();

private:
  [[noreturn]] void Fail(int rc);

  void ClosePacked();

  Session& session_;
  sqlite3_blob* blob_ = nullptr;
  std::unique_ptr<engine::LobPacker> packer_; // a packed value: written at Close into the row
  std::string table_, column_;
  std::int64_t rowid_ = 0;
  std::int64_t size_ = 0;
  std::int64_t written_ = 0;
};

} // namespace kelda
