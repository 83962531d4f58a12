#pragma once
// The sanitary certificate of the Zembrato plant: family S on ten item lines from line 14, its block below
// them on every page.

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioZembrato(TF_CertificadoInspecao& Form);

} // namespace kelda
