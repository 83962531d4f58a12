#include "erp/routines/routines.h"

#include "erp/routines/receiving_routines.h"
#include "platform/engine/oracle_error.h"
#include "platform/sys/c_locale.h"

#include <cmath>

namespace kelda::erp {

namespace {

constexpr const char* kNoInsert = "KELDA.PKG_KELDA.NO_INSERT";
constexpr const char* kNoUpdate = "KELDA.PKG_KELDA.NO_UPDATE";
constexpr const char* kNoDelete = "KELDA.PKG_KELDA.NO_DELETE";
constexpr const char* kDeniedCompany = "KELDA.PERMISSAO_EMPRESA.NEGADA.";

Variant StateOrNull(const Session& session, const char* key) {
  Variant v = session.GetState(key);
  return v.IsEmpty() ? Variant::Null() : v;
}

// A company code as the ERP keeps it: a whole number.
Variant CompanyCode(const Variant& value) {
  if (value.IsNullOrEmpty())
    return Variant::Null();
  double code = value.AsFloat();
  if (std::nearbyint(code) == code)
    return Variant(WholeNumber(value));
  return Variant(code);
}

void RegisterPkgKelda(RoutineRegistry& r) {
  r.RegisterProcedure("KELDA.PKG_KELDA.SET_EMPRESA", {ParamMode::In},
                      [](Session& s, std::vector<Variant>& args) { s.SetCurrentCompany(CompanyCode(args[0])); });
  r.RegisterFunction(
      "KELDA.PKG_KELDA.GET_EMPRESA",
      [](Session& s, const std::vector<Variant>&) {
        const Variant& company = s.CurrentCompany();
        return company.IsEmpty() ? Variant::Null() : company;
      },
      0, 0);
  for (const char* key : {kNoInsert, kNoUpdate, kNoDelete}) {
    std::string name = std::string("KELDA.PKG_KELDA.GET_") + (key + std::string_view("KELDA.PKG_KELDA.").size());
    r.RegisterFunction(
        name, [key](Session& s, const std::vector<Variant>&) { return StateOrNull(s, key); }, 0, 0);
  }
}

} // namespace

std::string MensagemErro(std::string_view raw) {
  for (std::size_t i = raw.find("ORA-"); i != std::string_view::npos; i = raw.find("ORA-", i + 1)) {
    std::size_t p = i + 4;
    std::size_t digits = 0;
    while (p < raw.size() && IsAsciiDigit(raw[p]) && digits < 5) {
      ++p;
      ++digits;
    }
    if (digits != 5 || raw.substr(p, 2) != ": ")
      continue;
    p += 2;
    std::size_t end = raw.find_first_of("\r\n", p);
    return std::string(raw.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p));
  }
  return std::string(raw);
}

std::int64_t WholeNumber(const Variant& value) {
  if (value.Type() == varInteger || value.Type() == varInt64)
    return value.AsInt64();
  double d = std::round(value.AsFloat());
  // Both bounds open: -2^63 itself would have no magnitude in the range.
  if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0))
    RaiseOracle(ora::NumericOverflow, "numeric overflow");
  return static_cast<std::int64_t>(d);
}

namespace {

void RegisterInto(RoutineRegistry& r);

// The routines are this library's code: once it is unloaded, a routine left in the process registry would run
// code that is gone when it is called, replaced or freed. They leave the registry when the library goes.
class RoutinesInProcess {
public:
  // The registry is made before this, so that it is still there when this goes at the process's end.
  RoutinesInProcess() { RoutineRegistry::Global(); }
  ~RoutinesInProcess() { TakeOut(); }
  RoutinesInProcess(const RoutinesInProcess&) = delete;
  RoutinesInProcess& operator=(const RoutinesInProcess&) = delete;

  void Register() {
    RegisterInto(RoutineRegistry::Global());
    registered_ = true;
  }
  void TakeOut() {
    if (!registered_)
      return;
    RoutineRegistry names;
    RegisterInto(names);
    for (const std::string& name : names.Names())
      RoutineRegistry::Global().Unregister(name);
    registered_ = false;
  }

private:
  bool registered_ = false;
};

RoutinesInProcess inProcess;

} // namespace

// The routines are the server's: every session of the process reaches them, the one a plug-in opens from its own
// settings (on the process registry) as well as the host's, whichever registry the host gave its session.
void RegisterRoutines(RoutineRegistry& r) {
  if (&r != &RoutineRegistry::Global())
    RegisterInto(r);
  inProcess.Register();
}

void UnregisterRoutines() {
  inProcess.TakeOut();
}

namespace {

void RegisterInto(RoutineRegistry& r) {
  RegisterPkgKelda(r);
  RegisterReceivingRoutines(r);
  r.RegisterProcedure("KELDA.SET_NLS_PARAMETERS", {},
                      [](Session& s, std::vector<Variant>&) { s.SetNlsDateFormat("DD/MM/YYYY"); });
  r.RegisterFunction(
      "KELDA.PKG_ERRO.MENSAGEM_ERRO",
      [](Session&, const std::vector<Variant>& args) {
        if (args[0].IsNullOrEmpty())
          return Variant::Null();
        std::string message = MensagemErro(args[0].AsString());
        return message.empty() ? Variant::Null() : Variant(std::move(message));
      },
      1, 1);
  // The user's rows decide (read at each call: a grant or a revocation another session committed counts at once);
  // the session's test switch denies on top of them.
  r.RegisterFunction(
      "KELDA.PERMISSAO_EMPRESA",
      [](Session& s, const std::vector<Variant>& args) {
        if (args[0].IsNullOrEmpty())
          return Variant(0);
        const Variant company = CompanyCode(args[0]);
        if (!s.GetState(kDeniedCompany + company.AsString()).IsNullOrEmpty())
          return Variant(0);
        const Variant rows = s.QueryValue("SELECT COUNT(*) FROM KELDA.USUARIO_EMPRESA WHERE USUARIO = USER "
                                          "AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :EMPRESA)",
                                          Params{{"EMPRESA", company}});
        return Variant(rows.AsInteger() > 0 ? 1 : 0);
      },
      1, 1);
  r.RegisterProcedure("KELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {},
                      [](Session& s, std::vector<Variant>&) {
                        s.Execute("INSERT INTO KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                  "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                  "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                                  "FROM KELDA_FIS.INCONSISTENCIA_PENDENTE");
                        s.Execute("DELETE KELDA_FIS.INCONSISTENCIA_PENDENTE");
                      });
  r.RegisterProcedure("KELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {},
                      [](Session& s, std::vector<Variant>&) { s.Execute("DELETE KELDA_FIS.INCONSISTENCIA_PENDENTE"); });
}

} // namespace

void SetNoInsert(Session& session, const Variant& value) {
  session.SetState(kNoInsert, value);
}
void SetNoUpdate(Session& session, const Variant& value) {
  session.SetState(kNoUpdate, value);
}
void SetNoDelete(Session& session, const Variant& value) {
  session.SetState(kNoDelete, value);
}

void SetCompanyPermission(Session& session, int company, bool allowed) {
  std::string key = kDeniedCompany + std::to_string(company);
  if (allowed)
    session.ClearState(key);
  else
    session.SetState(key, Variant(1));
}

void StageAccountingInconsistency(Session& session, const AccountingInconsistency& i) {
  session.Execute("INSERT INTO KELDA_FIS.INCONSISTENCIA_PENDENTE "
                  "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                  "VALUES (:EMPRESA, :DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO)",
                  Params{{"EMPRESA", Variant(i.Company)},
                         {"DATA", Variant::FromDateTime(i.Date)},
                         {"CHAVE", Variant(i.Key)},
                         {"ESPECIE", Variant(i.Kind)},
                         {"DOCUMENTO", Variant(i.Document)},
                         {"DESCRICAO", Variant(i.Description)}});
}

} // namespace kelda::erp
