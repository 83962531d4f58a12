#include "printing/transit_guides/U_ImpressaoGuiaTransitoTernilNorvada.h"

#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoBlocoPequeno.h"

namespace kelda {

namespace {

namespace guia_ternil_norvada {

using namespace guia_transito;

constexpr TEntradaGuia LinhaItem[] = {
    {.Coluna = 2, .Valor = Descricao},
    {.Coluna = 68, .Valor = PesoItem},
    {.Coluna = 92, .Valor = QuantidadeItem},
    {.Coluna = 108, .Valor = NaturezaVolume},
};

// --- the page block's values; the columns below are the layout's, its offset of -5 applied --------------

// Under billing method C the establishment stays empty unless the transfer edit gives it.
std::string OrigemNorvada(const TGuia& g) {
  // g.MetodoC is set by the block just before its table prints, so it reflects the method at that
  // block. With CheckBox2 ticked, Origem prints under either method.
  return g.MetodoC && !g.F.CheckBox2->Checked() ? std::string() : Origem(g);
}

template <int Parte> std::string Observacao(const TGuia& g) {
  return ParteObservacaoCertificado(Coluna(g.F, "OBSERVACAO_CERTIFICADO"), Parte);
}

// Q_SIF read afresh, each number 5 columns after the one before; the block's own columns stay as they were.
void ListaSIF(const TGuia& g, const TEntradaGuia& e, int deslocamento) {
  TQuery& sif = *g.F.Q_SIF;
  sif.Close();
  sif.Open();
  int coluna = e.Coluna + deslocamento;
  for (sif.First(); !sif.Eof(); sif.Next(), coluna += 5)
    g.R.PrintTextStyled(e.Linha, coluna, e.Prefixo + sif.FieldByName("SIF")->AsString(), rdstyle::Comp17);
}

constexpr TEntradaGuia Bloco[] = {
    {.Linha = 24, .Coluna = 20, .Valor = NotasEdit},
    {.Linha = 24, .Coluna = 50, .Valor = Serie},
    {.Linha = 24, .Coluna = 68, .Valor = PesoPagina},
    {.Linha = 24, .Coluna = 91, .Valor = QuantidadePagina<9>},
    {.Linha = 24, .Coluna = 107, .Valor = Graus},
    {.Linha = 26, .Coluna = 21, .Valor = PontoEmbarque},
    {.Linha = 26, .Coluna = 84, .Valor = Remetente},
    {.Linha = 27, .Coluna = 20, .Valor = MarcaTransf},
    {.Linha = 27, .Coluna = 85, .Valor = ConsignatarioGuia},
    {.Linha = 28, .Coluna = 22, .Valor = OrigemNorvada},
    {.Linha = 28, .Coluna = 28, .Texto = "S.I.F.", .Quando = SoMetodoC},
    {.Linha = 28, .Coluna = 33, .Acao = ListaSIF, .Quando = SoMetodoC, .Prefixo = " "},
    {.Linha = 28, .Coluna = 47, .Acao = ListaSIF, .Quando = SoMetodoComum, .Prefixo = ","},
    {.Linha = 28, .Coluna = 84, .Valor = Embarcador},
    {.Linha = 29, .Coluna = 20, .Valor = MeioTransporte},
    {.Linha = 29, .Coluna = 79, .Valor = DestinoGuia},
    {.Linha = 30, .Coluna = 83, .Valor = NumeroLacre},
    {.Linha = 30, .Coluna = 31, .Valor = HoraLacre},
    {.Linha = 31, .Coluna = 55, .Valor = Vias, .Quando = SoMetodoC},
    {.Linha = 31, .Coluna = 59, .Valor = Vias, .Quando = SoMetodoComum},
    {.Linha = 32, .Coluna = 10, .Valor = Observacao<1>, .Quando = SoMetodoC},
    {.Linha = 33, .Coluna = 10, .Valor = Observacao<2>, .Quando = SoMetodoC},
    {.Linha = 34, .Coluna = 20, .Valor = CidadeAlinhada, .Estilo = rdstyle::Normal, .Quando = SoMetodoC},
    {.Linha = 34, .Coluna = 70, .Valor = Dia, .Estilo = rdstyle::Normal, .Quando = SoMetodoC},
    {.Linha = 34, .Coluna = 90, .Valor = Mes, .Estilo = rdstyle::Normal, .Quando = SoMetodoC},
    {.Linha = 34, .Coluna = 115, .Valor = AnoCurto, .Estilo = rdstyle::Normal, .Quando = SoMetodoC},
    {.Linha = 35, .Coluna = 40, .Valor = CidadeAlinhada, .Estilo = rdstyle::Normal, .Quando = SoMetodoComum},
    {.Linha = 35, .Coluna = 81, .Valor = Dia, .Estilo = rdstyle::Normal, .Quando = SoMetodoComum},
    {.Linha = 35, .Coluna = 91, .Valor = Mes, .Estilo = rdstyle::Normal, .Quando = SoMetodoComum},
    {.Linha = 36, .Coluna = 120, .Valor = Ano, .Estilo = rdstyle::Normal, .Quando = SoMetodoComum},
};

// Under billing method C the block prints the form's running totals, and they become the page's.
void ImprimeDadosGuiaTernilNorvada(TGuia& g) {
  g.MetodoC = MetodoFaturamentoC();
  // g.MetodoC is set first because OrigemNorvada reads it during the table. Without method C, the
  // totals stay as the printer accumulated them.
  if (g.MetodoC) {
    g.Quantidade = g.F.QuantidadeAcumulada;
    g.Peso = g.F.PesoAcumulado;
  }
  ImprimeTabela(g.R, g, Bloco);
}

int LinhaBloco(const TGuia& /*g*/) {
  // g is ignored because the line-24 entries have no condition, so the block starts there under
  // either method.
  return PrimeiraLinha<TGuia>(Bloco);
}

constexpr TLayoutBlocoPequeno Layout{
    .Corpo = {.Primeira = 11, .Linhas = 12},
    .LimiteFecho = 12,
    .LinhaItem = LinhaItem,
    .ColunaFecho = 2,
    .Asteriscos = 76,
    .Consignatario = TConsignatarioBloco::Edit,
    .DadosGuia = true,
    .Bloco = ImprimeDadosGuiaTernilNorvada,
    .LinhaBloco = LinhaBloco,
};

} // namespace guia_ternil_norvada

} // namespace

void ImprimeGuiaTransitoTernilNorvada(TF_CertificadoInspecao& Form) {
  guia_transito::ImprimeGuiaBlocoPequeno(Form, guia_ternil_norvada::Layout);
}

} // namespace kelda
