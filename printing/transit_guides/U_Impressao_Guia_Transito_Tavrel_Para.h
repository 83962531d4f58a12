#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the second Tavrel transit guide on RDprint2 at 17 cpi: fourteen items a page from line 15 and the shorter
// footer on every page. Writes nothing to the database; Memo1 gets its text back, trimmed, on every exit.
void ImprimeGuiaTransitoTavrelPara(TF_CertificadoInspecao& Form);

} // namespace kelda
