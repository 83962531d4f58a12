#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the transit guide of the form's report rows on RDprint1, dated today, and marks the production
// batches of every order of the print. Ends with the silent abort, after telling the user, when the print's
// orders have no invoiced product.
void ImprimeGuiaTransitoTivrano(TF_CertificadoInspecao& Form);

} // namespace kelda
