#pragma once
// Family A of the certificates: one pass over the report rows, the production batches of each row marked
// with the document, one item line per row, the observation kept in a band of lines at the foot of the item
// area, and the page block at the foot of every page. The layouts of the family run the same steps and
// differ in data: the item area, the item columns, the page block's table and the issue-date rule. Each
// layout is one TLayoutFamiliaA and one call of ImprimeFamiliaA.

#include "platform/sys/datetime.h"
#include "printing/certificates/U_TabelaImpressao.h"

#include <span>
#include <string>

namespace kelda {

class TF_CertificadoInspecao;

// What the page block prints from: the form, whose report query stands on the row the calling step names
// (the row about to be printed at a page break of the row loop, the last row afterwards), the page's totals
// and the values taken once at the first row.
struct TPaginaFamiliaA {
  TF_CertificadoInspecao& F;
  double Peso = 0;
  double Quantidade = 0;
  std::string Remetente;
  std::string Consignatario;
  std::string Embarcador;
  TDateTime Emissao = 0;
};

using TEntradaFamiliaA = TEntradaImpressao<TPaginaFamiliaA>;

// One geometry of a layout: where the items go and the page block printed below them.
struct TGeometriaFamiliaA {
  int PrimeiraLinha = 0; // the first item line of every page
  int LinhasItens = 0;   // item lines per page; the observation takes the bottom ones
  int ColunaDescricao = 8;
  int ColunaPeso = 0;       // ",0.000" right-aligned in 15
  int ColunaQuantidade = 0; // ",0.00" right-aligned in 10
  int ColunaNatureza = 0;
  std::span<const TEntradaFamiliaA> Bloco;
};

// Where the issue date comes from when the form's date edit is empty.
enum class TDataEmissaoFamiliaA { PrimeiraLinha, Hoje };

struct TLayoutFamiliaA {
  TGeometriaFamiliaA Comestivel; // the first order has edible products
  TGeometriaFamiliaA Outra;
  TDataEmissaoFamiliaA DataEmissao = TDataEmissaoFamiliaA::Hoje;
};

// Observation lines and filler lines: 120 characters at column 8, at most 8 lines reserved.
inline constexpr int kLarguraObservacaoFamiliaA = 120;
inline constexpr int kColunaObservacaoFamiliaA = 8;
inline constexpr int kFaixasMaximasFamiliaA = 8;
// A print that would need more pages stops with an error rather than run on.
inline constexpr int kLimitePaginasFamiliaA = 1000;

// Prints the certificate of the report rows on the form's RDprint1 and marks their production batches.
// Ends with the silent abort, after telling the user, when the first order has no invoiced product.
void ImprimeFamiliaA(TF_CertificadoInspecao& Form, const TLayoutFamiliaA& Layout);

// The bands the observation needs: one per 120 characters, none for an empty text or one longer than 960.
int FaixasObservacaoFamiliaA(int comprimento);

// What the page blocks of the family print, one routine per rule.
namespace familia_a {

std::string Notas(const TPaginaFamiliaA& p);               // edit_notas when not empty, else NOTAS
std::string Serie(const TPaginaFamiliaA& p);               // edSerie
std::string PesoPagina(const TPaginaFamiliaA& p);          // ",0.000" right-aligned in 15
std::string QuantidadePagina(const TPaginaFamiliaA& p);    // ",0.00" right-aligned in 10
std::string Graus(const TPaginaFamiliaA& p);               // edGrau1, a blank, edGrau2
bool GrauInformado(const TPaginaFamiliaA& p);              // edGrau1 is not "0"
std::string PontoEmbarque(const TPaginaFamiliaA& p);       // transfer rule over PONTO_EMBARQUE
std::string Remetente(const TPaginaFamiliaA& p);           // transfer rule over the captured sender
std::string Marca(const TPaginaFamiliaA& p);               // transfer rule over MARCA
std::string Consignatario(const TPaginaFamiliaA& p);       // edit, "DIVERSOS", the captured consignee
std::string Origem(const TPaginaFamiliaA& p);              // transfer, ESTABELECIMENTO_ORIGEM, "SIF - " ...
std::string Embarcador(const TPaginaFamiliaA& p);          // transfer rule over the captured shipper
std::string VeiculoPlacaVeiculo(const TPaginaFamiliaA& p); // "ROD: " and PLACA_VEICULO
std::string VeiculoPlacas(const TPaginaFamiliaA& p);       // "ROD: " and PLACAS
std::string Destino(const TPaginaFamiliaA& p);             // edit, "DIVERSOS", DESTINO
std::string HoraLacre(const TPaginaFamiliaA& p);           // the seal time, long time format
bool HoraLacreInformada(const TPaginaFamiliaA& p);         // the seal time is not zero
std::string NumeroLacre(const TPaginaFamiliaA& p);         // NUMERO_LACRE
std::string Vias(const TPaginaFamiliaA& p);                // edVias "00"
bool ViasInformadas(const TPaginaFamiliaA& p);             // edVias greater than zero
std::string CidadeEmpresa(const TPaginaFamiliaA& p);       // CIDADE of Q_Empresa right-aligned in 30
std::string Dia(const TPaginaFamiliaA& p);                 // the issue date "DD"
std::string Mes(const TPaginaFamiliaA& p);                 // the month's Portuguese name
std::string Ano(const TPaginaFamiliaA& p);                 // the issue date "YYYY"

} // namespace familia_a

} // namespace kelda
