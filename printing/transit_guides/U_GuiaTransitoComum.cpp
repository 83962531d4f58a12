/*
 * Shared pieces of the transit guides: value sources that item and page-block tables call with the
 * running print's TGuia, and ImprimeItem, which advances both the report query and the line. Most
 * sources read the report query's current row through Coluna or an edit of the host form. The page
 * totals come from the sums ImprimeItem builds and the page break zeroes.
 */
#include "printing/transit_guides/U_GuiaTransitoComum.h"
#include "printing/certificates/U_RotinasInspecao.h"

#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/sys/format.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"

namespace kelda::guia_transito {

TDateTime DataDigitadaOu(const TGuia& g, TDateTime alternativa) {
  const TDateTime digitada = g.F.edit_data_emissao->Date();
  // A date of zero or less, as an empty edit gives, falls back to alternativa.
  return digitada > 0 ? digitada : alternativa;
}

std::string Transferencia(const TGuia& g, const TEdit& edit, const std::string& valor) {
  return g.F.CheckBox2->Checked() ? edit.Text() : valor;
}

void EscreveCampos(const TGuia& g) {
  g.F.UltimoConsignatario = g.Consignatario;
  g.F.UltimoDestino = g.Destino;
  g.F.QuantidadeAcumulada = g.Quantidade;
  g.F.PesoAcumulado = g.Peso;
}

// The table is printed before the sums and Next so that its sources read the row being printed.
// After Next the query may stand at Eof, which ends the callers' loops.
void ImprimeItem(TGuia& g, std::span<const TEntradaGuia> linhaItem) {
  TQuery& q = *g.F.Q_Relatorio;
  ImprimeTabela(g.R, g, linhaItem, 0, g.Linha);
  g.Quantidade += q.FieldByName("QUANTIDADE")->AsFloat();
  g.Peso += q.FieldByName("PESO")->AsFloat();
  q.Next();
  ++g.Linha;
}

std::string Descricao(const TGuia& g) {
  return Coluna(g.F, "DESCRICAO");
}
std::string PesoItem(const TGuia& g) {
  return NumeroNoCampo(g.F.Q_Relatorio->FieldByName("PESO")->AsFloat(), ",0.000", 15, "peso", g.F.Q_Relatorio);
}
std::string QuantidadeItem(const TGuia& g) {
  return NumeroNoCampo(g.F.Q_Relatorio->FieldByName("QUANTIDADE")->AsFloat(), ",0.00", 9, "quantidade",
                       g.F.Q_Relatorio);
}
std::string NaturezaVolume(const TGuia& g) {
  return Coluna(g.F, "NATUREZA_VOLUME");
}

std::string PesoPagina(const TGuia& g) {
  return NumeroNoCampo(g.Peso, ",0.000", 15, "peso total");
}
// Only widths 9 and 10 are instantiated below, because the template body lives in this file; any
// other width would fail to link.
template <int Largura> std::string QuantidadePagina(const TGuia& g) {
  return NumeroNoCampo(g.Quantidade, ",0.00", Largura, "quantidade total");
}
template std::string QuantidadePagina<9>(const TGuia&);
template std::string QuantidadePagina<10>(const TGuia&);
std::string QuantidadePaginaTresDecimais(const TGuia& g) {
  return NumeroNoCampo(g.Quantidade, ",0.000", 9, "quantidade total");
}

std::string NotasEdit(const TGuia& g) {
  const std::string texto = g.F.edit_notas->Text();
  return texto.empty() ? Coluna(g.F, "NOTAS") : texto;
}
std::string Serie(const TGuia& g) {
  return g.F.edSerie->Text();
}
std::string Graus(const TGuia& g) {
  return g.F.edGrau1->Text() + " " + g.F.edGrau2->Text();
}
std::string Temperatura(const TGuia& g) {
  return "Temp.: " + Graus(g);
}
std::string HoraLacre(const TGuia& g) {
  const TDateTime hora = g.F.AdrockDateTimeEdit3->Time();
  // A zero time gives an empty field rather than a formatted midnight.
  return hora != 0 ? TimeToStr(hora) : std::string();
}
std::string Vias(const TGuia& g) {
  const double vias = g.F.edVias->GetValue();
  // For example, 3 copies print as "03", while 0 or a negative value leaves the field blank.
  return vias > 0 ? FormatFloat("00", vias) : std::string();
}
std::string DiversosOu(const TGuia& g, const std::string& valor) {
  return g.F.Diversos ? std::string("DIVERSOS") : valor;
}
std::string ConsignatarioGuia(const TGuia& g) {
  const std::string texto = g.F.edit_consignatario->Text();
  // The typed edit wins over "DIVERSOS", and "DIVERSOS" wins over the consignee resolved at the
  // start.
  return texto.empty() ? DiversosOu(g, g.Consignatario) : texto;
}
std::string DestinoGuia(const TGuia& g) {
  const std::string texto = g.F.edit_destino->Text();
  // The fallback reads DESTINO from the current row, not the G.Destino resolved at the start.
  return texto.empty() ? DiversosOu(g, Coluna(g.F, "DESTINO")) : texto;
}

bool SoMetodoC(const TGuia& g) {
  return g.MetodoC;
}
bool SoMetodoComum(const TGuia& g) {
  return !g.MetodoC;
}

std::string Dia(const TGuia& g) {
  return FormatDateTime("DD", g.Data);
}
std::string Mes(const TGuia& g) {
  TDataHora partes;
  // Only the month number of the decomposed date is used, turned into its name by NomeMes.
  DecompoeDataHora(partes, g.Data);
  return NomeMes(partes.Mes);
}
std::string Ano(const TGuia& g) {
  return FormatDateTime("YYYY", g.Data);
}
std::string AnoCurto(const TGuia& g) {
  return FormatDateTime("YY", g.Data);
}

std::string PontoEmbarque(const TGuia& g) {
  return Transferencia(g, *g.F.edtPontoEmbarque, Coluna(g.F, "PONTO_EMBARQUE"));
}
std::string Remetente(const TGuia& g) {
  return Transferencia(g, *g.F.edtRemetente, g.Remetente);
}
std::string MarcaTransf(const TGuia& g) {
  return Transferencia(g, *g.F.edtMarca, Coluna(g.F, "MARCA"));
}
std::string Origem(const TGuia& g) {
  if (g.F.CheckBox2->Checked())
    return g.F.edtEstabelecimentoOrigem->Text();
  const std::string origem = Coluna(g.F, "ESTABELECIMENTO_ORIGEM");
  // For example, MARCA "ABC" and SIF "123" give "ABC - S.I.F 123" when ESTABELECIMENTO_ORIGEM is
  // empty.
  return origem.empty() ? Coluna(g.F, "MARCA") + " - S.I.F " + Coluna(g.F, "SIF") : origem;
}
std::string Embarcador(const TGuia& g) {
  return Transferencia(g, *g.F.edtEmbarcador, g.Embarcador);
}
std::string RodoviarioPlaca(const TGuia& g) {
  return "RODOVIARIO - " + Coluna(g.F, "PLACA_VEICULO");
}
std::string NumeroLacre(const TGuia& g) {
  return Coluna(g.F, "NUMERO_LACRE");
}
std::string CidadeVirgula(const TGuia& g) {
  // The comma is added before the alignment, so it counts within the 24 columns.
  return AlinhaDireita(Coluna(g.F, "CIDADE") + ",", 24);
}

std::string CidadeAlinhada(const TGuia& g) {
  return AlinhaDireita(Coluna(g.F, "CIDADE"), 24);
}
std::string MeioTransporte(const TGuia& g) {
  return Coluna(g.F, "MEIO_TRANSPORTE");
}

void ComMemoRestaurado(TMemo& memo, const std::string& texto, const std::function<void()>& impressao) {
  // The restore runs whether the print returns or throws, so any memo change made while printing
  // never reaches the user.
  TryFinally(impressao, [&] { memo.SetText(texto); });
}

} // namespace kelda::guia_transito
