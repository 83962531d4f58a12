// The library's side of a host that has an SQLite of its own: a module linking the platform library, which the
// host loads with the flags it is testing, so that the engine's SQLite calls bind where such a host makes them
// bind. One C function drives a session of the library on a folder, a step at a time.

#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::unique_ptr<kelda::Session> session;

void Run(const std::string& step, const std::string& folder) {
  if (step == "create") {
    kelda::Session made(folder);
    made.Execute("CREATE TABLE KELDA.ORDENS (NUMERO NUMBER(6) PRIMARY KEY, SITUACAO VARCHAR2(10))");
    made.Execute("CREATE SEQUENCE KELDA.S_ORDENS");
    for (int order = 5001; order <= 5003; ++order)
      made.Execute("INSERT INTO KELDA.ORDENS VALUES (" + std::to_string(order) + ", 'ABERTA')");
  } else if (step == "open") {
    kelda::SessionOptions options;
    options.Folder = folder;
    options.CreateMissing = false;
    options.BusyTimeoutMs = 0; // a write that would wait fails at once: no step here waits for another
    session = std::make_unique<kelda::Session>(options);
  } else if (step == "write") {
    session->StartTransaction();
    session->Execute("UPDATE KELDA.ORDENS SET SITUACAO = 'KELDA' WHERE NUMERO = 5001");
  } else if (step == "read") {
    // The session's connection, a read-only one of its own for a screen's query, and the sequences' store.
    if (session->QueryValue("SELECT COUNT(*) FROM KELDA.ORDENS").AsInt64() != 3)
      throw kelda::Exception("the session does not see the three orders");
    std::unique_ptr<kelda::Statement> apart = session->PrepareApart("SELECT NUMERO FROM KELDA.ORDENS ORDER BY NUMERO");
    if (apart == nullptr || session->ReadConnections() != 1)
      throw kelda::Exception("the query was not read on a connection of its own");
    if (!apart->Next() || apart->Value(0).AsInt64() != 5001)
      throw kelda::Exception("the read-only connection does not see order 5001");
    apart.reset();
    session->NextVal("KELDA", "S_ORDENS");
  } else if (step == "commit") {
    session->Commit();
  } else if (step == "close") {
    session.reset();
  } else {
    throw kelda::Exception("no such step: " + step);
  }
}

} // namespace

extern "C" {

// 0 when the step ran; else 1, with the reason in `message`.
__attribute__((visibility("default"))) int library_side(const char* step, const char* folder, char* message,
                                                        std::size_t size) {
  std::string why;
  try {
    Run(step, folder);
    return 0;
  } catch (const kelda::Exception& e) {
    why = e.Message;
  } catch (const std::exception& e) {
    why = e.what();
  }
  std::snprintf(message, size, "%s", why.c_str());
  return 1;
}

} // extern "C"
