// Any text given to the PL/SQL parser: it parses or answers a ParseError (or the engine's own error),
// never crashes, hangs or throws anything else.
#include "platform/engine/internal/plsql_parser.h"
#include "platform/engine/oracle_error.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    kelda::engine::plsql::Parse(text);
  } catch (const kelda::engine::plsql::ParseError&) {
  } catch (const kelda::EOracleError&) {
  }
  return 0;
}
