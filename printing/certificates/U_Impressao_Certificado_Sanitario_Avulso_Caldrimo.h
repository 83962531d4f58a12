#pragma once

namespace kelda {

class TF_CertificadoInspecaoAvulsa;

// The standalone certificate of the Caldrimo plant: the items the user typed (Q_Certificado_Avulsa) and the
// data of the form's edits, on the form's RDprint1. Writes nothing to the database.
void ImprimeCertificadoSanitarioAvulsoCaldrimo(TF_CertificadoInspecaoAvulsa& Form);

} // namespace kelda
