/*
 * Makes a session's writes to a table fail on demand for tests. InjectFailure sets up a temp
 * counter row and a temp trigger for each table and verb; the trigger lets a given number of rows
 * through, then aborts with the caller's message prefixed ORA-20999. Session state keeps two
 * ';'-separated lists: the triggers made, and the ids of transaction listeners still pending.
 * ClearInjectedFailures reads these lists to cancel the listeners and drop every trigger and the
 * counters table. Both go through Durably, because temp-schema definitions follow the transaction
 * while the switches are meant to outlast it.
 */
#include "erp/routines/failures.h"

#include "platform/sys/c_locale.h"
#include "platform/sys/exceptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kelda::erp {

namespace {

// The counters live in the session's temp schema; trigger bodies name them unqualified, as SQLite wants.
constexpr const char* kCounters = "temp.\"KELDA$FALHAS\"";
constexpr const char* kTriggers = "KELDA.ERP.FALHAS_INJETADAS"; // session state: the triggers, ";"-separated
constexpr const char* kPending = "KELDA.ERP.FALHAS_PENDENTES";  // the listeners that redo a change, ";"-separated

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = AsciiUpper(c);
  return out;
}

// Doubles each quote, so O'Brien becomes 'O''Brien'.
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

// An empty name is refused, so an unqualified table such as PEDIDO, whose schema part is empty, is
// rejected by InjectFailure.
bool IsIdentifier(std::string_view name) {
  if (name.empty())
    return false;
  for (char c : name)
    if (!IsAsciiAlnum(c) && c != '_' && c != '$')
      return false;
  return true;
}

std::string StateText(const Session& session, const char* key) {
  const Variant value = session.GetState(key);
  return value.IsNullOrEmpty() ? std::string() : value.AsString();
}

template <class Each> void ForEachItem(const std::string& list, Each each) {
  // An empty list makes no call, and a trailing ';' adds no empty item.
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = list.find(';', start);
    end = end == std::string::npos ? list.size() : end;
    each(list.substr(start, end - start));
    start = end + 1;
  }
}

void ForgetPending(Session& session, std::uint64_t id) {
  std::string kept;
  ForEachItem(StateText(session, kPending), [&](const std::string& item) {
    if (item != std::to_string(id))
      kept += (kept.empty() ? "" : ";") + item;
  });
  session.SetState(kPending, Variant(kept));
}

// The switches live in the temp schema, whose definitions a rollback undoes; they belong to the test, not to
// its transaction. So a change made inside a transaction is made again once the transaction is rolled back.
void Durably(Session& session, const std::function<void(Session&)>& change) {
  change(session);
  if (!session.InTransaction())
    return;
  // The listener's id exists only once AddTransactionListener returns, so it is shared through a
  // pointer the lambda holds. On either outcome the listener removes itself, and only a rollback
  // runs the change again.
  auto id = std::make_shared<std::uint64_t>(0);
  *id = session.AddTransactionListener([&session, change, id](bool committed) {
    session.RemoveTransactionListener(*id);
    ForgetPending(session, *id);
    if (!committed)
      change(session);
  });
  const std::string pending = StateText(session, kPending);
  // Recorded so ClearInjectedFailures can cancel it.
  session.SetState(kPending, Variant(pending + (pending.empty() ? "" : ";") + std::to_string(*id)));
}

struct Switch {
  std::string Schema, Name, Verb, Key, Trigger, Message;
  int Allowed = 0;
};

void Install(Session& session, const Switch& sw) {
  const std::string key = Literal(sw.Key);
  session.ExecNative(std::string("CREATE TEMP TABLE IF NOT EXISTS ") + kCounters +
                     " (NOME TEXT PRIMARY KEY, RESTANTES INTEGER NOT NULL)");
  session.ExecNative(std::string("INSERT OR REPLACE INTO ") + kCounters + " (NOME, RESTANTES) VALUES (" + key + ", " +
                     std::to_string(sw.Allowed) + ")");
  session.ExecNative("DROP TRIGGER IF EXISTS temp." + sw.Trigger);
  std::string list = StateText(session, kTriggers);
  // Wrapping both sides in ';' matches whole names only, so a trigger whose name begins another's
  // is not taken for it.
  if ((";" + list + ";").find(";" + sw.Trigger + ";") == std::string::npos)
    list += (list.empty() ? "" : ";") + sw.Trigger;
  session.SetState(kTriggers, Variant(list));
  // SQLite triggers fire per row: with Allowed 2 the counter goes to 1, then 0, then -1 on the
  // third row, which aborts.
  session.ExecNative("CREATE TEMP TRIGGER " + sw.Trigger + " BEFORE " + sw.Verb + " ON " +
                     NativeTableName(sw.Schema, sw.Name) +
                     " BEGIN UPDATE \"KELDA$FALHAS\" SET RESTANTES = RESTANTES - 1 WHERE NOME = " + key +
                     "; SELECT RAISE(ABORT, " + Literal("ORA-20999: " + sw.Message) +
                     ") WHERE (SELECT RESTANTES FROM \"KELDA$FALHAS\" WHERE NOME = " + key + ") < 0; END");
}

} // namespace

void InjectFailure(Session& session, std::string_view table, Operation operation, int allowed,
                   std::string_view message) {
  // Upper-cased first, so keys and trigger names are the same whatever case the caller used.
  // 'A.B.C' leaves a dot in the name and is refused.
  const std::string qualified = Upper(table);
  const std::size_t dot = qualified.find('.');
  Switch sw;
  sw.Schema = dot == std::string::npos ? std::string() : qualified.substr(0, dot);
  sw.Name = dot == std::string::npos ? qualified : qualified.substr(dot + 1);
  if (!IsIdentifier(sw.Schema) || !IsIdentifier(sw.Name))
    throw Exception("Tabela inválida para a falha de teste: " + std::string(table));
  sw.Verb = Verb(operation);
  sw.Key = sw.Schema + "." + sw.Name + "." + sw.Verb;
  sw.Trigger = "\"KELDA$FALHA_" + sw.Schema + "_" + sw.Name + "_" + sw.Verb + "\"";
  sw.Message = std::string(message);
  sw.Allowed = allowed;
  // The Switch is copied into the change, which may run again after a rollback, long after this
  // call returns.
  Durably(session, [sw](Session& s) { Install(s, sw); });
}

void ClearInjectedFailures(Session& session) {
  // A switch set earlier in this transaction is not to come back after a rollback.
  ForEachItem(StateText(session, kPending),
              [&](const std::string& id) { session.RemoveTransactionListener(std::stoull(id)); });
  session.ClearState(kPending);
  // The trigger list is captured at this call, so a rerun after a rollback drops these same
  // triggers.
  Durably(session, [triggers = StateText(session, kTriggers)](Session& s) {
    ForEachItem(triggers, [&](const std::string& trigger) { s.ExecNative("DROP TRIGGER IF EXISTS temp." + trigger); });
    s.ExecNative(std::string("DROP TABLE IF EXISTS ") + kCounters);
    s.ClearState(kTriggers);
  });
}

} // namespace kelda::erp
