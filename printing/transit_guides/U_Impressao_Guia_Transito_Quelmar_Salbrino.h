#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the transit guide of the form's report rows on RDprint1 and marks the production batches of every
// printed order and product. Ends with the silent abort, after telling the user, when the first order has no
// invoiced product.
void ImprimeGuiaTransitoQuelmarSalbrino(TF_CertificadoInspecao& Form);

} // namespace kelda
