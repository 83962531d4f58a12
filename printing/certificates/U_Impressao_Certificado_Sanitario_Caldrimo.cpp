/*
 * Prints the Caldrimo certificates, one per invoice, from the report query that ReabreRelatorioBB
 * reopens. TImpressaoCaldrimo captures the parties, the issue date and the first invoice from the
 * first row, then walks the rows. A new invoice closes the current certificate with its block and
 * starts a fresh page. A full page is broken with a block and a continuation mark. The observation
 * goes inside the item area once it just fits the lines left, or at the invoice's last item.
 */
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Caldrimo.h"

#include "framework/U_RotinasBanco.h"
#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_CertificadoFamiliaBB.h"
#include "printing/certificates/U_RotinasInspecao.h"

namespace kelda {

namespace {

namespace certificado_caldrimo {

using namespace familia_bb;

class TImpressaoCaldrimo {
public:
  explicit TImpressaoCaldrimo(TF_CertificadoInspecao& form) : F(form), Q(*form.Q_Relatorio), P(*form.RDprint2) {}

  void Imprime() {
    ReabreRelatorioBB(Q, true);
    Q.First();
    Obs = Observacao();
    // Ceiling division: a length of 2W+1 for width W gives 3 lines. Obs always carries W asterisks
    // plus "Obs:", so any non-blank observation needs at least 2 lines. When the memo and the
    // order observation are both blank, LinhasObs stays 0 and nothing is printed inside the loop.
    if (!Trim(Observada()).empty())
      LinhasObs = (Length(Obs) + kLarguraObservacao - 1) / kLarguraObservacao;
    Captura();

    while (!Q.Eof()) {
      // The finished invoice's block uses the invoice text taken earlier, before Toma takes the
      // new row's text. The item count restarts for the new invoice.
      if (Nota.Mudou(Q)) {
        ImprimeBloco(Nota.Texto);
        P.Nova();
        ItensNota = 0;
        Nota.Toma(Q);
      }
      if (P.Cheia())
        Quebra();
      P.Item(ItemDoRelatorio(F));
      ++ItensNota;
      // Two triggers: exactly LinhasObs lines remain before kLinhaCheia, or ItensNota reaches the
      // invoice's QTDE_ITEM_NOTA. LinhasObs is computed only once, from the first row.
      if (LinhasObs > 0 &&
          (kLinhaCheia - P.Linha == LinhasObs || ItensNota == Q.FieldByName("QTDE_ITEM_NOTA")->AsInteger())) {
        // An observation longer than the lines left goes on after a page break.
        ImprimeObservacaoBB(P.R, P.Linha, Obs, [this] { Quebra(); });
        Obs = Observacao();
      }
      Q.Next();
      VerificaDiversos(F);
    }

    // When no observation text exists at all, the item area is closed by asterisks, but only if
    // the page is neither full nor still empty.
    if (Trim(Observada()).empty() && !P.Cheia() && P.Linha != kPrimeiraLinha)
      P.R.PrintTextStyled(P.Linha++, kColunaTexto, ReplicaCaractere('*', kLarguraObservacao), rdstyle::Comp17);
    ImprimeBloco(Q.FieldByName("NOTAS")->AsString());
  }

private:
  // The memo and the order's certificate observation of the current row.
  std::string Observada() const { return F.Memo1->Text() + " " + Q.FieldByName("OBSERVACAO_CERTIFICADO")->AsString(); }
  // The leading asterisks fill a whole observation line, so the "Obs:" text always starts on the
  // second line.
  std::string Observacao() const { return ReplicaTexto("*", kLarguraObservacao) + "Obs:" + Trim(Observada()); }

  void Captura() {
    Consignatario = EditOuColuna(F, F.edit_consignatario, "CONSIGNATARIO");
    // A sender equal to kRemetenteProprio prints the company name with the fixed shipper. Other
    // senders take the typed edit or the row's column through EditOuColuna.
    if (Q.FieldByName("REMETENTE")->AsString() == kRemetenteProprio) {
      Remetente = RazaoSocialEmpresa3();
      Embarcador = kEmbarcadorProprio;
    } else {
      Remetente = EditOuColuna(F, F.edit_remetente, "REMETENTE");
      Embarcador = EditOuColuna(F, F.edit_embarcador, "EMBARCADOR");
    }
    const TDateTime digitada = F.edit_data_emissao->Date();
    // A typed date counts only when positive; otherwise the server's date and time are used.
    Emissao = digitada > 0 ? digitada : DataHoraServidor();
    // Nota starts at the first row's invoice; the loop compares every row against it.
    Nota.Toma(Q);
  }

  void ImprimeBloco(const std::string& notas) {
    TBlocoBB bloco = BlocoDoRelatorio(F, P.Peso, P.Quantidade, Emissao);
    bloco.Notas = notas;
    bloco.Remetente = Remetente;
    bloco.Consignatario = Consignatario;
    bloco.Embarcador = Embarcador;
    ImprimeBlocoBB(P.R, bloco);
  }

  // The invoice goes on on the next page: its block of this page, "CONTINUA..." below the last line.
  void Quebra() {
    ImprimeBloco(Q.FieldByName("NOTAS")->AsString());
    // Unlike the standalone print, the mark goes on the current line and not on a stored item
    // line.
    P.Continua(P.Linha);
  }

  TF_CertificadoInspecao& F;
  TQuery& Q;
  TPaginaBB P;
  TNotaBB Nota;
  // This counts the items of the current invoice; it is compared with QTDE_ITEM_NOTA and reset at
  // each new invoice.
  int ItensNota = 0;
  std::string Obs;
  int LinhasObs = 0;
  std::string Remetente, Consignatario, Embarcador;
  TDateTime Emissao = 0;
};

} // namespace certificado_caldrimo

} // namespace

void ImprimeCertificadoSanitarioCaldrimo(TF_CertificadoInspecao& Form) {
  certificado_caldrimo::TImpressaoCaldrimo(Form).Imprime();
}

} // namespace kelda
