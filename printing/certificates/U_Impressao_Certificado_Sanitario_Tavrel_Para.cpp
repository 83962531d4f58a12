#include "printing/certificates/U_Impressao_Certificado_Sanitario_Tavrel_Para.h"

#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_CertificadoFamiliaM.h"
#include "printing/certificates/U_RotinasInspecao.h"

namespace kelda {

namespace {

namespace certificado_tavrel_para {

using namespace familia_m;

// This layout prints on RDprint2, so its default font size is set to S17cpp here.
void PreparaTavrelPara(TF_CertificadoInspecao& F) {
  F.RDprint2->FonteTamanhoPadrao = TFonteTamanho::S17cpp;
}

// The page break right before the third observation line names the plant as the shipper.
std::string EmbarcadorPara(const TPaginaM& p) {
  // With CheckBox2 checked, the shipper edit wins on every page, even on the break before the
  // third observation line.
  if (p.F.CheckBox2->Checked())
    return p.F.edtEmbarcador->Text();
  // At that break the shipper is the company's SIF_EMPRESA, then " - ", then NOME_EMPRESA from
  // Q_Empresa; SIF 123 gives "123 - " followed by the name.
  if (p.QuebraAntesObservacao3)
    return Coluna(p.F, "SIF_EMPRESA") + " - " + p.F.Q_Empresa->FieldByName("NOME_EMPRESA")->AsString();
  // Every other page keeps the shipper that family M already placed in the page.
  return p.Embarcador;
}
std::string AnoPara(const TPaginaM& p) {
  // The "YYYY" format gives all four digits of the page's issue year.
  return FormatDateTime("YYYY", p.Emissao);
}

// The weight and quantity columns, 66 and 85, line up with the footer's page weight and page
// quantity below them.
constexpr TDiferencaM ItemPara[] = {
    {.Item = 1, .Coluna = 4}, {.Item = 2, .Coluna = 66}, {.Item = 3, .Coluna = 85}, {.Item = 4, .Coluna = 108}};

constexpr TDiferencaM RodapePara[] = {
    {.Item = 1, .Linha = 30, .Coluna = 23},                          // invoices
    {.Item = 2, .Linha = 30, .Coluna = 53},                          // series
    {.Item = 3, .Linha = 30, .Coluna = 66, .Sempre = true},          // page weight, on every page
    {.Item = 4, .Linha = 30, .Coluna = 85, .Sempre = true},          // page quantity, on every page
    {.Item = 5, .Linha = 32, .Coluna = 88},                          // sender
    {.Item = 6, .Linha = 33, .Coluna = 88},                          // consignee
    {.Item = 7, .Remove = true},                                     // no brand and plant
    {.Item = 8, .Linha = 34, .Coluna = 36},                          // establishment of origin
    {.Item = 9, .Linha = 34, .Coluna = 88, .Valor = EmbarcadorPara}, // shipper
    {.Item = 10, .Linha = 35, .Coluna = 50},                         // vehicle plate
    {.Item = 11, .Linha = 35, .Coluna = 88},                         // destination
    {.Item = 12, .Linha = 36, .Coluna = 35},                         // seal time
    {.Item = 13, .Linha = 36, .Coluna = 88},                         // seal number
    {.Item = 14, .Remove = true},                                    // no copies
    {.Item = 15, .Remove = true},                                    // no place of shipment
    {.Item = 16, .Linha = 40, .Coluna = 75},                         // day
    {.Item = 17, .Linha = 40, .Coluna = 98},                         // month
    {.Item = 18, .Linha = 40, .Coluna = 125, .Valor = AnoPara},      // year, four digits
};

// Shares DocumentoTavrel with the plain Tavrel layout but prints on RDprint2, with the CONTINUA
// column at 122 and the asterisks at column 4.
constexpr TLayoutFamiliaM Layout{
    .Relatorio = &TF_CertificadoInspecao::RDprint2,
    .Prepara = PreparaTavrelPara,
    .Primeira = 15,
    .Linhas = 14,
    .Item = ItemPara,
    .Rodape = RodapePara,
    .ColunaContinua = 122,
    .ColunaAsteriscos = 4,
    .FechaPelasLinhasDoMemo = false,
    .Corte = TCorteObservacao::Fixa,
    .LinhasObservacao = 3,
    .ColunaObservacao = 4,
    .GrausAposTerceiraLinha = true,
    .Documento = DocumentoTavrel,
};

} // namespace certificado_tavrel_para

} // namespace

void ImprimeCertificadoSanitarioTavrelPara(TF_CertificadoInspecao& Form) {
  familia_m::ImprimeFamiliaM(Form, certificado_tavrel_para::Layout);
}

} // namespace kelda
