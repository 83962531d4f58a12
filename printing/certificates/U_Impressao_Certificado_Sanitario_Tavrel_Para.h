#pragma once

namespace kelda {

class TF_CertificadoInspecao;

// Prints the certificate of every row of the form's report query on the plant's preprinted form; writes
// nothing to the database.
void ImprimeCertificadoSanitarioTavrelPara(TF_CertificadoInspecao& Form);

} // namespace kelda
