#include "printing/transit_guides/U_Impressao_Guia_Transito_Tavrel.h"

#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoCoordenadas.h"
#include "printing/transit_guides/U_GuiaTransitoTavrel.h"

namespace kelda {

namespace {

namespace guia_tavrel {

using namespace guia_transito;

std::string Marca(const TGuia& g) {
  // Transferencia receives the brand edit and a fallback built from the row, the trade name
  // followed by " - S.I.F.: " and the SIF number, and decides which of the two prints.
  return Transferencia(g, *g.F.edtMarca, Coluna(g.F, "NOME_FANTASIA") + " - S.I.F.: " + Coluna(g.F, "SIF_EMPRESA"));
}
std::string Origem(const TGuia& g) {
  return Transferencia(g, *g.F.edtEstabelecimentoOrigem, Coluna(g.F, "ESTABELECIMENTO_ORIGEM"));
}
// The place of loading, cut to 21 characters.
std::string PontoEmbarque21(const TGuia& g) {
  return Copy(PontoEmbarque(g), 1, 21);
}

constexpr TEntradaGuia Rodape[] = {
    {.Linha = 25, .Coluna = 22, .Valor = Notas},
    {.Linha = 25, .Coluna = 52, .Valor = Serie},
    {.Linha = 25, .Coluna = 70, .Valor = PesoPagina},
    {.Linha = 25, .Coluna = 90, .Valor = QuantidadePagina<9>},
    {.Linha = 25, .Coluna = 110, .Valor = Temperatura},
    {.Linha = 27, .Coluna = 90, .Valor = RemetenteSIF},
    {.Linha = 28, .Coluna = 25, .Valor = Marca},
    {.Linha = 28, .Coluna = 90, .Valor = ConsignatarioDiversos},
    {.Linha = 29, .Coluna = 35, .Valor = Origem},
    {.Linha = 29, .Coluna = 90, .Valor = EmbarcadorSIF},
    {.Linha = 30, .Coluna = 50, .Valor = Placa},
    {.Linha = 30, .Coluna = 90, .Valor = DestinoDiversos},
    {.Linha = 31, .Coluna = 35, .Valor = HoraLacre},
    {.Linha = 31, .Coluna = 90, .Valor = LacreSIF},
    {.Linha = 35, .Coluna = 54, .Valor = PontoEmbarque21, .Estilo = rdstyle::Normal},
    {.Linha = 35, .Coluna = 91, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 35, .Coluna = 103, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 35, .Coluna = 132, .Valor = AnoCurto, .Estilo = rdstyle::Normal},
};

constexpr TLayoutCoordenadas Layout{
    .Corpo = {.Primeira = 15, .Linhas = 10},
    .LinhaItem = LinhaItemTavrel,
    .Rodape = Rodape,
};

} // namespace guia_tavrel

} // namespace

void ImprimeGuiaTransitoTavrel(TF_CertificadoInspecao& Form) {
  guia_transito::ImprimeGuiaCoordenadas(Form, guia_tavrel::Layout);
}

} // namespace kelda
