#pragma once
// The sanitary certificate of the Brenhaus plant: family S on 22 item lines from line 15, optional validity
// lines under the items, and its block at fixed lines.

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioBrenhaus(TF_CertificadoInspecao& Form);

} // namespace kelda
