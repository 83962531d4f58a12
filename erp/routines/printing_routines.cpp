/*
 * Registers the billing-date routine for the printing layouts: for a company code, the session is
 * asked for the latest issue date among that company's invoices in situation G or I.
 */
#include "erp/routines/printing_routines.h"

#include "platform/engine/session.h"

namespace kelda::erp {

void RegisterPrintingRoutines(RoutineRegistry& r) {
  r.RegisterFunction(
      "KELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO",
      [](Session& s, const std::vector<Variant>& args) {
        if (args[0].IsNullOrEmpty())
          return Variant::Null();
        // MAX over no matching rows gives null, so a company without such invoices also yields
        // null.
        return s.QueryValue("SELECT MAX(DATA_EMISSAO) FROM KELDA_MAT.NOTA_SAIDA "
                            "WHERE CODIGO_EMPRESA = :EMPRESA AND SITUACAO IN ('G', 'I')",
                            Params{{"EMPRESA", args[0]}});
      },
      1, 1);
}

} // namespace kelda::erp
