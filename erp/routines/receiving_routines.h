#pragma once
// The ERP routines that the receiving orders call, with the behaviour the receiving screens rely on.

#include "platform/engine/routines.h"
#include "platform/engine/session.h"
#include "platform/sys/datetime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelda::erp {

// Registers KELDA.SO_CARACTER and KELDA.SO_NUMERO (the characters of a text that are not digits, or that are;
// null when none), KELDA_FRO.DESCRICAO_EQUIPAMENTO (a vehicle's description), the billing date of
// KELDA_VEN.PKG_NOTA_SAIDA (also printed on the transit guides), the traceability code of
// KELDA_PCP.PKG_PARAMETROS, the box reversal of KELDA_PCP.PKG_LOTE_ENTRADA and the layout copy of
// KELDA_VEN.PKG_LAYOUT_ARQUIVO_EXP_REC.
void RegisterReceivingRoutines(RoutineRegistry& registry);

// The traceability code that FORMATA_COD_RASTREABILIDADE gives for a company's mask: each run of "S" is the
// S.I.F., of "D", "M" and "Y" the date's day, month and year, of "N" the sequence, each zero-padded to the
// run's length (a shorter run of "Y" keeps the year's last digits); other characters stand as they are. An
// empty mask gives the S.I.F. as four digits, the date as "DDMMYY" and "ØØØØ".
std::string FormataCodigoRastreabilidade(std::string_view mask, std::int64_t sif, TDateTime date,
                                         std::int64_t sequence);

// Test switch: the named receiving routine raises ORA-20999 with the message at its next calls (an empty
// message clears the switch).
void SetRoutineFailure(Session& session, std::string_view routine, std::string_view message);

} // namespace kelda::erp
