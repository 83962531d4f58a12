/*
 * Sets up the framed-page printer for the Brenhaus guide: item columns, a page block at fixed
 * lines, and a layout with a validity line under each item and the observation from Memo1 alone,
 * in pieces of 150 columns from column 7.
 */
#include "printing/transit_guides/U_ImpressaoGuiaTransitoBrenhaus.h"

#include "framework/U_RotinasTexto.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoQuadro.h"

namespace kelda {

namespace {

namespace guia_brenhaus {

using namespace guia_transito;

// Under billing method C only the transfer edit fills the establishment's place.
std::string OrigemBrenhaus(const TGuia& g) {
  // With CheckBox2 ticked, Origem prints even under method C, and MetodoFaturamentoC is asked only
  // when the box is unticked.
  if (!g.F.CheckBox2->Checked() && MetodoFaturamentoC())
    return {};
  return Origem(g);
}

// Fixed lines; the columns are the layout's, its offset of -5 applied.
constexpr TEntradaGuia Bloco[] = {
    {.Linha = 38, .Coluna = 20, .Valor = NotasEdit},
    {.Linha = 38, .Coluna = 78, .Valor = Serie},
    {.Linha = 38, .Coluna = 93, .Valor = PesoPagina},
    {.Linha = 38, .Coluna = 130, .Valor = Graus},
    {.Linha = 41, .Coluna = 29, .Valor = PontoEmbarque},
    {.Linha = 41, .Coluna = 96, .Valor = Remetente},
    {.Linha = 42, .Coluna = 28, .Valor = MarcaTransf},
    {.Linha = 42, .Coluna = 98, .Valor = ConsignatarioGuia},
    {.Linha = 43, .Coluna = 35, .Valor = OrigemBrenhaus},
    {.Linha = 43, .Coluna = 95, .Valor = Embarcador},
    {.Linha = 44, .Coluna = 28, .Valor = MeioTransporte},
    {.Linha = 44, .Coluna = 93, .Valor = DestinoGuia},
    {.Linha = 45, .Coluna = 43, .Valor = HoraLacre},
    {.Linha = 46, .Coluna = 25, .Valor = NumeroLacre},
    {.Linha = 47, .Coluna = 94, .Valor = Vias},
    {.Linha = 51, .Coluna = 67, .Valor = CidadeAlinhada, .Estilo = rdstyle::Normal},
    {.Linha = 51, .Coluna = 115, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 51, .Coluna = 124, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 51, .Coluna = 152, .Valor = Ano, .Estilo = rdstyle::Normal},
};

void ImprimeDadosGuiaBrenhaus(TGuia& g) {
  ImprimeTabela(g.R, g, Bloco);
}

// Item weight at 93 and nature at 130 share columns with the block's page weight and degrees.
constexpr TEntradaGuia LinhaItem[] = {
    {.Coluna = 7, .Valor = Descricao},
    {.Coluna = 93, .Valor = PesoItem},
    {.Coluna = 113, .Valor = QuantidadeItem},
    {.Coluna = 130, .Valor = NaturezaVolume},
};

// Twenty-two body lines from line 15; an item keeps the line below it free for its validity.
constexpr TLayoutQuadro Layout{
    .Corpo = {.Primeira = 15, .Linhas = 22},
    .ReservaItem = 1,
    .LinhaItem = LinhaItem,
    .Observacao = TObservacaoQuadro::SoMemo,
    .Largura = 150,
    .ColunaPeca = 7,
    .ColunaContinua = 135,
    .Validade = true,
    .Bloco = ImprimeDadosGuiaBrenhaus,
};

} // namespace guia_brenhaus

} // namespace

void ImprimeGuiaTransitoBrenhaus(TF_CertificadoInspecao& Form) {
  guia_transito::ImprimeGuiaQuadro(Form, guia_brenhaus::Layout);
}

} // namespace kelda
