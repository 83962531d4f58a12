#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the Vaduna transit guide on RDprint1: twelve body lines a page from line 15, each page closed by the seal-time
// common block; the order's certificate observation joins the memo while printing. The batches of the orders under key
// 0 are marked first.
void ImprimeGuiaTransitoVaduna(TF_CertificadoInspecao& Form);

} // namespace kelda
