#include "erp/routines/printing_routines.h"

#include "platform/engine/session.h"

namespace kelda::erp {

void RegisterPrintingRoutines(RoutineRegistry& r) {
  r.RegisterFunction(
      "KELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO",
      [](Session& s, const std::vector<Variant>& args) {
        if (args[0].IsNullOrEmpty())
          return Variant::Null();
        Variant data = s.QueryValue("SELECT DATA_FATURAMENTO FROM KELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                                    Params{{"EMPRESA", args[0]}});
        return data.IsEmpty() ? Variant::Null() : data;
      },
      1, 1);
}

} // namespace kelda::erp
