/*
 * Prints a fixed-coordinate guide on RDprint2. Imprime sets 17 cpi, resolves the consignee, plus
 * the sender and shipper in Digitados mode, and joins the certificate observation into Memo1 under
 * ComMemoRestaurado. It then picks the guide date and runs Corpo, which prints items, an asterisk
 * row and memo lines. Quebra prints the footer on each full page, and the same footer also closes
 * the last page. DataFaturamento asks the database for the company's billing date.
 */
#include "printing/transit_guides/U_GuiaTransitoCoordenadas.h"

#include "framework/U_RotinasBanco.h"
#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/datetime.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"

namespace kelda::guia_transito {

namespace {

class TImpressaoCoordenadas {
public:
  TImpressaoCoordenadas(TF_CertificadoInspecao& form, const TLayoutCoordenadas& layout)
      : L(layout), G{.F = form, .R = *form.RDprint2, .Linha = layout.Corpo.Primeira} {}

  void Imprime() {
    TF_CertificadoInspecao& f = G.F;
    // The font size is set before anything is printed, so every page uses it.
    G.R.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
    f.Q_Relatorio->First();
    if (L.Dados == TDadosCoordenadas::Digitados) {
      G.Consignatario = EditOuColuna(f, f.edit_consignatario, "CONSIGNATARIO");
      G.Remetente = EditOuColuna(f, f.edit_remetente, "REMETENTE");
      G.Embarcador = EditOuColuna(f, f.edit_embarcador, "EMBARCADOR");
    } else {
      G.Consignatario = Coluna(G.F, "CONSIGNATARIO");
    }
    // MemoAparado trims only the text written back; the printed lines come from Memo1 as it
    // stands, trimmed only when an observation is joined.
    const std::string memo = L.MemoAparado ? Trim(f.Memo1->Text()) : f.Memo1->Text();
    ComMemoRestaurado(*f.Memo1, memo, [&] {
      const std::string observacao = Coluna(G.F, "OBSERVACAO_CERTIFICADO");
      if (!Trim(observacao).empty())
        f.Memo1->SetText(Trim(Trim(f.Memo1->Text()) + " " + observacao));
      // In Digitados mode, an edit date of zero or less gives the first row's data_emissao,
      // because the query was moved to the first row above.
      G.Data = L.Dados == TDadosCoordenadas::Digitados
                   ? DataDigitadaOu(G, f.Q_Relatorio->FieldByName("data_emissao")->AsDateTime())
                   : DataFaturamento(G);
      Corpo();
    });
  }

private:
  int Usadas() const { return G.Linha - L.Corpo.Primeira; }
  bool Cheia() const { return Usadas() == L.Corpo.Linhas; }

  void Quebra() {
    ImprimeTabela(G.R, G, L.Rodape);
    G.R.NewPage();
    G.Linha = L.Corpo.Primeira;
    G.Peso = G.Quantidade = 0;
  }

  void Corpo() {
    TF_CertificadoInspecao& f = G.F;
    TQuery& q = *f.Q_Relatorio;
    while (!q.Eof()) {
      if (Cheia())
        Quebra();
      ImprimeItem(G, L.LinhaItem);
      VerificaDiversos(f);
    }

    const TLineList& memo = f.Memo1->Lines();
    // Unlike the small-block guide, the limit here is the whole body. With an empty memo, the row
    // is skipped only when the last page is exactly full; for example, 20 of 20 lines used.
    if (memo.Count() > 0 || Usadas() < L.Corpo.Linhas) {
      if (Cheia())
        Quebra();
      if (G.Linha != L.Corpo.Primeira)
        G.R.PrintTextStyled(G.Linha++, L.ColunaFecho, ReplicaCaractere('*', 74), rdstyle::Normal);
    }
    // Set for the memo loop only, so a footer printed by Quebra inside it can tell it broke within
    // the observation. It is cleared before the final footer.
    G.NaObservacao = true;
    for (int i = 0; i < memo.Count(); ++i) {
      if (Cheia())
        Quebra();
      if (i == 0 || G.Linha == L.Corpo.Primeira)
        G.R.PrintTextStyled(G.Linha, L.ColunaObs, "OBS:", L.EstiloObs);
      // Copy is 1-based: it keeps the first 72 characters of the line.
      const std::string linha = L.Justifica ? JustificaTexto(memo[i], 72) : Copy(memo[i], 1, 72);
      G.R.PrintTextStyled(G.Linha++, L.ColunaTexto, " " + linha, L.EstiloObs);
    }
    G.NaObservacao = false;
    ImprimeTabela(G.R, G, L.Rodape);
  }

  const TLayoutCoordenadas& L;
  TGuia G;
};

} // namespace

void ImprimeGuiaCoordenadas(TF_CertificadoInspecao& Form, const TLayoutCoordenadas& Layout) {
  TImpressaoCoordenadas(Form, Layout).Imprime();
}

TDateTime DataFaturamento(const TGuia& g) {
  auto query = NovaConsulta(
      {"SELECT Kelda_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento ", "  FROM dual "});
  query->ParamByName("CODIGO_EMPRESA")->SetValue(g.F.Q_Relatorio->FieldByName("CODIGO_EMPRESA")->Value());
  query->Open();
  // No row or a null result gives today's date instead.
  if (query->IsEmpty() || query->FieldByName("Data_Faturamento")->IsNull())
    return Date();
  return query->FieldByName("Data_Faturamento")->AsDateTime();
}

} // namespace kelda::guia_transito
