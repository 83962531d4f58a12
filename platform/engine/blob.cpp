/*
 * Writes a large value into an existing row in pieces. The constructor takes the session's writer
 * turn, then opens SQLite's incremental BLOB handle on the row for writing. Write appends at the
 * running offset and Close ends the writing. When the column is declared CLOB and its current
 * value has a packed header, the handle is closed at once: the pieces go to a LobPacker instead,
 * and ClosePacked writes the finished value with one UPDATE by rowid. Both roads refuse more bytes
 * than the size found at open, and raise at Close when fewer came.
 */
#include "platform/engine/blob.h"

#include "platform/engine/internal/engine_core.h"
#include "platform/engine/internal/lob_packing.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace kelda {

namespace {
// Only a CLOB column keeps values packed: a BLOB's bytes are its own, whatever they begin with.
bool IsClobColumn(Session& session, const std::string& table, const std::string& column) {
  // The column is matched by name without regard to case and by its declared type upper-cased. A
  // failed prepare leaves the answer false, and finalizing a null statement does nothing.
  sqlite3_stmt* stmt = nullptr;
  bool clob = false;
  if (sqlite3_prepare_v2(session.Handle(),
                         "SELECT 1 FROM pragma_table_info(?1, 'main') WHERE name = ?2 COLLATE NOCASE AND "
                         "upper(type) = 'CLOB'",
                         -1, &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, column.c_str(), -1, SQLITE_TRANSIENT);
    // Any row at all is a match, so the statement is stepped only once.
    clob = sqlite3_step(stmt) == SQLITE_ROW;
  }
  sqlite3_finalize(stmt);
  return clob;
}
} // namespace

BlobWriter::BlobWriter(Session& session, std::string_view table, std::string_view column, std::int64_t rowid)
    : session_(session) {
  // "SCHEMA.TABLE" is the table's own name in the database file.
  const std::string name(table);
  const std::string field(column);
  // A transaction that has not written yet takes its writer turn now: else each piece would commit alone.
  session.TakeWriterTurn();
  // The flag 1 opens the handle for writing. A missing row, table or column fails here, and Fail
  // raises.
  const int rc = sqlite3_blob_open(session.Handle(), "main", name.c_str(), field.c_str(), rowid, 1, &blob_);
  if (rc != SQLITE_OK)
    Fail(rc);
  // The current value's byte count becomes the limit that Write enforces; for a reserved value,
  // that is its final size.
  size_ = sqlite3_blob_bytes(blob_);
  // A CLOB's reservation or packed value: the new value is packed as it comes and written whole at Close.
  if (size_ > 0 && IsClobColumn(session, name, field)) {
    char header[engine::ReservationSize];
    // Only the first ReservationSize bytes, or all of a shorter value, are read to decide whether
    // the value is packed.
    const int bytes = static_cast<int>(std::min<std::int64_t>(size_, sizeof header));
    if (const int read = sqlite3_blob_read(blob_, header, bytes, 0); read != SQLITE_OK)
      Fail(read);
    std::optional<engine::PackedHeader> packed;
    // A throwing constructor never runs the destructor, so the handle is closed here before the
    // exception leaves.
    try {
      packed = engine::ReadPackedHeader(std::string_view(header, static_cast<std::size_t>(bytes)),
                                        static_cast<std::uint64_t>(size_));
    } catch (...) {
      sqlite3_blob_close(std::exchange(blob_, nullptr));
      throw;
    }
    // Packed: the handle is no longer needed and the limit becomes the header's length. Table,
    // column and rowid are kept for the UPDATE at Close.
    if (packed) {
      sqlite3_blob_close(std::exchange(blob_, nullptr));
      packer_ = std::make_unique<engine::LobPacker>(packed->Blob, packed->Length);
      size_ = static_cast<std::int64_t>(packed->Length);
      table_ = name;
      column_ = field;
      rowid_ = rowid;
    }
  }
}

BlobWriter::~BlobWriter() {
  sqlite3_blob_close(blob_); // a null handle is a no-op
}

void BlobWriter::Write(std::string_view bytes) {
  if (bytes.empty())
    return;
  if (blob_ == nullptr && !packer_)
    RaiseOracle(ora::Internal, "valor grande já fechado");
  // Checked before anything is written, so a piece that is too large leaves nothing behind. With
  // size 100 and 90 written, a piece of 20 is refused.
  if (static_cast<std::int64_t>(bytes.size()) > size_ - written_)
    RaiseOracle(ora::Internal, "valor grande maior que o reservado: " + std::to_string(written_ + bytes.size()) +
                                   " bytes em " + std::to_string(size_));
  if (packer_) {
    packer_->Add(bytes);
  } else if (const int rc =
                 sqlite3_blob_write(blob_, bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(written_));
             rc != SQLITE_OK) {
    Fail(rc);
  }
  // Counted on both roads, so that Close can compare it with size_.
  written_ += static_cast<std::int64_t>(bytes.size());
}

// The packed value into its row, in one statement of the session's transaction.
void BlobWriter::ClosePacked() {
  // Moved out first, so the packer is freed whether this returns or raises.
  const std::unique_ptr<engine::LobPacker> packer = std::move(packer_);
  if (written_ != size_)
    RaiseOracle(ora::Internal,
                "valor grande incompleto: " + std::to_string(written_) + " bytes de " + std::to_string(size_));
  const std::string value = packer->Finish();
  const std::string sql =
      "UPDATE main." + engine::QuoteId(table_) + " SET " + engine::QuoteId(column_) + " = ?1 WHERE rowid = ?2";
  sqlite3_stmt* update = nullptr;
  int rc = sqlite3_prepare_v2(session_.Handle(), sql.c_str(), -1, &update, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_bind_blob64(update, 1, value.data(), value.size(), SQLITE_STATIC);
  if (rc == SQLITE_OK)
    rc = sqlite3_bind_int64(update, 2, rowid_);
  if (rc == SQLITE_OK)
    rc = sqlite3_step(update);
  // The message and the change count are read before finalize, so they belong to this step.
  const std::string message = sqlite3_errmsg(session_.Handle());
  const int changed = sqlite3_changes(session_.Handle());
  sqlite3_finalize(update);
  if (rc != SQLITE_DONE)
    engine::RaiseFromSqlite(session_, rc, message);
  // A rowid that no longer exists makes the UPDATE succeed with zero changes; that case is caught
  // here.
  if (changed != 1)
    RaiseOracle(ora::Internal,
                "valor grande sem a sua linha: a linha " + std::to_string(rowid_) + " de " + table_ + " foi apagada");
}

void BlobWriter::Close() {
  if (packer_)
    return ClosePacked();
  // The handle is taken out before closing, so neither Fail nor the destructor closes it a second
  // time.
  sqlite3_blob* blob = std::exchange(blob_, nullptr);
  const int rc = sqlite3_blob_close(blob);
  if (rc != SQLITE_OK)
    Fail(rc);
  // Checked after the close. With 100 reserved and 60 written, the last 40 bytes stay as they were
  // before.
  if (written_ != size_)
    RaiseOracle(ora::Internal,
                "valor grande incompleto: " + std::to_string(written_) + " bytes de " + std::to_string(size_));
}

void BlobWriter::Fail(int rc) {
  // The message is read first, so the close below cannot replace it.
  const std::string message = sqlite3_errmsg(session_.Handle());
  if (blob_ != nullptr)
    sqlite3_blob_close(std::exchange(blob_, nullptr));
  engine::RaiseFromSqlite(session_, rc, message);
}

} // namespace kelda
