#include "printing/transit_guides/U_Impressao_Guia_Transito_Avulso_Caldrimo.h"

#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/textreport/rdlayout.h"
#include "printing/U_CertificadoInspecaoAvulsa.h"
#include "printing/certificates/U_RotinasInspecao.h"

namespace kelda {

namespace {

namespace guia_avulso_caldrimo {

constexpr int kPrimeiraLinha = 12;
constexpr int kLinhasItens = 15;
constexpr int kLinhasObservacao = 14;
constexpr int kLarguraObservacao = 126;

// State that the table entries read: the form, the running totals of the page being printed
// (zeroed by Quebra), and the city switch.
struct TPaginaAvulso {
  TF_CertificadoInspecaoAvulsa& F;
  double Peso = 0;
  double Volume = 0;
  // False only while Quebra(false) prints a footer; the footer's city entry is skipped then.
  bool ComCidade = true;
};
using TEntrada = TEntradaTexto<TPaginaAvulso>;

std::string Coluna(const TPaginaAvulso& p, const char* nome) {
  return p.F.Q_Certificado_Avulsa->FieldByName(nome)->AsString();
}
std::string Descricao(const TPaginaAvulso& p) {
  return Coluna(p, "DESCRICAO");
}
std::string PesoItem(const TPaginaAvulso& p) {
  // Reads the query's current row, so it must be called while the query stands on the item being
  // printed.
  return NumeroNoCampo(p.F.Q_Certificado_Avulsa->FieldByName("PESO")->AsFloat(), ",0.000", 15, "peso",
                       p.F.Q_Certificado_Avulsa);
}
std::string VolumeItem(const TPaginaAvulso& p) {
  return NumeroNoCampo(p.F.Q_Certificado_Avulsa->FieldByName("VOLUME")->AsFloat(), ",0.00", 9, "volumes",
                       p.F.Q_Certificado_Avulsa);
}
std::string Natureza(const TPaginaAvulso& p) {
  return Coluna(p, "NATUREZA");
}
// Reads the page totals, not the row, so the footer shows the sum of the items printed since the
// last break.
std::string PesoPagina(const TPaginaAvulso& p) {
  return NumeroNoCampo(p.Peso, ",0.000", 15, "peso total");
}
std::string VolumePagina(const TPaginaAvulso& p) {
  return NumeroNoCampo(p.Volume, ",0.00", 9, "volumes total");
}
// Reads the Text of whichever TEdit the member pointer names, so one template serves every plain
// edit entry of the footer.
template <TEdit* TF_CertificadoInspecaoAvulsa::*Edit> std::string Texto(const TPaginaAvulso& p) {
  return (p.F.*Edit)->Text();
}
std::string Graus(const TPaginaAvulso& p) {
  return p.F.Edit10->Text() + " " + p.F.Edit11->Text();
}
std::string Lacre(const TPaginaAvulso& p) {
  return p.F.Edit6->Text() + " / " + p.F.Edit14->Text();
}
std::string Cidade(const TPaginaAvulso& p) {
  return p.F.Q_Empresa->FieldByName("DESCRICAO_CIDADE")->AsString();
}
bool ComCidade(const TPaginaAvulso& p) {
  return p.ComCidade;
}
// The footer's day, month and year all come from today's date, not from any row or edit.
std::string Dia(const TPaginaAvulso&) {
  return FormatDateTime("DD", Date());
}
std::string Mes(const TPaginaAvulso&) {
  TDataHora partes;
  DecompoeDataHora(partes, Date());
  return NomeMes(partes.Mes);
}
std::string Ano(const TPaginaAvulso&) {
  return FormatDateTime("YYYY", Date());
}

using F = TF_CertificadoInspecaoAvulsa;

// These entries carry no line of their own; Imprime passes the current line to ImprimeTabela.
constexpr TEntrada LinhaItem[] = {
    {.Coluna = 5, .Valor = Descricao},
    {.Coluna = 76, .Valor = PesoItem},
    {.Coluna = 96, .Valor = VolumeItem},
    {.Coluna = 115, .Valor = Natureza},
};

constexpr TEntrada Rodape[] = {
    {.Linha = 27, .Coluna = 18, .Valor = Texto<&F::Edit8>},
    {.Linha = 27, .Coluna = 58, .Valor = Texto<&F::Edit9>},
    {.Linha = 27, .Coluna = 122, .Valor = Graus},
    {.Linha = 27, .Coluna = 76, .Valor = PesoPagina},
    {.Linha = 27, .Coluna = 96, .Valor = VolumePagina},
    {.Linha = 29, .Coluna = 28, .Valor = Texto<&F::Edit12>},
    {.Linha = 29, .Coluna = 84, .Valor = Texto<&F::Edit13>},
    {.Linha = 31, .Coluna = 28, .Texto = "CARIMBO OFICIAL"},
    {.Linha = 31, .Coluna = 84, .Valor = Texto<&F::Edit2>},
    {.Linha = 32, .Coluna = 35, .Valor = Texto<&F::Edit14>},
    {.Linha = 32, .Coluna = 86, .Valor = Texto<&F::Edit15>},
    {.Linha = 34, .Coluna = 33, .Valor = Texto<&F::Edit3>},
    {.Linha = 34, .Coluna = 84, .Valor = Texto<&F::Edit4>},
    {.Linha = 35, .Coluna = 35, .Valor = Texto<&F::Edit5>},
    {.Linha = 35, .Coluna = 84, .Valor = Lacre},
    {.Linha = 37, .Coluna = 74, .Valor = Texto<&F::Edit7>},
    {.Linha = 39, .Coluna = 72, .Valor = Cidade, .Quando = ComCidade},
    {.Linha = 39, .Coluna = 98, .Valor = Dia, .Estilo = rdstyle::Normal},
    {.Linha = 39, .Coluna = 110, .Valor = Mes, .Estilo = rdstyle::Normal},
    {.Linha = 39, .Coluna = 128, .Valor = Ano, .Estilo = rdstyle::Normal},
};

class TImpressaoAvulso {
public:
  explicit TImpressaoAvulso(TF_CertificadoInspecaoAvulsa& form)
      : F(form), Pagina{.F = form}, Relatorio(*form.RDprint1) {}

  void Imprime() {
    TQuery& q = *F.Q_Certificado_Avulsa;
    q.First();
    while (!q.Eof()) {
      // Checked before the row is printed, so a full page gets its footer only when another row
      // remains; the last page's footer comes at the end of Imprime.
      if (Usadas() == kLinhasItens)
        Quebra();
      ImprimeTabela(Relatorio, Pagina, LinhaItem, 0, Linha);
      Pagina.Volume += q.FieldByName("VOLUME")->AsFloat();
      Pagina.Peso += q.FieldByName("PESO")->AsFloat();
      q.Next();
      ++Linha;
    }

    // With a memo typed, a full page is closed by a footer without the city before the observation
    // goes on. A page still at its first line gets no asterisk row.
    if (F.Memo1->Lines().Count() > 0 || Usadas() < kLinhasItens) {
      if (Usadas() == kLinhasItens)
        Quebra(false);
      if (Linha != kPrimeiraLinha)
        Relatorio.PrintTextStyled(Linha++, 5, ReplicaCaractere('*', 74), rdstyle::Normal);
    }

    const std::string memo = Trim(F.Memo1->Text());
    // The prefix goes only on a typed memo; with an empty memo obs stays empty and the loop below
    // prints only X rows.
    std::string obs = memo.empty() ? memo : "OBS:" + memo;
    // An observation that finds the page's observation lines used up begins a new page: nothing typed is lost.
    if (Usadas() < kLinhasObservacao || !obs.empty())
      while (!obs.empty() || Usadas() < kLinhasObservacao) {
        if (Usadas() >= kLinhasObservacao)
          Quebra();
        // Pads the piece to 126 characters with X. E.g. a 200-character memo gives 204 characters,
        // printed as 126, then as 78 plus 48 X.
        const int falta = kLarguraObservacao - static_cast<int>(Utf8Length(obs));
        if (falta > 0)
          obs += ReplicaTexto("X", falta);
        // Byte offset of the 126th character, so a multi-byte UTF-8 character is never split
        // between two lines.
        const std::size_t fim = Utf8Offset(obs, kLarguraObservacao);
        Relatorio.PrintTextStyled(Linha++, 5, RemoveQuebrasLinha(F, Trim(std::string_view(obs).substr(0, fim))),
                                  rdstyle::Comp17);
        obs.erase(0, fim);
      }
    // Last footer, city included, with the totals of the last page.
    ImprimeTabela(Relatorio, Pagina, Rodape);
  }

private:
  // Lines used on the current page, from 0 up to 15.
  int Usadas() const { return Linha - kPrimeiraLinha; }

  // The page's footer (without the city when told), then a new page with its totals at zero.
  void Quebra(bool comCidade = true) {
    Pagina.ComCidade = comCidade;
    ImprimeTabela(Relatorio, Pagina, Rodape);
    // Restored right after the footer, so later footers print the city again.
    Pagina.ComCidade = true;
    Linha = kPrimeiraLinha;
    Relatorio.NewPage();
    // Totals are zeroed only after the footer has printed them.
    Pagina.Peso = Pagina.Volume = 0;
  }

  TF_CertificadoInspecaoAvulsa& F;
  TPaginaAvulso Pagina;
  TRDprint& Relatorio;
  int Linha = kPrimeiraLinha;
};

} // namespace guia_avulso_caldrimo

} // namespace

void ImprimeGuiaTransitoAvulsoCaldrimo(TF_CertificadoInspecaoAvulsa& Form) {
  guia_avulso_caldrimo::TImpressaoAvulso(Form).Imprime();
}

} // namespace kelda
