#pragma once
// The sanitary certificate of the Quelmar plant: family A with an item area and a page footer of its own
// for each geometry (edible products or not).

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioQuelmar(TF_CertificadoInspecao& Form);

} // namespace kelda
