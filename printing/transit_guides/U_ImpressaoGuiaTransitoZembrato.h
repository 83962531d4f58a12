#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the Zembrato transit guide on RDprint1, on the short or the long page (PaginaLonga): every page's body filled
// with items, observation pieces and asterisk rows, closed by the layout's own block; the batches of the orders under
// key 0 are marked first.
void ImprimeGuiaTransitoZembrato(TF_CertificadoInspecao& Form);

} // namespace kelda
