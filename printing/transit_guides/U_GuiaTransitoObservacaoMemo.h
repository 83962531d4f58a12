#pragma once
// The transit guides whose observation is the lines of the host's memo under the label "OBS:": item lines
// with the page's totals, the page footer at every page break and after the last item, an asterisk rule
// after the items, then one observation line per memo line (the label on the first one and on the first
// line of every page the observation starts), with page breaks inside the observation. The layouts differ in
// data: the item area, the item line, the footer, the rule, the label and observation line, and which memo
// lines they print:
//
//   constexpr TLayoutGuiaMemo Layout{.Itens = {19, 19}, .LinhaItem = Item, .Rodape = Rodape,
//                                    .ColunaVolumes = "NUMERO_VOLUMES", .Regra = {.Coluna = 2, ...}, ...};
//   TPaginaGuiaMemo pagina{.F = Form, .Consignatario = ...};
//   ImprimeGuiaMemo(pagina, Layout, ComObservacao, Linhas);

#include "platform/classes/owned.h"
#include "platform/sys/datetime.h"
#include "platform/textreport/rdlayout.h"

#include <span>
#include <string>
#include <vector>

namespace kelda {

class TF_CertificadoInspecao;
class TMemo;

// What the item line and the footer print from: the form, whose report query stands on the row named (the
// row being printed; in a footer of the item loop the row about to be printed first on the next page,
// afterwards the last row), the page's totals and the values fixed once.
struct TPaginaGuiaMemo {
  TF_CertificadoInspecao& F;
  double Peso = 0;
  double Volumes = 0; // the sum of the layout's ColunaVolumes
  std::string Consignatario = {};
  std::string Remetente = {};
  std::string Embarcador = {};
  TDateTime Emissao = 0;
  bool QuebraDosItens = false; // the footer closes a page that the item loop filled
};

using TEntradaGuiaMemo = TEntradaTexto<TPaginaGuiaMemo>;

struct TLayoutGuiaMemo {
  TGeometriaItens Itens = {};
  std::span<const TEntradaGuiaMemo> LinhaItem = {};
  std::span<const TEntradaGuiaMemo> Rodape = {};
  const char* ColunaVolumes = "QUANTIDADE";
  TEntradaGuiaMemo Regra = {};    // the asterisk rule (column, style, text)
  TEntradaGuiaMemo Rotulo = {};   // the label "OBS:" (column, style, text)
  int ColunaObservacao = 0;       // where a memo line is printed
  int ColunaObservacaoRotulo = 0; // where it is printed on a line that carries the label
  int EstiloObservacao = rdstyle::Comp17;
  int LarguraObservacao = 74; // each memo line is justified to this width, after one blank
};

// Prints the report rows from the first and the observation lines given. ComObservacao says whether the
// memo holds a line when the items end: with it, a page that the items filled is closed first, so that the
// observation begins the next one.
void ImprimeGuiaMemo(TPaginaGuiaMemo& Pagina, const TLayoutGuiaMemo& Layout, bool ComObservacao,
                     const std::vector<std::string>& Linhas);

// A memo of no owner that shows its text as the host's memo would (same width, font, word wrap and scroll
// bars), holding the same text: a layout changes the copy, never what the user typed.
Owned<TMemo> CopiaMemo(const TMemo& Memo);

namespace guia_memo {

std::string Descricao(const TPaginaGuiaMemo& p);       // DESCRICAO
std::string PesoItem(const TPaginaGuiaMemo& p);        // PESO ",0.000" right-aligned in 15
std::string PesoPagina(const TPaginaGuiaMemo& p);      // the page's weight, the same
std::string VolumesPagina10(const TPaginaGuiaMemo& p); // the page's volumes ",0.00" in 10
std::string Notas(const TPaginaGuiaMemo& p);           // NOTAS
std::string Serie(const TPaginaGuiaMemo& p);           // edSerie
std::string Graus(const TPaginaGuiaMemo& p);           // edGrau1, a blank, edGrau2
std::string MeioTransporte(const TPaginaGuiaMemo& p);  // MEIO_TRANSPORTE
std::string HoraLacre(const TPaginaGuiaMemo& p);       // the seal time, long time format
std::string Lacre(const TPaginaGuiaMemo& p);           // NUMERO_LACRE " / S.I.F " SIF
std::string Vias(const TPaginaGuiaMemo& p);            // edVias "00"
std::string Dia(const TPaginaGuiaMemo& p);             // the issue date "DD"
std::string Mes(const TPaginaGuiaMemo& p);             // the issue date's month name

} // namespace guia_memo

} // namespace kelda
