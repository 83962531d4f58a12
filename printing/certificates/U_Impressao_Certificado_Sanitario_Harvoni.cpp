#include "printing/certificates/U_Impressao_Certificado_Sanitario_Harvoni.h"
#include "printing/certificates/U_RotinasInspecao.h"

#include "framework/U_RotinasBanco.h"
#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_CertificadoFamiliaM.h"

namespace kelda {

namespace {

namespace certificado_harvoni {

using namespace familia_m;

constexpr int Texto = 0; // the component's default style, as PrintText prints

// Called as Prepara. It overwrites the component's page size and font on every print, whatever the
// host set.
void PreparaHarvoni(TF_CertificadoInspecao& F) {
  F.RDprint1->TamanhoQteLinhas = 44;
  F.RDprint1->TamanhoQteColunas = 94;
  F.RDprint1->FonteTamanhoPadrao = TFonteTamanho::S10cpp;
}

// The company's billing date; today when the company has none (or the print has no row). The company code
// is bound, and an error of the database reaches the host.
TDateTime DataFaturamento(const TPaginaM& p) {
  // Each call opens a new query that calls the package function through dual.
  auto query =
      NovaConsulta({"SELECT Kelda_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento FROM dual"});
  const TQuery& relatorio = *p.F.Q_Relatorio;
  // An empty report binds a null code, so the function still runs and its answer decides the date.
  query->ParamByName("CODIGO_EMPRESA")
      ->SetValue(relatorio.IsEmpty() ? Variant::Null() : relatorio.FieldByName("CODIGO_EMPRESA")->AsVariant());
  query->Open();
  // No row or a null result falls back to Date().
  if (query->IsEmpty() || query->FieldByName("Data_Faturamento")->IsNull())
    return Date();
  return query->FieldByName("Data_Faturamento")->AsDateTime();
}

void DocumentoHarvoni(TPaginaM& p) {
  const TDateTime digitada = p.F.edit_data_emissao->Date();
  // A date of 0 (none typed) costs a database call for the billing date.
  p.Emissao = digitada > 0 ? digitada : DataFaturamento(p);
  p.Remetente = EditOuColuna(p.F, p.F.edit_remetente, "REMETENTE");
  p.Consignatario = EditOuColuna(p.F, p.F.edit_consignatario, "CONSIGNATARIO");
}

std::string Descricao(const TPaginaM& p) {
  // Fifty characters from column 4 end at column 53, before the weight column at 55.
  return LeftStr(Coluna(p.F, "DESCRICAO"), 50);
}
std::string Peso(const TPaginaM& p) {
  // Ten characters from column 55 end at 64, before the quantity at 66. Likewise seven characters
  // from 66 end at 72, before item 4 at 78.
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("PESO")->AsFloat(), ",0.000", 10, "peso", p.F.Q_Relatorio);
}
std::string Quantidade(const TPaginaM& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("QUANTIDADE")->AsFloat(), ",0.00", 7, "quantidade",
                       p.F.Q_Relatorio);
}

std::string Remetente(const TPaginaM& p) {
  return p.Remetente;
}
std::string Consignatario(const TPaginaM& p) {
  // When Diversos is set, the consignee and the destination both print DIVERSOS in place of the
  // captured values.
  return p.F.Diversos ? "DIVERSOS" : p.Consignatario;
}
std::string PlantaSif(const TPaginaM& p) {
  // A SIF column of "123" prints "HARVONI - SIF 123".
  return "HARVONI - SIF " + Coluna(p.F, "SIF");
}
std::string Empresa(const TPaginaM& p) {
  return p.F.Q_Empresa->FieldByName("NOME_EMPRESA")->AsString();
}
std::string Destino(const TPaginaM& p) {
  return p.F.Diversos ? "DIVERSOS" : Coluna(p.F, "DESTINO");
}
std::string Vias(const TPaginaM& p) {
  return p.F.edVias->Text();
}
std::string PontoEmbarque(const TPaginaM& p) {
  // The place is cut to 21 characters and printed condensed in Comp17 at column 47, on the date
  // line.
  return LeftStr(Coluna(p.F, "PONTO_EMBARQUE"), 21);
}

// Item 4 only moves to column 78 and keeps the family's value. Item 1 keeps the family's style.
constexpr TDiferencaM ItemHarvoni[] = {
    {.Item = 1, .Coluna = 4, .Valor = Descricao},
    {.Item = 2, .Coluna = 55, .Valor = Peso, .Estilo = Texto},
    {.Item = 3, .Coluna = 66, .Valor = Quantidade, .Estilo = Texto},
    {.Item = 4, .Coluna = 78, .Estilo = Texto},
};

constexpr TDiferencaM RodapeHarvoni[] = {
    {.Item = 1, .Linha = 24, .Coluna = 12, .Estilo = Texto},                                    // invoices
    {.Item = 2, .Linha = 24, .Coluna = 45, .Estilo = Texto},                                    // series
    {.Item = 3, .Linha = 24, .Coluna = 75, .Valor = Graus, .Estilo = Texto, .Sempre = true},    // degrees
    {.Item = 4, .Remove = true},                                                                // no totals
    {.Item = 5, .Linha = 26, .Coluna = 18, .Valor = Remetente, .Estilo = Texto},                // sender
    {.Item = 6, .Linha = 26, .Coluna = 56, .Valor = Consignatario, .Estilo = Texto},            // consignee
    {.Item = 7, .Linha = 27, .Coluna = 17, .Valor = PlantaSif, .Estilo = Texto},                // plant and S.I.F.
    {.Item = 8, .Linha = 28, .Coluna = 23, .Texto = "HARVONI", .Estilo = Texto},                // plant
    {.Item = 9, .Linha = 28, .Coluna = 56, .Valor = Empresa, .Estilo = Texto},                  // company
    {.Item = 10, .Linha = 29, .Coluna = 18, .Estilo = Texto},                                   // vehicle plate
    {.Item = 11, .Linha = 29, .Coluna = 53, .Valor = Destino, .Estilo = Texto},                 // destination
    {.Item = 12, .Linha = 30, .Coluna = 24, .Estilo = Texto},                                   // seal time
    {.Item = 13, .Linha = 31, .Coluna = 13, .Estilo = Texto},                                   // seal number
    {.Item = 14, .Linha = 32, .Coluna = 55, .Valor = Vias},                                     // copies, as typed
    {.Item = 15, .Linha = 34, .Coluna = 47, .Valor = PontoEmbarque, .Estilo = rdstyle::Comp17}, // place
    {.Item = 16, .Linha = 34, .Coluna = 66, .Estilo = Texto},                                   // day
    {.Item = 17, .Linha = 34, .Coluna = 71, .Estilo = Texto},                                   // month
    {.Item = 18, .Linha = 34, .Coluna = 89, .Estilo = Texto},                                   // year
};

// 90 asterisks from column 3 end at column 92, inside the 94 columns. The observation gets three
// fixed lines of 86 characters from column 4, which is 258 characters of room.
constexpr TLayoutFamiliaM Layout{
    .Relatorio = &TF_CertificadoInspecao::RDprint1,
    .Prepara = PreparaHarvoni,
    .Primeira = 12,
    .Linhas = 10,
    .Item = ItemHarvoni,
    .Rodape = RodapeHarvoni,
    .ContinuaAbaixo = 1,
    .ColunaContinua = 4,
    .EstiloContinua = Texto,
    .Asteriscos = 90,
    .ColunaAsteriscos = 3,
    .EstiloAsteriscos = Texto,
    .FechaPelasLinhasDoMemo = false,
    .Corte = TCorteObservacao::Fixa,
    .LarguraObservacao = 86,
    .LinhasObservacao = 3,
    .ColunaObservacao = 4,
    .EstiloObservacao = Texto,
    .Temperatura = false,
    .Documento = DocumentoHarvoni,
};

} // namespace certificado_harvoni

} // namespace

void ImprimeCertificadoSanitarioHarvoni(TF_CertificadoInspecao& Form) {
  familia_m::ImprimeFamiliaM(Form, certificado_harvoni::Layout);
}

} // namespace kelda
