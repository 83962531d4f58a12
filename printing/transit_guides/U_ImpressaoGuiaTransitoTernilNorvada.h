#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the Ternil Norvada transit guide on RDprint1: the Ternil body with the layout's own page block on lines 24 to
// 36; the batches of the orders under key 0 are marked first.
void ImprimeGuiaTransitoTernilNorvada(TF_CertificadoInspecao& Form);

} // namespace kelda
