// Any text sent to the engine as a statement or block: it runs or answers the engine's own error, never
// crashes, hangs or throws anything else.
#include "platform/engine/oracle_error.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kelda::Session session;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    session.Execute(text);
  } catch (const kelda::EDatabaseError&) {
  }
  if (session.InTransaction())
    session.Rollback();
  return 0;
}
