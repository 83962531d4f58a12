#pragma once
// The sanitary certificate of the Quelmar plant at Salbrino, the reference layout of family A: its page
// block is the family's base block (BlocoFamiliaA).

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioQuelmarSalbrino(TF_CertificadoInspecao& Form);

} // namespace kelda
