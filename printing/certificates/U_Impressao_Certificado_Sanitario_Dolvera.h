#pragma once
// The sanitary certificate of the Dolvera plant: the Quelmar certificate's pages printed four columns
// further right, its place-and-date line moved and dated by the company's print parameters, a fixed shipper
// for some companies' orders of other products, and the user's observation taken as typed.

namespace kelda {

class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioDolvera(TF_CertificadoInspecao& Form);

} // namespace kelda
