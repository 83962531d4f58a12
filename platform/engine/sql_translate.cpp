#include "platform/engine/engine_core.h"
#include "platform/engine/sql_lexer.h"

namespace kelda::engine {

std::shared_ptr<Translation> Translate(Session&, std::string_view oracleText) {
  auto t = std::make_shared<Translation>();
  t->Oracle = std::string(oracleText);
  t->Masked = std::make_shared<const std::string>(MaskSecrets(oracleText));
  std::string first = FirstWord(oracleText);
  if (first == "BEGIN" || first == "DECLARE") {
    t->Kind = StatementKind::Block;
    return t;
  }
  auto tokens = Lex(oracleText);
  std::string out;
  std::size_t last = 0;
  for (const auto& tok : tokens) {
    if (tok.kind != Tok::Bind)
      continue;
    out.append(oracleText.substr(last, tok.offset - last));
    std::size_t slot = 0;
    while (slot < t->ParamNames.size() && t->ParamNames[slot] != tok.value)
      ++slot;
    if (slot == t->ParamNames.size())
      t->ParamNames.push_back(tok.value);
    out += "?" + std::to_string(slot + 1);
    last = tok.offset + tok.length;
  }
  out.append(oracleText.substr(last));
  t->Sqlite = out;
  t->Kind = first == "SELECT" || first == "WITH" ? StatementKind::Query : StatementKind::Dml;
  return t;
}

void RegisterFunctions(Session&) {}

} // namespace kelda::engine
