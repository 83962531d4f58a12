#pragma once
// The ERP routines that the printing layouts call.

#include "platform/engine/routines.h"

namespace kelda::erp {

// Registers KELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO: the billing date of the company given, the issue date
// of its latest invoice that was issued or printed; null for a null code or a company without one.
void RegisterPrintingRoutines(RoutineRegistry& registry);

} // namespace kelda::erp
