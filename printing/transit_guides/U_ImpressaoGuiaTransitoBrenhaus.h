#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the Brenhaus transit guide on RDprint1: the framed page from line 15 with an optional validity line under each
// item, closed by the layout's own block at lines 38 to 51; the batches of the orders under key 0 are marked first.
void ImprimeGuiaTransitoBrenhaus(TF_CertificadoInspecao& Form);

} // namespace kelda
