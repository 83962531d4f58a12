#pragma once
// Enumerations of the cargo endpoint: values in ordinal order, spelled as the wire spells them.

#include "services/cargo/CargasNamespaces.h"

namespace kelda::services {

inline constexpr auto RetornoSolicitacaoCancelamentoDecl =
    soap::DeclareEnumeration("RetornoSolicitacaoCancelamento", ns::EmbarcadorEnumeradores,
                             {"Cancelada", "EmCancelamento", "CancelamentoRejeitado", "AguardandoAprovacao"});
using RetornoSolicitacaoCancelamento = soap::Enumeration<RetornoSolicitacaoCancelamentoDecl>;

} // namespace kelda::services
