#include "printing/transit_guides/U_Impressao_Guia_Transito_Tavrel_Para.h"

#include "printing/transit_guides/U_GuiaTransitoCoordenadas.h"
#include "printing/transit_guides/U_GuiaTransitoTavrel.h"

namespace kelda {

namespace {

namespace guia_tavrel_para {

using namespace guia_transito;

// The footer of a page that broke inside the observation lines has the invoices and the series elsewhere.
bool NaObservacao(const TGuia& g) {
  return g.NaObservacao;
}
bool ForaDaObservacao(const TGuia& g) {
  // Complement of NaObservacao, so each footer prints the invoices at column 23 or 27 and the
  // series at column 53 or 50, never both.
  return !g.NaObservacao;
}

constexpr TEntradaGuia LinhaItem[] = {
    {.Coluna = 4, .Valor = Descricao},
    {.Coluna = 66, .Valor = PesoItem},
    {.Coluna = 85, .Valor = QuantidadeItem},
    {.Coluna = 108, .Valor = NaturezaVolume},
};

constexpr TEntradaGuia Rodape[] = {
    {.Linha = 30, .Coluna = 23, .Valor = Notas, .Quando = ForaDaObservacao},
    {.Linha = 30, .Coluna = 27, .Valor = Notas, .Quando = NaObservacao},
    {.Linha = 30, .Coluna = 53, .Valor = Serie, .Quando = ForaDaObservacao},
    {.Linha = 30, .Coluna = 50, .Valor = Serie, .Quando = NaObservacao},
    {.Linha = 30, .Coluna = 66, .Valor = PesoPagina},
    {.Linha = 30, .Coluna = 85, .Valor = QuantidadePagina<10>},
    {.Linha = 30, .Coluna = 108, .Valor = Temperatura},
    {.Linha = 32, .Coluna = 88, .Valor = RemetenteSIF},
    {.Linha = 33, .Coluna = 88, .Valor = ConsignatarioDiversos},
    {.Linha = 34, .Coluna = 90, .Valor = EmbarcadorSIF},
    {.Linha = 35, .Coluna = 50, .Valor = Placa},
    {.Linha = 35, .Coluna = 88, .Valor = DestinoDiversos},
    {.Linha = 36, .Coluna = 35, .Valor = HoraLacre},
    {.Linha = 36, .Coluna = 88, .Valor = LacreSIF},
    {.Linha = 40, .Coluna = 75, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 40, .Coluna = 98, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 40, .Coluna = 125, .Valor = Ano, .Estilo = rdstyle::Normal},
};

constexpr TLayoutCoordenadas Layout{
    .Corpo = {.Primeira = 15, .Linhas = 14},
    .LinhaItem = LinhaItem,
    .ColunaFecho = 4,
    .ColunaObs = 4,
    .ColunaTexto = 10,
    .EstiloObs = rdstyle::Normal,
    .MemoAparado = true,
    .Rodape = Rodape,
};

} // namespace guia_tavrel_para

} // namespace

void ImprimeGuiaTransitoTavrelPara(TF_CertificadoInspecao& Form) {
  guia_transito::ImprimeGuiaCoordenadas(Form, guia_tavrel_para::Layout);
}

} // namespace kelda
