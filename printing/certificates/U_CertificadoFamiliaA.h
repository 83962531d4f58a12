#pragma once
// Family A of the certificates: one pass over the report rows, the production batches of each row marked
// with the document, one item line per row, the observation kept in a band of lines at the foot of the item
// area, and the page block at the foot of every page. The layouts of the family run the same steps and
// differ in data: the item area, the item line's table, the page block's table (or the family's base block
// and a table of differences) and the issue-date rule. Each layout is one TLayoutFamiliaA and one call of
// ImprimeFamiliaA:
//
//   constexpr TEntradaFamiliaA Item[] = {{.Coluna = 8, .Valor = familia_a::Descricao}, ...};  // Linha 0
//   constexpr TDiferencaFamiliaA Outra[] = {{.Item = 17, .Coluna = 62}};
//   constexpr TLayoutFamiliaA Layout{
//       .Comestivel = {.Itens = {.Primeira = 17, .Linhas = 12}, .LinhaItem = Item, .Bloco = BlocoFamiliaA},
//       .Outra = {.Itens = {.Primeira = 17, .Linhas = 12}, .LinhaItem = Item, .Bloco = BlocoFamiliaA,
//                 .Diferencas = Outra}};
//   ImprimeFamiliaA(Form, Layout);

#include "platform/sys/datetime.h"
#include "platform/textreport/rdlayout.h"

#include <span>
#include <string>

namespace kelda {

class TEdit;
class TF_CertificadoInspecao;

// Which page block is being printed: at a page break of the row loop, at a page break of the closing pass,
// or the final one.
enum class TBlocoFamiliaA { Linhas, Fechamento, Final };

// What the item lines and the page block print from: the form, whose report query stands on the row the
// calling step names (the row being printed; at a page break of the row loop the row about to be printed,
// afterwards the last row), the page's totals and the values taken once at the first row.
struct TPaginaFamiliaA {
  TF_CertificadoInspecao& F;
  double Peso = 0;
  double Quantidade = 0;
  std::string Remetente;
  std::string Consignatario;
  std::string Embarcador;
  TDateTime Emissao = 0;
  TBlocoFamiliaA Bloco = TBlocoFamiliaA::Linhas;
  bool Comestivel = false; // the geometry
};

using TEntradaFamiliaA = TEntradaTexto<TPaginaFamiliaA>;
using TDiferencaFamiliaA = TDiferencaTexto<TPaginaFamiliaA>;

// One geometry of a layout: where the items go, what an item line prints (entries at line 0, printed at the
// item's line) and the page block printed below them.
struct TGeometriaFamiliaA {
  TGeometriaItens Itens = {};
  std::span<const TEntradaFamiliaA> LinhaItem = {};
  std::span<const TEntradaFamiliaA> Bloco = {};
  std::span<const TDiferencaFamiliaA> Diferencas = {}; // of the block; none when the block is the layout's own
  // The captured shipper as the geometry makes it of the family's; none keeps the family's.
  std::string (*Embarcador)(const TPaginaFamiliaA&) = nullptr;
};

// Where the issue date comes from when the form's date edit is empty.
enum class TDataEmissaoFamiliaA { PrimeiraLinha, Hoje };

// The page a layout sets on the report component for its print; the host's settings come back afterwards.
struct TPaginaRelatorioFamiliaA {
  int Linhas = 66;
  int Colunas = 80;
  TLinhasPorPolegada LinhasPorPolegada = TLinhasPorPolegada::Seis;
  TFonteTamanho Fonte = TFonteTamanho::S10cpp;
};

struct TLayoutFamiliaA {
  TGeometriaFamiliaA Comestivel; // the first order has edible products
  TGeometriaFamiliaA Outra;
  TDataEmissaoFamiliaA DataEmissao = TDataEmissaoFamiliaA::Hoje;
  int ColunaObservacao = 8;    // observation and filler lines
  int LarguraObservacao = 120; // of an observation line and a filler line
  int Deslocamento = 0;        // column offset of every text
  bool MemoAparado = true;     // the user's observation is trimmed before the order's is joined
  // Tag comments of the product check and of the batch-marking block's cursor and update; empty for none.
  const char* TagProdutos = "";
  const char* TagMarcacaoSelecao = "/*PRG# 6111*/";
  const char* TagMarcacaoAtualizacao = "";
  // The batches of every row are marked before anything is printed (the guides), not row by row.
  bool MarcaAntes = false;
  // Page settings the layout writes on RDprint1 before anything else; none when null.
  void (*PreparaRelatorio)(TRDprint&) = nullptr;
  const TPaginaRelatorioFamiliaA* PaginaRelatorio = nullptr; // set for the print, the host's page restored after
};

// Observation lines and filler lines are 120 characters unless the layout says otherwise; at most 8 lines
// are reserved.
inline constexpr int kLarguraObservacaoFamiliaA = 120;
inline constexpr int kFaixasMaximasFamiliaA = 8;
// A print that would need more pages stops with an error rather than run on.
inline constexpr int kLimitePaginasFamiliaA = 1000;

// Prints the certificate of the report rows on the form's RDprint1 and marks their production batches.
// Ends with the silent abort, after telling the user, when the first order has no invoiced product.
void ImprimeFamiliaA(TF_CertificadoInspecao& Form, const TLayoutFamiliaA& Layout);

// The bands the observation needs: one per line width, none for an empty text or one longer than 8 lines.
int FaixasObservacaoFamiliaA(int comprimento, int largura = kLarguraObservacaoFamiliaA);

// What the item lines and page blocks of the family print, one routine per rule.
namespace familia_a {

std::string Descricao(const TPaginaFamiliaA& p);        // DESCRICAO of the row
std::string PesoItem(const TPaginaFamiliaA& p);         // the row's PESO ",0.000" right-aligned in 15
std::string QuantidadeItem(const TPaginaFamiliaA& p);   // the row's QUANTIDADE ",0.00" right-aligned in 10
std::string NaturezaVolume(const TPaginaFamiliaA& p);   // NATUREZA_VOLUME of the row
std::string Notas(const TPaginaFamiliaA& p);            // edit_notas when not empty, else NOTAS
std::string Serie(const TPaginaFamiliaA& p);            // edSerie
std::string PesoPagina(const TPaginaFamiliaA& p);       // ",0.000" right-aligned in 15
std::string QuantidadePagina(const TPaginaFamiliaA& p); // ",0.00" right-aligned in 10
std::string Graus(const TPaginaFamiliaA& p);            // edGrau1, a blank, edGrau2
bool GrauInformado(const TPaginaFamiliaA& p);           // edGrau1 is not "0"
std::string PontoEmbarque(const TPaginaFamiliaA& p);    // transfer rule over PONTO_EMBARQUE
std::string Remetente(const TPaginaFamiliaA& p);        // transfer rule over the captured sender
std::string Transferencia(const TPaginaFamiliaA& p, const TEdit* edit, const std::string& valor); // the rule
std::string Marca(const TPaginaFamiliaA& p);               // transfer rule over MARCA
std::string Consignatario(const TPaginaFamiliaA& p);       // edit, "DIVERSOS", the captured consignee
bool ConsignatarioDigitado(const TPaginaFamiliaA& p);      // edit_consignatario, trimmed, is not empty
std::string Origem(const TPaginaFamiliaA& p);              // transfer, ESTABELECIMENTO_ORIGEM, "SIF - " ...
std::string Embarcador(const TPaginaFamiliaA& p);          // transfer rule over the captured shipper
std::string VeiculoPlacaVeiculo(const TPaginaFamiliaA& p); // "ROD: " and PLACA_VEICULO
std::string VeiculoPlacas(const TPaginaFamiliaA& p);       // "ROD: " and PLACAS
std::string Destino(const TPaginaFamiliaA& p);             // edit, "DIVERSOS", DESTINO
bool DestinoDigitado(const TPaginaFamiliaA& p);            // edit_destino is not empty
std::string HoraLacre(const TPaginaFamiliaA& p);           // the seal time, long time format
bool HoraLacreInformada(const TPaginaFamiliaA& p);         // the seal time is not zero
std::string NumeroLacre(const TPaginaFamiliaA& p);         // NUMERO_LACRE
std::string Vias(const TPaginaFamiliaA& p);                // edVias "00"
bool ViasInformadas(const TPaginaFamiliaA& p);             // edVias greater than zero
std::string CidadeEmpresa(const TPaginaFamiliaA& p);       // CIDADE of Q_Empresa right-aligned in 30
std::string Dia(const TPaginaFamiliaA& p);                 // the issue date "DD"
std::string Mes(const TPaginaFamiliaA& p);                 // the month's Portuguese name
std::string Ano(const TPaginaFamiliaA& p);                 // the issue date "YYYY"
// The date of the place-and-date line by the company's print parameters: the issue date when
// IMPRIME_DADOS_CERTIFICADO is 1, else today's.
bool ImprimeDadosCertificado(const TPaginaFamiliaA& p);
std::string DiaDados(const TPaginaFamiliaA& p);
std::string MesDados(const TPaginaFamiliaA& p);
std::string AnoDados(const TPaginaFamiliaA& p);

} // namespace familia_a

// The family's page block, the Quelmar Salbrino certificate's, numbered as its description numbers the items;
// the other layouts of the family give their positions and sources as differences of it.
inline constexpr TEntradaFamiliaA BlocoFamiliaA[] = {
    {.Linha = 29, .Coluna = 30, .Valor = familia_a::Notas, .Item = 1},
    {.Linha = 29, .Coluna = 60, .Valor = familia_a::Serie, .Item = 2},
    {.Linha = 29, .Coluna = 85, .Valor = familia_a::PesoPagina, .Item = 3},
    {.Linha = 29, .Coluna = 106, .Valor = familia_a::QuantidadePagina, .Item = 4},
    {.Linha = 29, .Coluna = 132, .Valor = familia_a::Graus, .Quando = familia_a::GrauInformado, .Item = 5},
    {.Linha = 33, .Coluna = 37, .Valor = familia_a::PontoEmbarque, .Item = 6},
    {.Linha = 33, .Coluna = 106, .Valor = familia_a::Remetente, .Item = 7},
    {.Linha = 35, .Coluna = 37, .Valor = familia_a::Marca, .Item = 8},
    {.Linha = 35, .Coluna = 106, .Valor = familia_a::Consignatario, .Item = 9},
    {.Linha = 37, .Coluna = 40, .Valor = familia_a::Origem, .Item = 10},
    {.Linha = 37, .Coluna = 106, .Valor = familia_a::Embarcador, .Item = 11},
    {.Linha = 39, .Coluna = 34, .Valor = familia_a::VeiculoPlacaVeiculo, .Item = 12},
    {.Linha = 39, .Coluna = 106, .Valor = familia_a::Destino, .Item = 13},
    {.Linha = 41, .Coluna = 49, .Valor = familia_a::HoraLacre, .Quando = familia_a::HoraLacreInformada, .Item = 14},
    {.Linha = 41, .Coluna = 106, .Valor = familia_a::NumeroLacre, .Item = 15},
    {.Linha = 43, .Coluna = 85, .Valor = familia_a::Vias, .Quando = familia_a::ViasInformadas, .Item = 16},
    {.Linha = 47, .Coluna = 64, .Valor = familia_a::CidadeEmpresa, .Item = 17},
    {.Linha = 47, .Coluna = 101, .Valor = familia_a::Dia, .Item = 18},
    {.Linha = 47, .Coluna = 117, .Valor = familia_a::Mes, .Item = 19},
    {.Linha = 47, .Coluna = 150, .Valor = familia_a::Ano, .Item = 20},
};

} // namespace kelda
