#pragma once
// The sanitary certificate of the Quisbel plant: family A on a page of 57 lines of 155 columns that the
// layout sets for its print, the plant as the sender, and the place-and-date line of the edible pages that
// break dated by the company's print parameters.

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioQuisbel(TF_CertificadoInspecao& Form);

} // namespace kelda
