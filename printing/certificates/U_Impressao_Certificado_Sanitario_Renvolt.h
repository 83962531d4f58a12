#pragma once
// The sanitary certificate of the Renvolt plant: family S item lines, a separator and up to three
// observation lines, with every page's data block printed by the host form's common certificate block.

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioRenvolt(TF_CertificadoInspecao& Form);

} // namespace kelda
