#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the Ternil transit guide on RDprint1: twelve items a page from line 11, each page closed by the common page
// block that the company's print parameters choose; the batches of the orders under key 0 are marked first.
void ImprimeGuiaTransitoTernil(TF_CertificadoInspecao& Form);

} // namespace kelda
