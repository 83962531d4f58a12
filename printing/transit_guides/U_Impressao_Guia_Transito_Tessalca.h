#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the transit guide of the form's report rows on RDprint2 (set to 68 lines at eight lines per inch
// and 17 characters per inch), its observation the lines of Memo1 with the first order's certificate
// observation after them. Memo1 is left with its text of before the call, trimmed, also when the print
// fails. Writes nothing to the database.
void ImprimeGuiaTransitoTessalca(TF_CertificadoInspecao& Form);

} // namespace kelda
