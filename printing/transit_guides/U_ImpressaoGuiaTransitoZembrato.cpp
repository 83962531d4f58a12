#include "printing/transit_guides/U_ImpressaoGuiaTransitoZembrato.h"

#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoQuadro.h"

namespace kelda {

namespace {

namespace guia_zembrato {

using namespace guia_transito;

// The short block prints the row's shipper in the shipper's place and the print's after "RODOVIARIO".
std::string EmbarcadorLinha(const TGuia& g) {
  return Transferencia(g, *g.F.edtEmbarcador, Coluna(g.F, "EMBARCADOR"));
}
std::string EmbarcadorGuia(const TGuia& g) {
  return g.Embarcador;
}

// Lines count from the line the page ended on.
constexpr TEntradaGuia BlocoCurto[] = {
    {.Linha = 1, .Coluna = 25, .Valor = NotasEdit},
    {.Linha = 1, .Coluna = 57, .Valor = Serie},
    {.Linha = 1, .Coluna = 70, .Valor = PesoPagina},
    {.Linha = 1, .Coluna = 90, .Valor = QuantidadePaginaTresDecimais},
    {.Linha = 1, .Coluna = 110, .Valor = Graus},
    {.Linha = 3, .Coluna = 32, .Valor = PontoEmbarque},
    {.Linha = 3, .Coluna = 92, .Valor = Remetente},
    {.Linha = 4, .Coluna = 30, .Valor = MarcaTransf},
    {.Linha = 4, .Coluna = 97, .Valor = ConsignatarioGuia},
    {.Linha = 5, .Coluna = 37, .Valor = Origem},
    {.Linha = 5, .Coluna = 95, .Valor = EmbarcadorLinha},
    {.Linha = 6, .Coluna = 30, .Texto = "RODOVIARIO"},
    {.Linha = 6, .Coluna = 55, .Valor = EmbarcadorGuia},
    {.Linha = 6, .Coluna = 90, .Valor = DestinoGuia},
    {.Linha = 7, .Coluna = 39, .Valor = HoraLacre},
    {.Linha = 7, .Coluna = 92, .Valor = NumeroLacre},
    {.Linha = 9, .Coluna = 78, .Valor = Vias},
    {.Linha = 11, .Coluna = 50, .Valor = CidadeVirgula, .Estilo = rdstyle::Normal},
    {.Linha = 11, .Coluna = 95, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 11, .Coluna = 108, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 11, .Coluna = 134, .Valor = AnoCurto, .Estilo = rdstyle::Normal},
};

constexpr TEntradaGuia BlocoLongo[] = {
    {.Linha = 1, .Coluna = 32, .Valor = NotasEdit},
    {.Linha = 1, .Coluna = 63, .Valor = Serie},
    {.Linha = 1, .Coluna = 70, .Valor = PesoPagina},
    {.Linha = 1, .Coluna = 90, .Valor = QuantidadePaginaTresDecimais},
    {.Linha = 1, .Coluna = 114, .Valor = Graus},
    {.Linha = 3, .Coluna = 27, .Valor = PontoEmbarque},
    {.Linha = 3, .Coluna = 98, .Valor = Remetente},
    {.Linha = 5, .Coluna = 26, .Valor = MarcaTransf},
    {.Linha = 5, .Coluna = 103, .Valor = ConsignatarioGuia},
    {.Linha = 7, .Coluna = 35, .Valor = Origem},
    {.Linha = 7, .Coluna = 102, .Valor = Embarcador},
    {.Linha = 9, .Coluna = 28, .Valor = RodoviarioPlaca},
    {.Linha = 9, .Coluna = 97, .Valor = DestinoGuia},
    {.Linha = 11, .Coluna = 36, .Valor = HoraLacre},
    {.Linha = 11, .Coluna = 100, .Valor = NumeroLacre},
    {.Linha = 13, .Coluna = 75, .Valor = Vias},
    {.Linha = 21, .Coluna = 50, .Valor = CidadeVirgula, .Estilo = rdstyle::Normal},
    {.Linha = 21, .Coluna = 92, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 21, .Coluna = 103, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 21, .Coluna = 134, .Valor = AnoCurto, .Estilo = rdstyle::Normal},
};

// Both blocks leave the current line two lines down, where "CONTINUA..." goes.
void ImprimeDadosGuiaZembrato(TGuia& g) {
  ImprimeTabela(g.R, g, BlocoCurto, 0, g.Linha);
  g.Linha += 2;
}
void ImprimeDadosGuiaZembratoLonga(TGuia& g) {
  ImprimeTabela(g.R, g, BlocoLongo, 0, g.Linha);
  g.Linha += 2;
}

// The two item lines differ only in the nature column, 110 or 114, which matches each block's
// degrees column.
constexpr TEntradaGuia LinhaItemCurta[] = {
    {.Coluna = 8, .Valor = Descricao},
    {.Coluna = 70, .Valor = PesoItem},
    {.Coluna = 90, .Valor = QuantidadeItem},
    {.Coluna = 110, .Valor = NaturezaVolume},
};
constexpr TEntradaGuia LinhaItemLonga[] = {
    {.Coluna = 8, .Valor = Descricao},
    {.Coluna = 70, .Valor = PesoItem},
    {.Coluna = 90, .Valor = QuantidadeItem},
    {.Coluna = 114, .Valor = NaturezaVolume},
};

constexpr TLayoutQuadro PaginaCurta{
    .Corpo = {.Primeira = 15, .Linhas = 9},
    .LinhaItem = LinhaItemCurta,
    .Bloco = ImprimeDadosGuiaZembrato,
};
constexpr TLayoutQuadro PaginaLonga{
    .Corpo = {.Primeira = 16, .Linhas = 12},
    .LinhaItem = LinhaItemLonga,
    .Bloco = ImprimeDadosGuiaZembratoLonga,
};

} // namespace guia_zembrato

} // namespace

void ImprimeGuiaTransitoZembrato(TF_CertificadoInspecao& Form) {
  // The choice is made once per print, so every page of a guide uses the same geometry.
  guia_transito::ImprimeGuiaQuadro(Form, Form.PaginaLonga ? guia_zembrato::PaginaLonga : guia_zembrato::PaginaCurta);
}

} // namespace kelda
