#pragma once
// The family A transit guides: the family A certificate routine with the guide's own page block positions,
// its statements' tags, and the batches of every printed order and product marked before the first page.
// What only the guides print differently of the family's block lives here: the year that moves in the final
// page block when the company prints its data block, and the page block printed by the closing pass.

#include "printing/certificates/U_CertificadoFamiliaA.h"

namespace kelda::guia_familia_a {

// The final page block of an edible guide for a company that prints its data block (IMPRIME_DADOS_CERTIFICADO
// is 1): the year moves two columns left.
bool AnoFinalDeslocado(const TPaginaFamiliaA& p);
bool AnoNoLugar(const TPaginaFamiliaA& p);
// The page block printed at a page break of the closing pass, or any other.
bool DoFechamento(const TPaginaFamiliaA& p);
bool ForaDoFechamento(const TPaginaFamiliaA& p);

// Item 21: the year where AnoFinalDeslocado puts it; item 20 then gives way to it.
inline constexpr int kItemAnoFinal = 21;

} // namespace kelda::guia_familia_a
