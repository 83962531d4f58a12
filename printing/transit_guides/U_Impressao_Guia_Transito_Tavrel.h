#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the Tavrel transit guide on RDprint2 at 17 cpi: ten items a page from line 15 and the footer block on every
// page. Writes nothing to the database; Memo1 gets its text back on every exit.
void ImprimeGuiaTransitoTavrel(TF_CertificadoInspecao& Form);

} // namespace kelda
