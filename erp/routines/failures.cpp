#include "erp/routines/failures.h"

#include "platform/sys/exceptions.h"

#include <cctype>
#include <string>

namespace kelda::erp {

namespace {

// The counters live in the session's temp schema; trigger bodies name them unqualified, as SQLite wants.
constexpr const char* kCounters = "temp.\"KELDA$FALHAS\"";
constexpr const char* kTriggers = "KELDA.ERP.FALHAS_INJETADAS"; // session state: the triggers, ";"-separated

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Literal(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'')
      out += '\'';
  }
  return out + "'";
}

const char* Verb(Operation operation) {
  switch (operation) {
  case Operation::Insert:
    return "INSERT";
  case Operation::Update:
    return "UPDATE";
  case Operation::Delete:
    return "DELETE";
  }
  return "INSERT";
}

bool IsIdentifier(std::string_view name) {
  if (name.empty())
    return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$')
      return false;
  return true;
}

} // namespace

void InjectFailure(Session& session, std::string_view table, Operation operation, int allowed,
                   std::string_view message) {
  const std::string qualified = Upper(table);
  const std::size_t dot = qualified.find('.');
  const std::string schema = dot == std::string::npos ? std::string() : qualified.substr(0, dot);
  const std::string name = dot == std::string::npos ? qualified : qualified.substr(dot + 1);
  if (!IsIdentifier(schema) || !IsIdentifier(name))
    throw Exception("Tabela inválida para a falha de teste: " + std::string(table));
  const std::string key = schema + "." + name + "." + Verb(operation);
  const std::string trigger = "\"KELDA$FALHA_" + schema + "_" + name + "_" + Verb(operation) + "\"";

  session.ExecNative(std::string("CREATE TEMP TABLE IF NOT EXISTS ") + kCounters +
                     " (NOME TEXT PRIMARY KEY, RESTANTES INTEGER NOT NULL)");
  session.ExecNative(std::string("INSERT OR REPLACE INTO ") + kCounters + " (NOME, RESTANTES) VALUES (" + Literal(key) +
                     ", " + std::to_string(allowed) + ")");
  session.ExecNative("DROP TRIGGER IF EXISTS temp." + trigger);
  Variant known = session.GetState(kTriggers);
  std::string list = known.IsNullOrEmpty() ? std::string() : known.AsString();
  if ((";" + list + ";").find(";" + trigger + ";") == std::string::npos)
    list += (list.empty() ? "" : ";") + trigger;
  session.SetState(kTriggers, Variant(list));
  session.ExecNative("CREATE TEMP TRIGGER " + trigger + " BEFORE " + Verb(operation) + " ON \"" + schema + "\".\"" +
                     name + "\" BEGIN UPDATE \"KELDA$FALHAS\" SET RESTANTES = RESTANTES - 1 WHERE NOME = " +
                     Literal(key) + "; SELECT RAISE(ABORT, " + Literal("ORA-20999: " + std::string(message)) +
                     ") WHERE (SELECT RESTANTES FROM \"KELDA$FALHAS\" WHERE NOME = " + Literal(key) + ") < 0; END");
}

void ClearInjectedFailures(Session& session) {
  Variant triggers = session.GetState(kTriggers);
  if (triggers.IsNullOrEmpty())
    return;
  const std::string list = triggers.AsString();
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = list.find(';', start);
    end = end == std::string::npos ? list.size() : end;
    session.ExecNative("DROP TRIGGER IF EXISTS temp." + list.substr(start, end - start));
    start = end + 1;
  }
  session.ExecNative(std::string("DELETE FROM ") + kCounters);
  session.ClearState(kTriggers);
}

} // namespace kelda::erp
