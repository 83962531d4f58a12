#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the Renvolt transit guide on RDprint1: nine items a page from line 13, each page closed by the Renvolt or the
// compact common block; the batches of the orders under key 0 are marked first.
void ImprimeGuiaTransitoRenvolt(TF_CertificadoInspecao& Form);

} // namespace kelda
