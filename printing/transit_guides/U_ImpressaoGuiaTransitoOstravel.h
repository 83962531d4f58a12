#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the Ostravel transit guide on RDprint1: the framed page of twelve body lines from line 12, closed by the
// layout's own block; the batches of the orders under key 0 are marked first.
void ImprimeGuiaTransitoOstravel(TF_CertificadoInspecao& Form);

} // namespace kelda
