/*
 * Copies an in-memory session's database to a byte image, or loads such an image back, one schema
 * at a time, through SQLite's serialize and deserialize calls. Both directions first require a
 * session with no folder and no open transaction. After a load, what the core kept about the
 * replaced content is dropped and its temporary objects are loaded again, so nothing from before
 * the load is left behind.
 */
#include "platform/engine/internal/engine_core.h"
#include "platform/engine/session.h"

#include <sqlite3.h>

#include <cstring>

namespace kelda {

namespace {

// Every schema is in the main file.
std::vector<std::string> SchemaNames() {
  return {"main"};
}

// Throws unless the session has no folder and no open transaction; what prefixes the message so
// the error names the caller.
void RequireImageable(const Session& session, const char* what) {
  if (!session.Folder().empty())
    throw EOracleError(ora::Internal, std::string(what) + ": só uma sessão em memória tem imagem");
  if (session.InTransaction())
    throw EOracleError(ora::Internal, std::string(what) + ": há uma transação aberta");
}

} // namespace

std::shared_ptr<const SessionImage> Session::SaveImage() const {
  RequireImageable(*this, "SaveImage");
  auto image = std::make_shared<SessionImage>();
  for (const std::string& schema : SchemaNames()) {
    sqlite3_int64 size = 0;
    // Flags 0 asks SQLite for its own copy, which belongs to the caller and is freed below with
    // sqlite3_free.
    unsigned char* bytes = sqlite3_serialize(db_, schema.c_str(), &size, 0);
    // A null result with no size is left out of the image rather than saved as an empty schema.
    if (!bytes && size <= 0)
      continue; // nothing was ever written there
    if (!bytes)
      throw EOracleError(ora::Internal, "SaveImage: não foi possível copiar o esquema " + schema);
    image->Schemas.emplace_back(schema,
                                std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));
    sqlite3_free(bytes);
  }
  return image;
}

void Session::LoadImage(const SessionImage& image) {
  RequireImageable(*this, "LoadImage");
  for (const auto& [schema, bytes] : image.Schemas) {
    // SQLite owns the buffer from here on, and frees it when the schema is detached or replaced.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!copy)
      throw EOracleError(ora::Internal, "LoadImage: memória insuficiente");
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): a byte copy, not a string
    std::memcpy(copy, bytes.data(), bytes.size());
    // The size and the buffer size are equal, and RESIZEABLE lets SQLite grow the buffer when
    // later writes need more room.
    const int rc = sqlite3_deserialize(db_, schema.c_str(), copy, static_cast<sqlite3_int64>(bytes.size()),
                                       static_cast<sqlite3_int64>(bytes.size()),
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK)
      throw EOracleError(ora::Internal,
                         "LoadImage: não foi possível carregar o esquema " + schema + ": " + sqlite3_errmsg(db_));
  }
  // Everything the core held about the old content is cleared before temporary objects are loaded
  // again.
  core_->Cache.clear();
  core_->ForgetShapes();
  core_->CurrVals.clear();
  core_->LoadTempObjects();
}

} // namespace kelda
