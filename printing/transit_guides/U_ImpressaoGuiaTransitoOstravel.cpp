#include "printing/transit_guides/U_ImpressaoGuiaTransitoOstravel.h"

#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoQuadro.h"

namespace kelda {

namespace {

namespace guia_ostravel {

using namespace guia_transito;

// Marcado and Desmarcado are complements, so exactly one of the two brand entries prints, at
// column 30 or column 34.
bool Marcado(const TGuia& g) {
  return g.F.CheckBox2->Checked();
}
bool Desmarcado(const TGuia& g) {
  return !Marcado(g);
}
std::string MarcaEdit(const TGuia& g) {
  return g.F.edtMarca->Text();
}
std::string MarcaRelatorio(const TGuia& g) {
  return Coluna(g.F, "MARCA");
}
// The consignee edit's first 34 characters.
std::string Consignatario34(const TGuia& g) {
  const std::string texto = g.F.edit_consignatario->Text();
  // The DiversosOu fallback is not cut; a 40-character edit keeps only its first 34 characters.
  return texto.empty() ? DiversosOu(g, g.Consignatario) : Copy(texto, 1, 34);
}

// Lines count from the line the page ended on; the block leaves it there.
constexpr TEntradaGuia Bloco[] = {
    {.Linha = 0, .Coluna = 33, .Valor = NotasEdit},
    {.Linha = 0, .Coluna = 64, .Valor = Serie},
    {.Linha = 0, .Coluna = 75, .Valor = PesoPagina},
    {.Linha = 0, .Coluna = 95, .Valor = QuantidadePaginaTresDecimais},
    {.Linha = 0, .Coluna = 119, .Valor = Graus},
    {.Linha = 1, .Coluna = 36, .Valor = PontoEmbarque},
    {.Linha = 1, .Coluna = 100, .Valor = Remetente},
    {.Linha = 2, .Coluna = 30, .Valor = MarcaEdit, .Quando = Marcado},
    {.Linha = 2, .Coluna = 34, .Valor = MarcaRelatorio, .Quando = Desmarcado},
    {.Linha = 2, .Coluna = 104, .Valor = Consignatario34},
    {.Linha = 3, .Coluna = 44, .Valor = Origem},
    {.Linha = 3, .Coluna = 102, .Valor = Embarcador},
    {.Linha = 4, .Coluna = 36, .Valor = RodoviarioPlaca},
    {.Linha = 4, .Coluna = 97, .Valor = DestinoGuia},
    {.Linha = 5, .Coluna = 45, .Valor = HoraLacre},
    {.Linha = 5, .Coluna = 101, .Valor = NumeroLacre},
    {.Linha = 6, .Coluna = 87, .Valor = Vias},
    {.Linha = 9, .Coluna = 38, .Valor = CidadeVirgula, .Estilo = rdstyle::Normal},
    {.Linha = 9, .Coluna = 84, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 9, .Coluna = 95, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 9, .Coluna = 132, .Valor = AnoCurto, .Estilo = rdstyle::Normal},
};

// One block for both page kinds.
void ImprimeDadosGuiaOstravel(TGuia& g) {
  ImprimeTabela(g.R, g, Bloco, 0, g.Linha);
}

// Item weight and quantity at columns 75 and 95 sit above the block's page totals in the same
// columns.
constexpr TEntradaGuia LinhaItem[] = {
    {.Coluna = 13, .Valor = Descricao},
    {.Coluna = 75, .Valor = PesoItem},
    {.Coluna = 95, .Valor = QuantidadeItem},
    {.Coluna = 119, .Valor = NaturezaVolume},
};

// The reserve, validity, observation source and continuation column are left at their defaults.
constexpr TLayoutQuadro Layout{
    .Corpo = {.Primeira = 12, .Linhas = 12},
    .LinhaItem = LinhaItem,
    .Largura = 125,
    .ColunaPeca = 13,
    .Bloco = ImprimeDadosGuiaOstravel,
};

} // namespace guia_ostravel

} // namespace

void ImprimeGuiaTransitoOstravel(TF_CertificadoInspecao& Form) {
  guia_transito::ImprimeGuiaQuadro(Form, guia_ostravel::Layout);
}

} // namespace kelda
