#include "platform/engine/blob.h"

#include "platform/engine/internal/engine_core.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace kelda {

BlobWriter::BlobWriter(Session& session, std::string_view table, std::string_view column, std::int64_t rowid)
    : session_(session) {
  // "SCHEMA.TABLE" is the table's own name in the database file.
  const std::string name(table);
  const std::string field(column);
  // A transaction that has not written yet takes its writer turn now: else each piece would commit alone.
  session.BeforeWrite();
  const int rc = sqlite3_blob_open(session.Handle(), "main", name.c_str(), field.c_str(), rowid, 1, &blob_);
  if (rc != SQLITE_OK)
    Fail(rc);
  size_ = sqlite3_blob_bytes(blob_);
}

BlobWriter::~BlobWriter() {
  sqlite3_blob_close(blob_); // a null handle is a no-op
}

void BlobWriter::Write(std::string_view bytes) {
  if (bytes.empty())
    return;
  if (blob_ == nullptr)
    RaiseOracle(ora::Internal, "valor grande já fechado");
  if (static_cast<std::int64_t>(bytes.size()) > size_ - written_)
    RaiseOracle(ora::Internal, "valor grande maior que o reservado: " + std::to_string(written_ + bytes.size()) +
                                   " bytes em " + std::to_string(size_));
  const int rc = sqlite3_blob_write(blob_, bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(written_));
  if (rc != SQLITE_OK)
    Fail(rc);
  written_ += static_cast<std::int64_t>(bytes.size());
}

void BlobWriter::Close() {
  sqlite3_blob* blob = std::exchange(blob_, nullptr);
  const int rc = sqlite3_blob_close(blob);
  if (rc != SQLITE_OK)
    Fail(rc);
  if (written_ != size_)
    RaiseOracle(ora::Internal,
                "valor grande incompleto: " + std::to_string(written_) + " bytes de " + std::to_string(size_));
}

void BlobWriter::Fail(int rc) {
  const std::string message = sqlite3_errmsg(session_.Handle());
  if (blob_ != nullptr)
    sqlite3_blob_close(std::exchange(blob_, nullptr));
  engine::RaiseFromSqlite(session_, rc, message);
}

} // namespace kelda
