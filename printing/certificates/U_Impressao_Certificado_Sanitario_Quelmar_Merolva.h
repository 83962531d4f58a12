#pragma once
// The sanitary certificate of the Quelmar plant at Merolva: one item area for every kind of products, the
// consignee cut to 36 characters, "XXXXXX" for a seal without time, a two-digit year, and a few right-hand
// columns that move three further right in some of a certificate's page blocks.

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioQuelmarMerolva(TF_CertificadoInspecao& Form);

} // namespace kelda
