#pragma once
// The ERP routines that the printing layouts call.

#include "platform/engine/routines.h"

namespace kelda::erp {

// Registers KELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO: the billing date of the company given (the
// DATA_FATURAMENTO of its KELDA_VEN.PARAMETROS row); null for a null code, a company without parameters
// or without the date.
void RegisterPrintingRoutines(RoutineRegistry& registry);

} // namespace kelda::erp
