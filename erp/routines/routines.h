#pragma once
// The ERP's package routines that the library calls, registered under their full names. Their state lives
// in the session, as a package's state lives in the Oracle session.

#include "platform/engine/routines.h"
#include "platform/engine/session.h"
#include "platform/sys/datetime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelda::erp {

// Registers every routine of the stand-in, in the registry given and in the process registry, so that every
// session the process opens reaches them (again: registering twice replaces them with the same). They are this
// library's code: unloading libkelda_erp.so takes them out of the process registry (a registry of the host's own
// that holds them, and every session that called them, must be gone before the unload).
void RegisterRoutines(RoutineRegistry& registry = RoutineRegistry::Global());
// Takes the stand-in's routines out of the process registry, as unloading it does.
void UnregisterRoutines();

// The user message kelda.pkg_erro.mensagem_erro gives for a raw error text: the text after the first
// "ORA-nnnnn: " up to the end of its line, else the text itself.
std::string MensagemErro(std::string_view raw);

// A routine's numeric argument as a whole number, rounded half away from zero; a value past the 64-bit range
// (or no number at all) raises ORA-01426, as the server's arithmetic does.
std::int64_t WholeNumber(const Variant& value);

// Test switches, per session.
// The user's rights that kelda.pkg_kelda.get_NO_INSERT / get_NO_UPDATE / get_NO_DELETE answer (null until set).
void SetNoInsert(Session& session, const Variant& value);
void SetNoUpdate(Session& session, const Variant& value);
void SetNoDelete(Session& session, const Variant& value);
// Whether kelda.permissao_empresa may let the session's user see a company: denied, the company is hidden from the
// session whatever its user's rows of KELDA.USUARIO_EMPRESA grant; allowed (as every company is until told), those
// rows decide.
void SetCompanyPermission(Session& session, int company, bool allowed);

// An accounting-posting error that the next KELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia
// records for this session.
struct AccountingInconsistency {
  int Company = 0;
  TDateTime Date = 0;
  std::string Key;
  std::string Kind; // ESPECIE
  std::string Document;
  std::string Description;
};
void StageAccountingInconsistency(Session& session, const AccountingInconsistency& inconsistency);

} // namespace kelda::erp
