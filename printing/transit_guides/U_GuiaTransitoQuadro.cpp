/*
 * Prints a framed-page transit guide from the form's report query: one item line per row, then the
 * observation in fixed-width pieces padded with asterisks, then asterisk rows to the body's end.
 * Every step shares one TGuia that holds the current line and the page's weight and quantity
 * totals. When the body is full, the layout's block and "CONTINUA..." are printed and a new page
 * starts at the body's first line with the totals at zero.
 */
#include "printing/transit_guides/U_GuiaTransitoQuadro.h"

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

class TImpressaoQuadro {
public:
  TImpressaoQuadro(TF_CertificadoInspecao& form, const TLayoutQuadro& layout)
      : L(layout), G{.F = form, .R = *form.RDprint1, .Linha = layout.Corpo.Primeira} {}

  // Header values are read with the query on its first row, before any item is printed, and
  // batches are marked only when there is a row.
  void Imprime() {
    TF_CertificadoInspecao& f = G.F;
    TQuery& q = *f.Q_Relatorio;
    q.First();
    G.Consignatario = EditOuColuna(f, f.edit_consignatario, "CONSIGNATARIO");
    G.Remetente = EditOuColuna(f, f.edit_remetente, "REMETENTE");
    G.Embarcador = EditOuColuna(f, f.edit_embarcador, "EMBARCADOR");
    G.Data = DataDigitadaOu(G, Date());
    G.Destino = Coluna(G.F, "DESTINO");
    if (!q.IsEmpty())
      MarcaLotesClausulaIn(f);

    while (!q.Eof()) {
      if (Usadas() + L.ReservaItem >= L.Corpo.Linhas)
        FimDePagina();
      ImprimeTabela(G.R, G, L.LinhaItem, 0, G.Linha);
      // Totals are added after the item prints and are zeroed by FimDePagina, so the block shows
      // the current page's sums.
      G.Quantidade += q.FieldByName("QUANTIDADE")->AsFloat();
      G.Peso += q.FieldByName("PESO")->AsFloat();
      if (L.Validade)
        ImprimeValidade();
      q.Next();
      ++G.Linha;
      EscreveCampos(G);
      VerificaDiversos(f);
    }

    // Example: Largura 128 and a 300-character text give pieces of 128, 128 and 44 characters, the
    // last padded with 84 asterisks.
    for (std::string texto = Observacao(); !texto.empty(); ++G.Linha) {
      if (Usadas() >= L.Corpo.Linhas)
        FimDePagina();
      std::string peca = Copy(texto, 1, L.Largura);
      texto = Copy(texto, L.Largura + 1, Length(texto));
      peca += ReplicaCaractere('*', L.Largura - Length(peca));
      G.R.PrintTextStyled(G.Linha, L.ColunaPeca, peca, rdstyle::Comp17);
    }
    for (; Usadas() < L.Corpo.Linhas; ++G.Linha)
      G.R.PrintTextStyled(G.Linha, L.ColunaPeca, ReplicaCaractere('*', L.Largura), rdstyle::Comp17);
    L.Bloco(G);
  }

private:
  int Usadas() const { return G.Linha - L.Corpo.Primeira; }

  void FimDePagina() {
    L.Bloco(G);
    G.R.PrintTextStyled(G.Linha, L.ColunaContinua, "CONTINUA...", rdstyle::Comp17);
    G.Linha = L.Corpo.Primeira;
    G.R.NewPage();
    G.Peso = G.Quantidade = 0;
  }

  // The row's validity on the line below its item, padded with asterisks to 150 characters.
  void ImprimeValidade() {
    const std::string validade = Trim(Coluna(G.F, "producao_validade_produto"));
    if (validade.empty() || !G.F.CheckBox1->Checked())
      return;
    ++G.Linha;
    G.R.PrintTextStyled(G.Linha, 7, validade + ReplicaCaractere('*', 150 - Length(validade)), rdstyle::Comp17);
  }

  std::string Observacao() const {
    TF_CertificadoInspecao& f = G.F;
    std::string texto = Trim(f.Memo1->Text());
    if (L.Observacao == TObservacaoQuadro::TresTextos)
      texto = Trim(f.DBMemo1->Text()) + texto + Trim(f.edObsGeral->Text());
    texto = JuntaLinhas(texto);
    return Trim(texto).empty() ? std::string() : "OBS: " + texto;
  }

  const TLayoutQuadro& L;
  TGuia G;
};

} // namespace

void ImprimeGuiaQuadro(TF_CertificadoInspecao& Form, const TLayoutQuadro& Layout) {
  TImpressaoQuadro(Form, Layout).Imprime();
}

} // namespace kelda::guia_transito
