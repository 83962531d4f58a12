#include "printing/certificates/U_Impressao_Certificado_Sanitario_Tavrel.h"

#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_CertificadoFamiliaM.h"

namespace kelda {

namespace {

namespace certificado_tavrel {

using namespace familia_m;

void PreparaTavrel(TF_CertificadoInspecao& F) {
  F.RDprint2->FonteTamanhoPadrao = TFonteTamanho::S17cpp;
}

constexpr TLayoutFamiliaM Layout{
    .Relatorio = &TF_CertificadoInspecao::RDprint1,
    .Prepara = PreparaTavrel,
    .Primeira = 15,
    .Linhas = 10,
    .Documento = DocumentoTavrel,
};

} // namespace certificado_tavrel

} // namespace

void ImprimeCertificadoSanitarioTavrel(TF_CertificadoInspecao& Form) {
  familia_m::ImprimeFamiliaM(Form, certificado_tavrel::Layout);
}

} // namespace kelda
