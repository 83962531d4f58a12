#pragma once
// The sanitary certificate of the Quelmar plant at Vaduna: the Quelmar certificate's edible page, for
// edible and other products alike, dated today when no date is typed, its batch marking tagged twice.

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioQuelmarVaduna(TF_CertificadoInspecao& Form);

} // namespace kelda
