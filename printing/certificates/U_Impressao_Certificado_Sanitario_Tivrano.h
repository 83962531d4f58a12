#pragma once
// The sanitary certificate of the Tivrano plant: family S with a geometry for edible products and one for
// the others, and a footer of its own right below the item area.

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioTivrano(TF_CertificadoInspecao& Form);

} // namespace kelda
