#pragma once
// The certificates of family M (Tavrel, Tavrel Para, Harvoni): fixed positions, one footer a page,
// "CONTINUA..." between pages, a closing line of asterisks after the last item, then the observation and,
// for some, a temperature line. One procedure driven by the layout's values; the Tavrel layout is the base
// whose item line and footer the other two change through tables of differences.

#include "platform/sys/datetime.h"
#include "platform/textreport/rdlayout.h"

#include <span>
#include <string>

namespace kelda {

class TEdit;
class TF_CertificadoInspecao;

namespace familia_m {

// What the item line and the footer print from: the form (its report query on the row being printed; in a
// footer of the row loop the row about to go to the next page, afterwards the last row), the page's totals
// and the document values worked out once.
struct TPaginaM {
  TF_CertificadoInspecao& F;
  double Peso = 0;
  double Quantidade = 0;
  std::string Remetente = {};
  std::string Consignatario = {};
  std::string Embarcador = {};
  TDateTime Emissao = 0;
  bool Final = false;                  // the footer of the last page
  bool QuebraAntesObservacao3 = false; // the page break right before the third observation line
};

using TEntradaM = TEntradaTexto<TPaginaM>;
using TDiferencaM = TDiferencaTexto<TPaginaM>;

// How the observation is laid: consumed from the front (each line's rest trimmed again), or cut at fixed
// places into at most a number of lines.
enum class TCorteObservacao { Consumida, Fixa };

struct TLayoutFamiliaM {
  TRDprint* TF_CertificadoInspecao::*Relatorio = nullptr; // the component printed on
  void (*Prepara)(TF_CertificadoInspecao&) = nullptr;     // page settings before the first print
  int Primeira = 15;                                      // first item line
  int Linhas = 10;                                        // item lines a page
  std::span<const TDiferencaM> Item = {};                 // the item line as the base's differences
  std::span<const TDiferencaM> Rodape = {};               // the footer as the base's differences
  int ContinuaAbaixo = 0;                                 // "CONTINUA..." this many lines below the last item line
  int ColunaContinua = 124;
  int EstiloContinua = rdstyle::Comp17;
  int Asteriscos = 73;
  int ColunaAsteriscos = 6;
  int EstiloAsteriscos = rdstyle::Normal;
  bool FechaPelasLinhasDoMemo = true; // the closing step runs when the memo holds a line (else: the text)
  TCorteObservacao Corte = TCorteObservacao::Consumida;
  int LarguraObservacao = 126;
  int LinhasObservacao = 0; // for a fixed cut
  int ColunaObservacao = 6;
  int EstiloObservacao = rdstyle::Comp17;
  bool GrausAposTerceiraLinha = false;
  bool Temperatura = true; // "Temp.: " and the degrees after the observation, at the observation's column
  // The document's sender, consignee, shipper and issue date, from the first row and the edits.
  void (*Documento)(TPaginaM&) = nullptr;
};

// Prints the certificate of every row of the form's report query, with the component's page settings put
// back on every exit.
void ImprimeFamiliaM(TF_CertificadoInspecao& Form, const TLayoutFamiliaM& Layout);

// The Tavrel layout's document values, also the Tavrel Para layout's: the sender and shipper after the
// company's S.I.F.; the issue date from the date edit, else the first row's, else (no row, or none on it)
// today.
void DocumentoTavrel(TPaginaM& p);

// The degrees: edGrau1, a blank, edGrau2.
std::string Graus(const TPaginaM& p);

} // namespace familia_m

} // namespace kelda
