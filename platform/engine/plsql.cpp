#include "platform/engine/plsql.h"

#include "platform/engine/plsql_parser.h"

namespace kelda::engine {

std::int64_t ExecuteBlock(Session& session, std::string_view text, Params& params) {
  (void)session;
  (void)params;
  try {
    plsql::Parse(text);
  } catch (const plsql::ParseError& e) {
    RaiseOracle(ora::BlockParse,
                "line " + std::to_string(e.line) + ", column " + std::to_string(e.column) + ":\n" + e.message);
  }
  RaiseOracle(ora::Internal, "PL/SQL interpreter not available yet");
}

} // namespace kelda::engine
