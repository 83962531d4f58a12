#include "printing/certificates/U_Impressao_Certificado_Sanitario_Mirandol.h"

#include "framework/U_RotinasBanco.h"
#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/variant.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_CertificadoFamiliaBB.h"
#include "printing/certificates/U_RotinasInspecao.h"

namespace kelda {

namespace {

namespace certificado_mirandol {

using namespace familia_bb;

// Key 0 holds the orders selected in the host's order grid, once per selected row. The grid's current order
// is given back afterwards.
void ChavesDaSelecao(TF_CertificadoInspecao& F) {
  LimpaClausulaIn(0);
  TQuery& pedidos = *F.Q_Pedidos;
  const TBookmarkList& selecao = F.DBGrid2->SelectedRows();
  if (selecao.Count() == 0)
    return;
  const TBookmark atual = pedidos.GetBookmark();
  for (int i = 0; i < selecao.Count(); ++i) {
    pedidos.GotoBookmark(selecao.Items(i));
    InsereClausulaIn(0, Variant(pedidos.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger()));
  }
  if (pedidos.BookmarkValid(atual))
    pedidos.GotoBookmark(atual);
}

// The two Mirandol layouts: the north plant's makes its own report of the selected orders and a certificate
// per invoice; the other prints the host's report as one list.
class TImpressaoMirandol {
public:
  TImpressaoMirandol(TF_CertificadoInspecao& form, bool norte)
      : F(form), Q(*form.Q_Relatorio), P(*form.RDprint2), Norte(norte) {}

  void Imprime() {
    if (Norte) {
      ChavesDaSelecao(F);
      ReabreRelatorioBB(Q, false);
    }
    Q.First();
    Captura();

    while (!Q.Eof()) {
      if (Norte && Nota.Mudou(Q)) {
        ImprimeBloco(Nota.Texto);
        P.Nova();
        Nota.Toma(Q);
      }
      if (P.Cheia())
        Quebra();
      Guardada = P.Linha;
      P.Item(ItemDoRelatorio(F));
      Q.Next();
      VerificaDiversos(F);
    }

    if (F.Memo1->Lines().Count() >= 1 || !P.Cheia()) {
      if (P.Cheia())
        Quebra(Norte);
      if (P.Linha != kPrimeiraLinha)
        P.R.PrintTextStyled(P.Linha++, kColunaTexto, ReplicaCaractere('*', 73), rdstyle::Normal);
    }
    ImprimeMemoBB(P.R, P.Linha, F.Memo1->Text(), [this] { Quebra(); });
    ImprimeBloco(Q.FieldByName("NOTAS")->AsString());
  }

private:
  void Captura() {
    Consignatario = Q.FieldByName("CONSIGNATARIO")->AsString();
    if (Norte) {
      Nota.Toma(Q);
      return;
    }
    if (Q.FieldByName("REMETENTE")->AsString() == kRemetenteProprio) {
      Remetente = RazaoSocialEmpresa3();
      Embarcador = kEmbarcadorProprio;
    } else {
      Remetente = Q.FieldByName("REMETENTE")->AsString();
      Embarcador = Q.FieldByName("EMBARCADOR")->AsString();
    }
  }

  void ImprimeBloco(const std::string& notas, bool empresa = false) {
    TBlocoBB bloco = BlocoDoRelatorio(F, P.Peso, P.Quantidade, Date());
    bloco.Notas = notas;
    bloco.Consignatario = Consignatario;
    if (Norte) {
      const std::string nomeEmpresa = F.Q_Empresa->FieldByName("NOME_EMPRESA")->AsString();
      bloco.Remetente = Q.FieldByName("REMETENTE")->AsString();
      bloco.Embarcador = nomeEmpresa;
      if (empresa)
        bloco.Empresa = nomeEmpresa;
      ImprimeBlocoBB(P.R, bloco, BlocoMirandolNorte);
      return;
    }
    const bool transferencia = F.CheckBox2->Checked();
    bloco.Remetente = transferencia ? F.edtRemetente->Text() : Remetente;
    bloco.Embarcador = transferencia ? F.edtEmbarcador->Text() : Embarcador;
    ImprimeBlocoBB(P.R, bloco);
  }

  // The page's block, "CONTINUA..." on the line of the last item, and the next page.
  void Quebra(bool empresa = false) {
    ImprimeBloco(Q.FieldByName("NOTAS")->AsString(), empresa);
    P.Continua(Guardada);
  }

  TF_CertificadoInspecao& F;
  TQuery& Q;
  TPaginaBB P;
  bool Norte;
  TNotaBB Nota;
  int Guardada = 0; // the line of the last item printed
  std::string Remetente, Consignatario, Embarcador;
};

} // namespace certificado_mirandol

} // namespace

void ImprimeCertificadoSanitarioMirandol(TF_CertificadoInspecao& Form) {
  certificado_mirandol::TImpressaoMirandol(Form, false).Imprime();
}

void ImprimeCertificadoSanitarioMirandolNorte(TF_CertificadoInspecao& Form) {
  certificado_mirandol::TImpressaoMirandol(Form, true).Imprime();
}

} // namespace kelda
