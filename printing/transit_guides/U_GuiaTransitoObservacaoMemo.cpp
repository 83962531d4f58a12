/*
 * Prints memo-observation guides. ImprimeGuiaMemo walks the report rows through a TAreaItens whose
 * page break prints the footer and zeroes the page totals. It then prints an asterisk rule and the
 * given observation lines, and a final footer. CopiaMemo gives layouts a private memo to change,
 * and the guia_memo functions are the value sources of the item and footer tables.
 */
#include "printing/transit_guides/U_GuiaTransitoObservacaoMemo.h"

#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"

namespace kelda {

void ImprimeGuiaMemo(TPaginaGuiaMemo& Pagina, const TLayoutGuiaMemo& Layout, bool ComObservacao,
                     const std::vector<std::string>& Linhas) {
  TF_CertificadoInspecao& f = Pagina.F;
  TRDprint& relatorio = *f.RDprint2;
  auto rodape = [&] { ImprimeTabela(relatorio, Pagina, Layout.Rodape); };
  // The footer runs before the totals are zeroed, so it prints the sums of the page it closes.
  TAreaItens area(relatorio, Layout.Itens, [&] {
    rodape();
    Pagina.Peso = Pagina.Volumes = 0;
  });

  TQuery& q = *f.Q_Relatorio;
  q.First();
  // Kept true only while items print, so footer entries can tell a break inside the item loop from
  // one in the observation or from the final footer.
  Pagina.QuebraDosItens = true;
  while (!q.Eof()) {
    ImprimeTabela(relatorio, Pagina, Layout.LinhaItem, 0, area.Proxima());
    // The totals grow only after the line is printed, so a footer run at the break before this row
    // does not count it.
    Pagina.Volumes += q.FieldByName(Layout.ColunaVolumes)->AsFloat();
    Pagina.Peso += q.FieldByName("PESO")->AsFloat();
    q.Next();
    VerificaDiversos(f);
  }
  Pagina.QuebraDosItens = false;

  const int primeira = Layout.Itens.Primeira;
  // With an observation coming, a full page is closed first so the observation starts the next
  // one. Without one, the rule appears only while the page has room.
  if (ComObservacao || !area.Cheia()) {
    if (area.Cheia())
      area.Quebra();
    // A page that has just been opened gets no rule at its top.
    if (area.Linha() != primeira)
      ImprimeTabela(relatorio, Pagina, {&Layout.Regra, 1}, 0, area.Seguinte());
  }
  for (std::size_t k = 0; k < Linhas.size(); ++k) {
    const int linha = area.Proxima();
    const bool rotulo = k == 0 || linha == primeira;
    if (rotulo)
      ImprimeTabela(relatorio, Pagina, {&Layout.Rotulo, 1}, 0, linha);
    relatorio.PrintTextStyled(linha, rotulo ? Layout.ColunaObservacaoRotulo : Layout.ColunaObservacao,
                              " " + JustificaTexto(Linhas[k], Layout.LarguraObservacao), Layout.EstiloObservacao);
  }
  // Closes the last page, which no break has closed.
  rodape();
}

Owned<TMemo> CopiaMemo(const TMemo& Memo) {
  // No owner is given, so the copy lives only as long as the returned Owned holds it.
  auto copia = MakeOwned<TMemo>(nullptr);
  copia->SetWidth(Memo.Width());
  copia->Font() = Memo.Font();
  copia->SetWordWrap(Memo.WordWrap());
  copia->SetScrollBars(Memo.ScrollBars());
  copia->SetText(Memo.Text());
  return copia;
}

namespace guia_memo {

std::string Descricao(const TPaginaGuiaMemo& p) {
  return Coluna(p.F, "DESCRICAO");
}
std::string PesoItem(const TPaginaGuiaMemo& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("PESO")->AsFloat(), ",0.000", 15, "peso", p.F.Q_Relatorio);
}
std::string PesoPagina(const TPaginaGuiaMemo& p) {
  return NumeroNoCampo(p.Peso, ",0.000", 15, "peso total");
}
std::string VolumesPagina10(const TPaginaGuiaMemo& p) {
  return NumeroNoCampo(p.Volumes, ",0.00", 10, "volumes total");
}
std::string Notas(const TPaginaGuiaMemo& p) {
  return Coluna(p.F, "NOTAS");
}
std::string Serie(const TPaginaGuiaMemo& p) {
  return p.F.edSerie->Text();
}
std::string Graus(const TPaginaGuiaMemo& p) {
  return p.F.edGrau1->Text() + " " + p.F.edGrau2->Text();
}
std::string MeioTransporte(const TPaginaGuiaMemo& p) {
  return Coluna(p.F, "MEIO_TRANSPORTE");
}
std::string HoraLacre(const TPaginaGuiaMemo& p) {
  // Unlike the guia_transito version, a zero time is formatted too.
  return TimeToStr(p.F.AdrockDateTimeEdit3->Time());
}
std::string Lacre(const TPaginaGuiaMemo& p) {
  return Coluna(p.F, "NUMERO_LACRE") + " / S.I.F " + Coluna(p.F, "SIF");
}
std::string Vias(const TPaginaGuiaMemo& p) {
  return FormatFloat("00", p.F.edVias->GetValue());
}
std::string Dia(const TPaginaGuiaMemo& p) {
  return FormatDateTime("DD", p.Emissao);
}
std::string Mes(const TPaginaGuiaMemo& p) {
  TDataHora partes;
  DecompoeDataHora(partes, p.Emissao);
  return NomeMes(partes.Mes);
}

} // namespace guia_memo

} // namespace kelda
