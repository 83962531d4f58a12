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

constexpr int kPrimeiraLinhaGuiaAvulsoCaldrimo = 12;
constexpr int kLinhasItensGuiaAvulsoCaldrimo = 15;
constexpr int kLinhasObservacaoGuiaAvulsoCaldrimo = 14;
constexpr int kLarguraObservacaoGuiaAvulsoCaldrimo = 126;
constexpr int ComprimidoGuiaAvulsoCaldrimo = rdstyle::Comp17;
constexpr int NormalGuiaAvulsoCaldrimo = rdstyle::Normal;

struct TPaginaAvulso {
  TF_CertificadoInspecaoAvulsa& F;
  double Peso = 0;
  double Volume = 0;
  bool ComCidade = true;
};
using TEntradaGuiaAvulsoCaldrimo = TEntradaTexto<TPaginaAvulso>;

std::string ColunaGuiaAvulsoCaldrimo(const TPaginaAvulso& p, const char* nome) {
  return p.F.Q_Certificado_Avulsa->FieldByName(nome)->AsString();
}
std::string DescricaoGuiaAvulsoCaldrimo(const TPaginaAvulso& p) {
  return ColunaGuiaAvulsoCaldrimo(p, "DESCRICAO");
}
std::string PesoItemGuiaAvulsoCaldrimo(const TPaginaAvulso& p) {
  return NumeroNoCampo(p.F.Q_Certificado_Avulsa->FieldByName("PESO")->AsFloat(), ",0.000", 15, "peso",
                       p.F.Q_Certificado_Avulsa);
}
std::string VolumeItem(const TPaginaAvulso& p) {
  return NumeroNoCampo(p.F.Q_Certificado_Avulsa->FieldByName("VOLUME")->AsFloat(), ",0.00", 9, "volumes",
                       p.F.Q_Certificado_Avulsa);
}
std::string Natureza(const TPaginaAvulso& p) {
  return ColunaGuiaAvulsoCaldrimo(p, "NATUREZA");
}
std::string PesoPaginaGuiaAvulsoCaldrimo(const TPaginaAvulso& p) {
  return NumeroNoCampo(p.Peso, ",0.000", 15, "peso total");
}
std::string VolumePagina(const TPaginaAvulso& p) {
  return NumeroNoCampo(p.Volume, ",0.00", 9, "volumes total");
}
template <TEdit* TF_CertificadoInspecaoAvulsa::*Edit> std::string TextoGuiaAvulsoCaldrimo(const TPaginaAvulso& p) {
  return (p.F.*Edit)->Text();
}
std::string GrausGuiaAvulsoCaldrimo(const TPaginaAvulso& p) {
  return p.F.Edit10->Text() + " " + p.F.Edit11->Text();
}
std::string LacreGuiaAvulsoCaldrimo(const TPaginaAvulso& p) {
  return p.F.Edit6->Text() + " / " + p.F.Edit14->Text();
}
std::string CidadeGuiaAvulsoCaldrimo(const TPaginaAvulso& p) {
  return p.F.Q_Empresa->FieldByName("DESCRICAO_CIDADE")->AsString();
}
bool ComCidade(const TPaginaAvulso& p) {
  return p.ComCidade;
}
std::string DiaGuiaAvulsoCaldrimo(const TPaginaAvulso&) {
  return FormatDateTime("DD", Date());
}
std::string MesGuiaAvulsoCaldrimo(const TPaginaAvulso&) {
  TDataHora partes;
  DecompoeDataHora(partes, Date());
  return NomeMes(partes.Mes);
}
std::string AnoGuiaAvulsoCaldrimo(const TPaginaAvulso&) {
  return FormatDateTime("YYYY", Date());
}

using F = TF_CertificadoInspecaoAvulsa;

constexpr TEntradaGuiaAvulsoCaldrimo LinhaItemGuiaAvulsoCaldrimo[] = {
    {.Coluna = 5, .Valor = DescricaoGuiaAvulsoCaldrimo},
    {.Coluna = 76, .Valor = PesoItemGuiaAvulsoCaldrimo},
    {.Coluna = 96, .Valor = VolumeItem},
    {.Coluna = 115, .Valor = Natureza},
};

constexpr TEntradaGuiaAvulsoCaldrimo RodapeGuiaAvulsoCaldrimo[] = {
    {.Linha = 27, .Coluna = 18, .Valor = TextoGuiaAvulsoCaldrimo<&F::Edit8>},
    {.Linha = 27, .Coluna = 58, .Valor = TextoGuiaAvulsoCaldrimo<&F::Edit9>},
    {.Linha = 27, .Coluna = 122, .Valor = GrausGuiaAvulsoCaldrimo},
    {.Linha = 27, .Coluna = 76, .Valor = PesoPaginaGuiaAvulsoCaldrimo},
    {.Linha = 27, .Coluna = 96, .Valor = VolumePagina},
    {.Linha = 29, .Coluna = 28, .Valor = TextoGuiaAvulsoCaldrimo<&F::Edit12>},
    {.Linha = 29, .Coluna = 84, .Valor = TextoGuiaAvulsoCaldrimo<&F::Edit13>},
    {.Linha = 31, .Coluna = 28, .Texto = "CARIMBO OFICIAL"},
    {.Linha = 31, .Coluna = 84, .Valor = TextoGuiaAvulsoCaldrimo<&F::Edit2>},
    {.Linha = 32, .Coluna = 35, .Valor = TextoGuiaAvulsoCaldrimo<&F::Edit14>},
    {.Linha = 32, .Coluna = 86, .Valor = TextoGuiaAvulsoCaldrimo<&F::Edit15>},
    {.Linha = 34, .Coluna = 33, .Valor = TextoGuiaAvulsoCaldrimo<&F::Edit3>},
    {.Linha = 34, .Coluna = 84, .Valor = TextoGuiaAvulsoCaldrimo<&F::Edit4>},
    {.Linha = 35, .Coluna = 35, .Valor = TextoGuiaAvulsoCaldrimo<&F::Edit5>},
    {.Linha = 35, .Coluna = 84, .Valor = LacreGuiaAvulsoCaldrimo},
    {.Linha = 37, .Coluna = 74, .Valor = TextoGuiaAvulsoCaldrimo<&F::Edit7>},
    {.Linha = 39, .Coluna = 72, .Valor = CidadeGuiaAvulsoCaldrimo, .Quando = ComCidade},
    {.Linha = 39, .Coluna = 98, .Valor = DiaGuiaAvulsoCaldrimo, .Estilo = NormalGuiaAvulsoCaldrimo},
    {.Linha = 39, .Coluna = 110, .Valor = MesGuiaAvulsoCaldrimo, .Estilo = NormalGuiaAvulsoCaldrimo},
    {.Linha = 39, .Coluna = 128, .Valor = AnoGuiaAvulsoCaldrimo, .Estilo = NormalGuiaAvulsoCaldrimo},
};

class TImpressaoAvulso {
public:
  explicit TImpressaoAvulso(TF_CertificadoInspecaoAvulsa& form)
      : F(form), Pagina{.F = form}, Relatorio(*form.RDprint1) {}

  void Imprime() {
    TQuery& q = *F.Q_Certificado_Avulsa;
    q.First();
    while (!q.Eof()) {
      if (Usadas() == kLinhasItensGuiaAvulsoCaldrimo)
        Quebra();
      ImprimeTabela(Relatorio, Pagina, LinhaItemGuiaAvulsoCaldrimo, 0, Linha);
      Pagina.Volume += q.FieldByName("VOLUME")->AsFloat();
      Pagina.Peso += q.FieldByName("PESO")->AsFloat();
      q.Next();
      ++Linha;
    }

    if (F.Memo1->Lines().Count() > 0 || Usadas() < kLinhasItensGuiaAvulsoCaldrimo) {
      if (Usadas() == kLinhasItensGuiaAvulsoCaldrimo)
        Quebra(false);
      if (Linha != kPrimeiraLinhaGuiaAvulsoCaldrimo)
        Relatorio.PrintTextStyled(Linha++, 5, ReplicaCaractere('*', 74), NormalGuiaAvulsoCaldrimo);
    }

    const std::string memo = Trim(F.Memo1->Text());
    std::string obs = memo.empty() ? memo : "OBS:" + memo;
    // An observation that finds the page's observation lines used up begins a new page: nothing typed is lost.
    if (Usadas() < kLinhasObservacaoGuiaAvulsoCaldrimo || !obs.empty())
      while (!obs.empty() || Usadas() < kLinhasObservacaoGuiaAvulsoCaldrimo) {
        if (Usadas() >= kLinhasObservacaoGuiaAvulsoCaldrimo)
          Quebra();
        const int falta = kLarguraObservacaoGuiaAvulsoCaldrimo - static_cast<int>(Utf8Length(obs));
        if (falta > 0)
          obs += ReplicaTexto("X", falta);
        const std::size_t fim = Utf8Offset(obs, kLarguraObservacaoGuiaAvulsoCaldrimo);
        Relatorio.PrintTextStyled(Linha++, 5, RemoveQuebrasLinha(F, Trim(std::string_view(obs).substr(0, fim))),
                                  ComprimidoGuiaAvulsoCaldrimo);
        obs.erase(0, fim);
      }
    ImprimeTabela(Relatorio, Pagina, RodapeGuiaAvulsoCaldrimo);
  }

private:
  int Usadas() const { return Linha - kPrimeiraLinhaGuiaAvulsoCaldrimo; }

  // The page's footer (without the city when told), then a new page with its totals at zero.
  void Quebra(bool comCidade = true) {
    Pagina.ComCidade = comCidade;
    ImprimeTabela(Relatorio, Pagina, RodapeGuiaAvulsoCaldrimo);
    Pagina.ComCidade = true;
    Linha = kPrimeiraLinhaGuiaAvulsoCaldrimo;
    Relatorio.NewPage();
    Pagina.Peso = Pagina.Volume = 0;
  }

  TF_CertificadoInspecaoAvulsa& F;
  TPaginaAvulso Pagina;
  TRDprint& Relatorio;
  int Linha = kPrimeiraLinhaGuiaAvulsoCaldrimo;
};

} // namespace

void ImprimeGuiaTransitoAvulsoCaldrimo(TF_CertificadoInspecaoAvulsa& Form) {
  TImpressaoAvulso(Form).Imprime();
}

} // namespace kelda
