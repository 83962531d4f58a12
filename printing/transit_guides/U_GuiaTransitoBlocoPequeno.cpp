/*
 * Prints a small-block transit guide from the report query. Imprime resolves the print's values on
 * the first row and shrinks the body when the page block would cover its last lines. It can also
 * append the certificate observation to the memo before marking batches. Corpo then walks the
 * rows, and Quebra closes each full page with the layout's block, opens a new page and zeroes the
 * page totals. BlocoEscolhido and LinhaBlocoEscolhido let a layout pick the compact or the full
 * block from Q_Verifica_Imprime_Dados.
 */
#include "printing/transit_guides/U_GuiaTransitoBlocoPequeno.h"

#include "framework/U_RotinasBanco.h"
#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/sys/datetime.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_MarcacaoLotes.h"
#include "printing/certificates/U_RotinasInspecao.h"

namespace kelda::guia_transito {

namespace {

class TImpressaoBlocoPequeno {
public:
  TImpressaoBlocoPequeno(TF_CertificadoInspecao& form, const TLayoutBlocoPequeno& layout)
      : L(layout), G{.F = form, .R = *form.RDprint1, .Linha = layout.Corpo.Primeira}, Corpo_(layout.Corpo),
        LimiteFecho_(layout.LimiteFecho) {}

  void Imprime() {
    TF_CertificadoInspecao& f = G.F;
    TQuery& q = *f.Q_Relatorio;
    // The query has to be on the first row before Resolve, which reads the first row's columns,
    // and before Corpo, which prints from here to Eof.
    q.First();
    Resolve();
    // A body line the page block would print over is the block's: the page takes one item fewer.
    if (L.LinhaBloco != nullptr)
      Corpo_ = AcimaDoBloco(L.Corpo, L.LinhaBloco(G));
    // The closing limit loses as many lines as AcimaDoBloco took from the body. For example, a
    // body shrunk from 20 to 18 lines turns a limit of 16 into 14.
    LimiteFecho_ = L.LimiteFecho - (L.Corpo.Linhas - Corpo_.Linhas);
    if (!L.ObservacaoCertificado) {
      Marca();
      Corpo();
      return;
    }
    // The certificate observation joins the memo's last line for the print; the user's text comes back
    // exactly as typed, also when the print fails.
    ComMemoRestaurado(*f.Memo1, f.Memo1->Text(), [&] {
      const std::string observacao = Coluna(G.F, "OBSERVACAO_CERTIFICADO");
      if (!Trim(observacao).empty())
        f.Memo1->SetText(Trim(Trim(f.Memo1->Text()) + " " + observacao));
      Marca();
      Corpo();
    });
  }

private:
  int Usadas() const { return G.Linha - Corpo_.Primeira; }
  // Equality is enough because G.Linha starts at Primeira, grows by one per printed line, and
  // every print is preceded by this check.
  bool Cheia() const { return Usadas() == Corpo_.Linhas; }

  void Resolve() {
    TF_CertificadoInspecao& f = G.F;
    switch (L.Consignatario) {
    case TConsignatarioBloco::DoRelatorio:
      G.Consignatario = Coluna(G.F, "CONSIGNATARIO");
      break;
    case TConsignatarioBloco::Edit:
      G.Consignatario = EditOuColuna(f, f.edit_consignatario, "CONSIGNATARIO");
      break;
    case TConsignatarioBloco::EditAparado: {
      const std::string texto = Trim(f.edit_consignatario->Text());
      G.Consignatario = texto.empty() ? Coluna(G.F, "CONSIGNATARIO") : texto;
      break;
    }
    }
    if (L.DadosGuia) {
      G.Remetente = EditOuColuna(f, f.edit_remetente, "REMETENTE");
      G.Embarcador = EditOuColuna(f, f.edit_embarcador, "EMBARCADOR");
      G.Data = DataDigitadaOu(G, Date());
    }
    G.Destino = Coluna(G.F, "DESTINO");
  }

  void Marca() {
    if (!G.F.Q_Relatorio->IsEmpty())
      MarcaLotesClausulaIn(G.F);
  }

  // The block is printed before NewPage, while the totals still hold the page being closed. They
  // are zeroed only afterwards.
  void Quebra() {
    L.Bloco(G);
    G.Linha = Corpo_.Primeira;
    G.R.NewPage();
    G.Peso = G.Quantidade = 0;
  }

  void Corpo() {
    TF_CertificadoInspecao& f = G.F;
    TQuery& q = *f.Q_Relatorio;
    while (!q.Eof()) {
      if (Cheia())
        Quebra();
      ImprimeItem(G, L.LinhaItem);
      // Runs after every item, so the form ends up holding the values as they stood after the last
      // printed item.
      EscreveCampos(G);
      VerificaDiversos(f);
    }

    const TLineList& memo = f.Memo1->Lines();
    // With an empty memo, the asterisk row appears only when fewer than LimiteFecho_ lines are
    // used. At the limit or beyond, the page gets no closing row.
    if (memo.Count() > 0 || Usadas() < LimiteFecho_) {
      if (Cheia())
        Quebra();
      // A page that a break has just opened gets no asterisk row at its top.
      if (G.Linha != Corpo_.Primeira)
        G.R.PrintTextStyled(G.Linha++, L.ColunaFecho, ReplicaCaractere('*', L.Asteriscos), rdstyle::Normal);
    }
    for (int i = 0; i < memo.Count(); ++i) {
      if (Cheia())
        Quebra();
      // The label goes on the first memo line and again on the first line of each page that the
      // observation continues onto.
      if (i == 0 || G.Linha == Corpo_.Primeira)
        G.R.PrintTextStyled(G.Linha, 6, "OBS : ", rdstyle::Normal);
      G.R.PrintTextStyled(G.Linha++, 6, "      " + memo[i], rdstyle::Normal);
    }
    // The last page is closed here, because Quebra only closes pages that are followed by another.
    L.Bloco(G);
  }

  const TLayoutBlocoPequeno& L;
  TGuia G;
  TGeometriaItens Corpo_;
  int LimiteFecho_;
};

} // namespace

void ImprimeGuiaBlocoPequeno(TF_CertificadoInspecao& Form, const TLayoutBlocoPequeno& Layout) {
  TImpressaoBlocoPequeno(Form, Layout).Imprime();
}

namespace {

// Reads the current row of Q_Verifica_Imprime_Dados; both conditions must hold for the compact
// block.
bool BlocoCompacto(const TGuia& g) {
  TQuery& parametros = *g.F.Q_Verifica_Imprime_Dados;
  return parametros.FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger() == 1 &&
         parametros.FieldByName("SOMA_FRETE_NOTA")->AsInteger() == 0;
}

} // namespace

void BlocoEscolhido(TGuia& g, void (*Completo)(TF_CertificadoInspecao&)) {
  (BlocoCompacto(g) ? ImprimeDadosGuiaCompacto : Completo)(g.F);
}

int LinhaBlocoEscolhido(const TGuia& g, int Completo) {
  return BlocoCompacto(g) ? PrimeiraLinhaDadosGuiaCompacto() : Completo;
}

} // namespace kelda::guia_transito
