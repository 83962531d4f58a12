#pragma once
// The sanitary certificate of the Quelmar plant at Salbrino, the reference layout of family A: its page
// block is the one the other layouts of the family give their positions against.

#include "printing/certificates/U_CertificadoFamiliaA.h"

#include <span>

namespace kelda {

class TF_CertificadoInspecao;

// The page block of the edible geometry; the other geometry moves only the company's city.
extern const std::span<const TEntradaFamiliaA> BlocoPaginaQuelmarSalbrino;

void ImprimeCertificadoSanitarioQuelmarSalbrino(TF_CertificadoInspecao& Form);

} // namespace kelda
