#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the transit guide of the form's report rows on RDprint2, its observation eight lines of Memo1's
// text filled with " X", as the memo shows them. Memo1 is the same after the print as before. Writes nothing
// to the database.
void ImprimeGuiaTransitoMirandolNorte(TF_CertificadoInspecao& Form);

} // namespace kelda
