#pragma once
// The sanitary certificate of the Ostravel plant: the Zembrato certificate on eleven item lines from line
// 12, with observation lines of 130 characters and the consignee cut to 34.

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioOstravel(TF_CertificadoInspecao& Form);

} // namespace kelda
