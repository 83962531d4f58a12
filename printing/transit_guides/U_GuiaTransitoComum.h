#pragma once
// What the small-block, framed-page and fixed-coordinate transit guides share: one print's working state
// (the report printed on, the current line, the page's totals, the values resolved once at the start) and
// the values their item lines and page blocks print, as sources of the positioned-text tables.

#include "platform/sys/datetime.h"
#include "platform/textreport/rdlayout.h"

#include <functional>
#include <span>
#include <string>

namespace kelda {

class TF_CertificadoInspecao;
class TEdit;
class TMemo;

namespace guia_transito {

// One guide call: the host's form, the report component it prints on and the routine's working values.
// The report query stands on the row a table prints from.
struct TGuia {
  TF_CertificadoInspecao& F;
  TRDprint& R;
  int Linha = 0;
  double Peso = 0;       // page weight total
  double Quantidade = 0; // page quantity total
  std::string Consignatario{};
  std::string Destino{};
  std::string Remetente{};
  std::string Embarcador{};
  TDateTime Data = 0;        // the guide date of the place-and-date line
  bool MetodoC = false;      // "calculo_faturamento" is "METODO_C", as read for the block being printed
  bool NaObservacao = false; // the page being closed broke inside the observation lines
};
using TEntradaGuia = TEntradaTexto<TGuia>;

// The date of edit_data_emissao when it is greater than zero, else the one given.
TDateTime DataDigitadaOu(const TGuia& g, TDateTime alternativa);
// The transfer edit when CheckBox2 is ticked, else the value.
std::string Transferencia(const TGuia& g, const TEdit& edit, const std::string& valor);
// The consignee, first row's values and the form's page totals written after every item.
void EscreveCampos(const TGuia& g);
// Prints the item line of the row the report query stands on at the current line, adds the row to the
// page's totals and moves on to the next row and line.
void ImprimeItem(TGuia& g, std::span<const TEntradaGuia> linhaItem);

// Item line values of the current row.
std::string Descricao(const TGuia& g);
std::string PesoItem(const TGuia& g);
std::string QuantidadeItem(const TGuia& g);
std::string NaturezaVolume(const TGuia& g);

// Page totals: ",0.000" in 15; quantity ",0.00" in the width, or with three decimals in 9.
std::string PesoPagina(const TGuia& g);
template <int Largura> std::string QuantidadePagina(const TGuia& g);
std::string QuantidadePaginaTresDecimais(const TGuia& g);

std::string NotasEdit(const TGuia& g); // edit_notas when not empty, else NOTAS
std::string Serie(const TGuia& g);
std::string Graus(const TGuia& g);       // edGrau1 + " " + edGrau2
std::string Temperatura(const TGuia& g); // "Temp.: " + the degrees
std::string HoraLacre(const TGuia& g);   // the seal time, only when it is not zero
std::string Vias(const TGuia& g);        // edVias formatted "00", only when greater than 0
// edit_consignatario when not empty; else "DIVERSOS" when the form says so; else the print's consignee.
std::string ConsignatarioGuia(const TGuia& g);
// edit_destino when not empty; else "DIVERSOS" when the form says so; else DESTINO.
std::string DestinoGuia(const TGuia& g);
// "DIVERSOS" when the form says so, else the value.
std::string DiversosOu(const TGuia& g, const std::string& valor);

bool SoMetodoC(const TGuia& g);
bool SoMetodoComum(const TGuia& g);

std::string Dia(const TGuia& g);
std::string Mes(const TGuia& g);
std::string Ano(const TGuia& g);      // "YYYY"
std::string AnoCurto(const TGuia& g); // "YY"

// Page block values: the transfer edits replace the query's (or the print's) values when CheckBox2 is ticked.
std::string PontoEmbarque(const TGuia& g);
std::string Remetente(const TGuia& g);
std::string MarcaTransf(const TGuia& g);
std::string Origem(const TGuia& g); // transfer edit, ESTABELECIMENTO_ORIGEM, or MARCA + " - S.I.F " + SIF
std::string Embarcador(const TGuia& g);
std::string RodoviarioPlaca(const TGuia& g); // "RODOVIARIO - " + PLACA_VEICULO
std::string NumeroLacre(const TGuia& g);
std::string CidadeVirgula(const TGuia& g);  // CIDADE + ",", right-aligned in 24
std::string CidadeAlinhada(const TGuia& g); // CIDADE right-aligned in 24
std::string MeioTransporte(const TGuia& g);

// Runs the print with Memo1's text kept and written back on every exit.
void ComMemoRestaurado(TMemo& memo, const std::string& texto, const std::function<void()>& impressao);

} // namespace guia_transito
} // namespace kelda
