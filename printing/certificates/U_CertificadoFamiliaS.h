#pragma once
// Family S of the certificates: a compact page of a few item lines, the observation in full-width lines
// padded with "*", the free item lines struck out with "*", and the data block below the item area of
// every page, each page with its own totals. The production batches of every order of the print (key 0 of
// KELDA.CLAUSULA_IN) are marked once, before anything is printed. The layouts differ in data: the product
// check's tag, the item area and line, the block (a table, or another layout's block and its differences),
// the observation's width and column, the "CONTINUA..." place and the header rules:
//
//   constexpr TEntradaFamiliaS Item[] = {{.Coluna = 5, .Valor = familia_s::Descricao}, ...};  // Linha 0
//   constexpr TLayoutFamiliaS Layout{.TagProdutos = "/*PRG#8936*/",
//                                    .Comestivel = {.Itens = {14, 10}, .LinhaItem = Item, .Bloco = Bloco}, ...};
//   ImprimeFamiliaS(Form, Layout);

#include "platform/sys/datetime.h"
#include "platform/textreport/rdlayout.h"

#include <span>
#include <string>

namespace kelda {

class TF_CertificadoInspecao;

// What the item lines and the block print from: the form, whose report query stands on the row being
// printed (in the block: at a page break the next page's first row, at the end the last row), the page's
// totals and what was taken once at the first row.
struct TPaginaFamiliaS {
  TF_CertificadoInspecao& F;
  double Peso = 0;
  double Quantidade = 0;
  std::string Consignatario = {};
  std::string Remetente = {};
  std::string Embarcador = {};
  TDateTime Emissao = 0;
  int LimiteConsignatario = 0; // characters of the consignee kept; 0 for all
};

using TEntradaFamiliaS = TEntradaTexto<TPaginaFamiliaS>;
using TDiferencaFamiliaS = TDiferencaTexto<TPaginaFamiliaS>;

struct TGeometriaFamiliaS {
  TGeometriaItens Itens = {};
  std::span<const TEntradaFamiliaS> LinhaItem = {};
  std::span<const TEntradaFamiliaS> Bloco = {};
  std::span<const TDiferencaFamiliaS> Diferencas = {}; // of the block
};

// Where the header's consignee, sender and shipper come from.
enum class TCabecalhoFamiliaS {
  Linha,  // the first row's columns; the issue date is today
  Edicoes // the override edits when their trimmed text is not empty; the date edit when it holds a date
};

// Where "CONTINUA..." goes at a page break.
enum class TContinuaFamiliaS {
  Fixa,  // at LinhaContinua, where the block leaves the line counter
  Ultima // beside the last item line printed (the next free line while the observation runs)
};

// What the observation is made of: the three sources joined with one blank, Memo1 alone, or the three
// sources joined with nothing between them.
enum class TFontesObservacaoFamiliaS { Tres, Memo1, TresJuntas };

struct TLayoutFamiliaS {
  const char* TagProdutos = nullptr;  // the product check's tag; none: no check
  const char* TagMarcacao = "";       // the marking block's cursor tag
  TGeometriaFamiliaS Comestivel = {}; // the print's products are edible (or the only geometry)
  TGeometriaFamiliaS Outra = {};      // used only when the layout has one
  TCabecalhoFamiliaS Cabecalho = TCabecalhoFamiliaS::Edicoes;
  int LimiteConsignatario = 0;
  int LarguraObservacao = 132;
  int ColunaObservacao = 5;
  TFontesObservacaoFamiliaS Observacao = TFontesObservacaoFamiliaS::Tres;
  bool Validade = false; // under CheckBox1, the row's validity in a line of its own under the item
  TContinuaFamiliaS Continua = TContinuaFamiliaS::Fixa;
  int LinhaContinua = 25;
  int ColunaContinua = 125;
};

// Prints the certificate of the report rows on the form's RDprint1 and marks the production batches of the
// print's orders. Ends with the silent abort, after telling the user, when the check finds no product.
void ImprimeFamiliaS(TF_CertificadoInspecao& Form, const TLayoutFamiliaS& Layout);

// The observation of the three sources (DBMemo1, Memo1, edObsGeral), each trimmed, the empty ones left
// out, joined with one blank (with none for TresJuntas) and made one line; "OBS: " in front when anything
// is left.
std::string ObservacaoFamiliaS(const TF_CertificadoInspecao& Form,
                               TFontesObservacaoFamiliaS Fontes = TFontesObservacaoFamiliaS::Tres);

namespace familia_s {

std::string Descricao(const TPaginaFamiliaS& p);        // DESCRICAO of the row
std::string PesoItem(const TPaginaFamiliaS& p);         // PESO ",0.000" right-aligned in 15
std::string QuantidadeItem(const TPaginaFamiliaS& p);   // QUANTIDADE ",0.00" right-aligned in 9
std::string QuantidadeItem12(const TPaginaFamiliaS& p); // QUANTIDADE ",0.00" right-aligned in 12
std::string NaturezaVolume(const TPaginaFamiliaS& p);   // NATUREZA_VOLUME
std::string Notas(const TPaginaFamiliaS& p);            // edit_notas when not empty, else NOTAS
std::string Serie(const TPaginaFamiliaS& p);            // edSerie
std::string PesoPagina(const TPaginaFamiliaS& p);       // ",0.000" right-aligned in 15
std::string QuantidadePagina(const TPaginaFamiliaS& p); // ",0.000" right-aligned in 9
std::string Graus(const TPaginaFamiliaS& p);            // edGrau1, a blank, edGrau2
std::string PontoEmbarque(const TPaginaFamiliaS& p);    // edtPontoEmbarque under CheckBox2, else PONTO_EMBARQUE
std::string Marca(const TPaginaFamiliaS& p);            // edtMarca under CheckBox2, else MARCA
std::string Origem(const TPaginaFamiliaS& p);           // edit, ESTABELECIMENTO_ORIGEM, MARCA " - S.I.F " SIF
std::string OrigemMetodoC(const TPaginaFamiliaS& p);    // the same, the report's only under billing method C
std::string MeioTransporte(const TPaginaFamiliaS& p);   // MEIO_TRANSPORTE
std::string Cidade24(const TPaginaFamiliaS& p);         // the row's CIDADE right-aligned in 24
std::string Remetente(const TPaginaFamiliaS& p);        // edtRemetente under CheckBox2, else the header's
std::string Embarcador(const TPaginaFamiliaS& p);       // edtEmbarcador under CheckBox2, else the header's
std::string RemetenteLinha(const TPaginaFamiliaS& p);   // edtRemetente under CheckBox2, else REMETENTE
std::string EmbarcadorLinha(const TPaginaFamiliaS& p);  // edtEmbarcador under CheckBox2, else EMBARCADOR
std::string Consignatario(const TPaginaFamiliaS& p);    // edit_consignatario, "DIVERSOS", the header's
std::string Destino(const TPaginaFamiliaS& p);          // edit_destino, "DIVERSOS", DESTINO
std::string Rodoviario(const TPaginaFamiliaS& p);       // "RODOVIARIO - " and placa_veiculo
std::string HoraLacre(const TPaginaFamiliaS& p);        // the seal time, long time format
bool HoraLacreInformada(const TPaginaFamiliaS& p);      // the seal time is not zero
std::string NumeroLacre(const TPaginaFamiliaS& p);      // NUMERO_LACRE
std::string Vias(const TPaginaFamiliaS& p);             // edVias "00"
bool ViasInformadas(const TPaginaFamiliaS& p);          // edVias greater than zero
std::string CidadeEmpresa(const TPaginaFamiliaS& p);    // CIDADE of Q_Empresa and "," right-aligned in 30
std::string Dia(const TPaginaFamiliaS& p);              // the issue date "DD"
std::string Mes(const TPaginaFamiliaS& p);              // the month's Portuguese name
std::string Ano(const TPaginaFamiliaS& p);              // the issue date "YY"
std::string AnoCompleto(const TPaginaFamiliaS& p);      // the issue date "YYYY"

} // namespace familia_s

// The Zembrato certificate's block, numbered in its order; the family's other blocks are its differences.
inline constexpr TEntradaFamiliaS BlocoZembrato[] = {
    {.Linha = 24, .Coluna = 20, .Valor = familia_s::Notas, .Item = 1},
    {.Linha = 24, .Coluna = 54, .Valor = familia_s::Serie, .Item = 2},
    {.Linha = 24, .Coluna = 78, .Valor = familia_s::PesoPagina, .Item = 3},
    {.Linha = 24, .Coluna = 95, .Valor = familia_s::QuantidadePagina, .Item = 4},
    {.Linha = 24, .Coluna = 111, .Valor = familia_s::Graus, .Item = 5},
    {.Linha = 26, .Coluna = 25, .Valor = familia_s::PontoEmbarque, .Item = 6},
    {.Linha = 26, .Coluna = 93, .Valor = familia_s::Remetente, .Item = 7},
    {.Linha = 27, .Coluna = 24, .Valor = familia_s::Marca, .Item = 8},
    {.Linha = 27, .Coluna = 94, .Valor = familia_s::Consignatario, .Item = 9},
    {.Linha = 28, .Coluna = 28, .Valor = familia_s::Origem, .Item = 10},
    {.Linha = 28, .Coluna = 93, .Valor = familia_s::Embarcador, .Item = 11},
    {.Linha = 29, .Coluna = 25, .Valor = familia_s::Rodoviario, .Item = 12},
    {.Linha = 29, .Coluna = 92, .Valor = familia_s::Destino, .Item = 13},
    {.Linha = 30, .Coluna = 29, .Valor = familia_s::HoraLacre, .Quando = familia_s::HoraLacreInformada, .Item = 14},
    {.Linha = 30, .Coluna = 93, .Valor = familia_s::NumeroLacre, .Item = 15},
    {.Linha = 31, .Coluna = 61, .Valor = familia_s::Vias, .Quando = familia_s::ViasInformadas, .Item = 16},
    {.Linha = 33, .Coluna = 95, .Valor = familia_s::Dia, .Estilo = rdstyle::Normal, .Item = 17},
    {.Linha = 33, .Coluna = 105, .Valor = familia_s::Mes, .Estilo = rdstyle::Normal, .Item = 18},
    {.Linha = 33, .Coluna = 134, .Valor = familia_s::Ano, .Estilo = rdstyle::Normal, .Item = 19},
};

} // namespace kelda
