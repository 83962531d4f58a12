#include "printing/transit_guides/U_Impressao_Guia_Transito_Lumbeto.h"

#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoCoordenadas.h"
#include "printing/transit_guides/U_GuiaTransitoTavrel.h"

namespace kelda {

namespace {

namespace guia_lumbeto {

using namespace guia_transito;

// The plant's S.I.F. registration, printed after its firm text when no transfer brand is given.
constexpr const char* kFirmaLumbeto = "LUMBETO - S.I.F.: 1847";

// A transfer edit replaces the footer's value only when CheckBox2 is ticked and it holds text.
std::string SeTransferido(const TGuia& g, const TEdit& edit, const std::string& valor) {
  const std::string texto = edit.Text();
  return g.F.CheckBox2->Checked() && !texto.empty() ? texto : valor;
}
std::string PontoEmbarque21(const TGuia& g) {
  // The chosen text, typed or from the column, is cut to its first 21 characters.
  return Copy(SeTransferido(g, *g.F.edtPontoEmbarque, Coluna(g.F, "PONTO_EMBARQUE")), 1, 21);
}
std::string RemetenteLinha(const TGuia& g) {
  return SeTransferido(g, *g.F.edtRemetente, Coluna(g.F, "REMETENTE"));
}
std::string Marca(const TGuia& g) {
  // Without a typed transfer brand, the plant's firm text prints.
  return SeTransferido(g, *g.F.edtMarca, kFirmaLumbeto);
}
std::string Origem(const TGuia& g) {
  return SeTransferido(g, *g.F.edtEstabelecimentoOrigem, Coluna(g.F, "ESTABELECIMENTO_ORIGEM"));
}
std::string EmbarcadorLinha(const TGuia& g) {
  return SeTransferido(g, *g.F.edtEmbarcador, Coluna(g.F, "EMBARCADOR"));
}
// The copies edit as typed, with no number formatting.
std::string ViasDigitadas(const TGuia& g) {
  return g.F.edVias->Text();
}
std::string CidadeEmpresa(const TGuia& g) {
  // The company's city from Q_Empresa, passed through AlinhaDireita with 30.
  return AlinhaDireita(g.F.Q_Empresa->FieldByName("CIDADE")->AsString(), 30);
}

constexpr TEntradaGuia Rodape[] = {
    {.Linha = 24, .Coluna = 25, .Valor = Notas},
    {.Linha = 24, .Coluna = 52, .Valor = Serie},
    {.Linha = 24, .Coluna = 70, .Valor = PesoPagina},
    {.Linha = 24, .Coluna = 90, .Valor = QuantidadePagina<9>},
    {.Linha = 24, .Coluna = 110, .Valor = Temperatura},
    {.Linha = 27, .Coluna = 31, .Valor = PontoEmbarque21},
    {.Linha = 27, .Coluna = 90, .Valor = RemetenteLinha},
    {.Linha = 28, .Coluna = 25, .Valor = Marca},
    {.Linha = 28, .Coluna = 90, .Valor = ConsignatarioDiversos},
    {.Linha = 29, .Coluna = 35, .Valor = Origem},
    {.Linha = 29, .Coluna = 90, .Valor = EmbarcadorLinha},
    {.Linha = 30, .Coluna = 50, .Valor = Placa},
    {.Linha = 30, .Coluna = 90, .Valor = DestinoDiversos},
    {.Linha = 31, .Coluna = 39, .Valor = HoraLacre},
    {.Linha = 31, .Coluna = 90, .Valor = LacreSIF},
    {.Linha = 32, .Coluna = 80, .Valor = ViasDigitadas},
    {.Linha = 35, .Coluna = 33, .Valor = CidadeEmpresa, .Estilo = rdstyle::Normal},
    {.Linha = 35, .Coluna = 88, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 35, .Coluna = 99, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 35, .Coluna = 126, .Valor = AnoCurto, .Estilo = rdstyle::Normal},
};

// Faturamento picks the billing data that the shared printer dates the guide with.
constexpr TLayoutCoordenadas Layout{
    .Corpo = {.Primeira = 14, .Linhas = 10},
    .LinhaItem = LinhaItemTavrel,
    .Justifica = false,
    .Dados = TDadosCoordenadas::Faturamento,
    .Rodape = Rodape,
};

} // namespace guia_lumbeto

} // namespace

void ImprimeGuiaTransitoLumbeto(TF_CertificadoInspecao& Form) {
  guia_transito::ImprimeGuiaCoordenadas(Form, guia_lumbeto::Layout);
}

} // namespace kelda
