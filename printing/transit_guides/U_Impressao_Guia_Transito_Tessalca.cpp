/*
 * Prints the Tessalca transit guide through the shared memo-guide printer at 17 cpi and eight
 * lines per inch. The entry point rewinds the report query and caches the consignee, sender and
 * shipper from their edits or from the first row. It then appends the row's certificate
 * observation to Memo1 for this print only, picks the issue date and calls ImprimeGuiaMemo. The
 * issue date is the typed one, else the company's billing date from the database, else today. A
 * scope guard puts Memo1's saved text back on every exit, while the Diversos flags are cleared
 * only after a print that returns.
 */
#include "printing/transit_guides/U_Impressao_Guia_Transito_Tessalca.h"
#include "printing/certificates/U_RotinasInspecao.h"

#include "framework/U_RotinasBanco.h"
#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/transit_guides/U_GuiaTransitoObservacaoMemo.h"

namespace kelda {

namespace {

namespace guia_tessalca {

using namespace guia_memo;

// The plant's inspection number, printed in every footer.
constexpr const char* kSifTessalca = "S.I.F.: 2146";

std::string PacotesItem(const TPaginaGuiaMemo& p) {
  return NumeroNoCampo(p.F.Q_Relatorio->FieldByName("NUMERO_VOLUMES")->AsFloat(), ",0.00", 9, "volumes",
                       p.F.Q_Relatorio);
}
std::string Embalagem(const TPaginaGuiaMemo& p) {
  return Coluna(p.F, "EMBALAGEM");
}
std::string PontoEmbarque(const TPaginaGuiaMemo& p) {
  return Coluna(p.F, "PONTO_EMBARQUE");
}
std::string Remetente(const TPaginaGuiaMemo& p) {
  return p.Remetente;
}
std::string Consignatario(const TPaginaGuiaMemo& p) {
  // DIVERSOS replaces the consignee while Form.Diversos is set; the entry point clears the flag
  // after printing, so it holds for one print.
  return p.F.Diversos ? "DIVERSOS" : p.Consignatario;
}
std::string Embarcador(const TPaginaGuiaMemo& p) {
  return p.Embarcador;
}
std::string Destino(const TPaginaGuiaMemo& p) {
  return p.F.Diversos ? "DIVERSOS" : Coluna(p.F, "DESTINO");
}
bool HoraLacreInformada(const TPaginaGuiaMemo& p) {
  // A zero time, which midnight also reads as, leaves the seal hour unprinted.
  return p.F.AdrockDateTimeEdit3->Time() != 0;
}
bool LacreInformado(const TPaginaGuiaMemo& p) {
  return !Coluna(p.F, "NUMERO_LACRE").empty();
}
std::string Cidade20(const TPaginaGuiaMemo& p) {
  const std::string cidade = Coluna(p.F, "CIDADE");
  return cidade.substr(0, Utf8Offset(cidade, 20));
}
std::string Ano(const TPaginaGuiaMemo& p) {
  // Four-digit year of the chosen issue date, which is not necessarily today.
  return FormatDateTime("YYYY", p.Emissao);
}

std::string Regra(const TPaginaGuiaMemo&) {
  return ReplicaCaractere('*', 78);
}

constexpr TEntradaGuiaMemo Item[] = {
    {.Coluna = 4, .Valor = Descricao},
    {.Coluna = 73, .Valor = PesoItem},
    {.Coluna = 95, .Valor = PacotesItem},
    {.Coluna = 115, .Valor = Embalagem},
};

constexpr TEntradaGuiaMemo Rodape[] = {
    {.Linha = 39, .Coluna = 19, .Valor = Notas},
    {.Linha = 39, .Coluna = 56, .Valor = Serie},
    {.Linha = 39, .Coluna = 73, .Valor = PesoPagina},
    {.Linha = 39, .Coluna = 95, .Valor = VolumesPagina10},
    {.Linha = 42, .Coluna = 23, .Valor = PontoEmbarque, .Estilo = rdstyle::Comp20},
    {.Linha = 42, .Coluna = 84, .Valor = Remetente, .Estilo = rdstyle::Comp20},
    {.Linha = 44, .Coluna = 23, .Texto = "TESSALCA", .Estilo = rdstyle::Comp20},
    {.Linha = 44, .Coluna = 88, .Valor = Consignatario, .Estilo = rdstyle::Comp20},
    {.Linha = 46, .Coluna = 33, .Texto = kSifTessalca, .Estilo = rdstyle::Comp20},
    {.Linha = 46, .Coluna = 88, .Valor = Embarcador, .Estilo = rdstyle::Comp20},
    {.Linha = 48, .Coluna = 26, .Valor = MeioTransporte, .Estilo = rdstyle::Comp20},
    {.Linha = 48, .Coluna = 84, .Valor = Destino, .Estilo = rdstyle::Comp20},
    {.Linha = 50, .Coluna = 23, .Valor = HoraLacre, .Estilo = rdstyle::Comp20, .Quando = HoraLacreInformada},
    {.Linha = 50, .Coluna = 84, .Valor = Lacre, .Estilo = rdstyle::Comp20, .Quando = LacreInformado},
    {.Linha = 51, .Coluna = 71, .Valor = Vias},
    {.Linha = 54, .Coluna = 66, .Valor = Cidade20},
    {.Linha = 54, .Coluna = 97, .Valor = Dia},
    {.Linha = 54, .Coluna = 107, .Valor = Mes},
    {.Linha = 54, .Coluna = 127, .Valor = Ano},
};

constexpr TLayoutGuiaMemo Layout{
    .Itens = {.Primeira = 19, .Linhas = 19},
    .LinhaItem = Item,
    .Rodape = Rodape,
    .ColunaVolumes = "NUMERO_VOLUMES",
    .Regra = {.Coluna = 2, .Valor = Regra, .Estilo = rdstyle::Normal},
    .Rotulo = {.Coluna = 4, .Texto = "OBS:", .Estilo = rdstyle::Comp17},
    .ColunaObservacao = 8,
    .ColunaObservacaoRotulo = 8,
    .EstiloObservacao = rdstyle::Comp17,
};

// The company's billing date; none when the database gives no row or a null. A database error goes on to
// the caller.
TDateTime DataFaturamento(const std::string& CodigoEmpresa) {
  auto query =
      NovaConsulta({"SELECT Kelda_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento   FROM dual "});
  // An empty company code is bound as NULL.
  if (CodigoEmpresa.empty())
    query->ParamByName("CODIGO_EMPRESA")->SetValue(Variant::Null());
  else
    query->ParamByName("CODIGO_EMPRESA")->SetAsString(CodigoEmpresa);
  query->Open();
  // Zero stands for "no date"; the caller then falls back to today.
  if (query->IsEmpty() || query->FieldByName("Data_Faturamento")->IsNull())
    return 0;
  return query->FieldByName("Data_Faturamento")->AsDateTime();
}

} // namespace guia_tessalca

} // namespace

void ImprimeGuiaTransitoTessalca(TF_CertificadoInspecao& Form) {
  TRDprint& relatorio = *Form.RDprint2;
  relatorio.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
  relatorio.TamanhoQteLPP = TLinhasPorPolegada::Oito;
  // 68 lines at eight lines per inch make an 8.5-inch page.
  relatorio.TamanhoQteLinhas = 68;

  TQuery& q = *Form.Q_Relatorio;
  q.First();
  TPaginaGuiaMemo pagina{.F = Form};
  pagina.Consignatario = EditOuColuna(pagina.F, Form.edit_consignatario, "CONSIGNATARIO");
  pagina.Remetente = EditOuColuna(pagina.F, Form.edit_remetente, "REMETENTE");
  pagina.Embarcador = EditOuColuna(pagina.F, Form.edit_embarcador, "EMBARCADOR");
  const std::string salvo = Form.Memo1->Text();

  // Restores Memo1 on every exit, exceptions included. The saved text comes back trimmed, so any
  // spaces typed at either end are lost.
  ScopeExit restaura([&] { Form.Memo1->SetText(Trim(salvo)); });
  const std::string certificado = Coluna(pagina.F, "OBSERVACAO_CERTIFICADO");
  // Only a non-blank certificate note is joined, with one space, and the result is trimmed; an
  // empty memo with the note ABC gives ABC.
  if (!Trim(certificado).empty())
    Form.Memo1->SetText(Trim(Form.Memo1->Text() + " " + certificado));

  const TDateTime digitada = Form.edit_data_emissao->Date();
  // A date of zero or less means none was typed.
  if (digitada > 0) {
    pagina.Emissao = digitada;
  } else {
    const TDateTime faturamento = guia_tessalca::DataFaturamento(Coluna(pagina.F, "CODIGO_EMPRESA"));
    pagina.Emissao = faturamento != 0 ? faturamento : Date();
  }

  const TLineList& linhas = Form.Memo1->Lines();
  // The observation flag counts the memo after the certificate note was added, so the note alone
  // makes the observation print.
  ImprimeGuiaMemo(pagina, guia_tessalca::Layout, linhas.Count() > 0, linhas.Lines());
  // Reached only when printing returns normally; an exception leaves both flags as they were.
  Form.DiversosVerificado = false;
  Form.Diversos = false;
}

} // namespace kelda
