#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the Lumbeto transit guide on RDprint2 at 17 cpi: ten items a page from line 14, the footer on every page,
// dated with the company's billing date. Memo1 gets its text back on every exit.
void ImprimeGuiaTransitoLumbeto(TF_CertificadoInspecao& Form);

} // namespace kelda
