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
      : F(form), Q(*form.Q_Relatorio), R(*form.RDprint2), Norte(norte) {}

  void Imprime() {
    if (Norte) {
      ChavesDaSelecao(F);
      ReabreRelatorioBB(Q, false);
    }
    Q.First();
    Captura();

    while (!Q.Eof()) {
      if (Norte && Q.FieldByName("NOTAS")->AsFloat() != NotaAtual) {
        ImprimeBloco(NotaTexto);
        R.NewPage();
        Linha = kPrimeiraLinha;
        Peso = Quantidade = 0;
        TomaNota();
      }
      if (Linha == kLinhaCheia)
        Quebra();
      ImprimeItemBB(R, Linha, ItemDoRelatorio(F));
      Quantidade += Q.FieldByName("QUANTIDADE")->AsFloat();
      Peso += Q.FieldByName("PESO")->AsFloat();
      Q.Next();
      Guardada = Linha++;
      VerificaDiversos(F);
    }

    if (F.Memo1->Lines().Count() >= 1 || Linha < kLinhaCheia) {
      if (Linha == kLinhaCheia)
        Quebra(Norte);
      if (Linha != kPrimeiraLinha)
        R.PrintTextStyled(Linha++, kColunaTexto, ReplicaCaractere('*', 73), rdstyle::Normal);
    }
    ImprimeMemoBB(R, Linha, F.Memo1->Text(), [this] { Quebra(); });
    ImprimeBloco(Q.FieldByName("NOTAS")->AsString());
  }

private:
  void Captura() {
    Consignatario = Q.FieldByName("CONSIGNATARIO")->AsString();
    if (Norte) {
      TomaNota();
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
  void TomaNota() {
    NotaAtual = Q.FieldByName("NOTAS")->AsFloat();
    NotaTexto = Q.FieldByName("NOTAS")->AsString();
  }

  void ImprimeBloco(const std::string& notas, bool empresa = false) {
    TBlocoBB bloco = BlocoDoRelatorio(F, Peso, Quantidade, Date());
    bloco.Notas = notas;
    bloco.Consignatario = Consignatario;
    if (Norte) {
      const std::string nomeEmpresa = F.Q_Empresa->FieldByName("NOME_EMPRESA")->AsString();
      bloco.Remetente = Q.FieldByName("REMETENTE")->AsString();
      bloco.Embarcador = nomeEmpresa;
      if (empresa)
        bloco.Empresa = nomeEmpresa;
      ImprimeBlocoBB(R, bloco, BlocoMirandolNorte);
      return;
    }
    const bool transferencia = F.CheckBox2->Checked();
    bloco.Remetente = transferencia ? F.edtRemetente->Text() : Remetente;
    bloco.Embarcador = transferencia ? F.edtEmbarcador->Text() : Embarcador;
    ImprimeBlocoBB(R, bloco);
  }

  // The page's block, "CONTINUA..." on the line of the last item, and the next page.
  void Quebra(bool empresa = false) {
    ImprimeBloco(Q.FieldByName("NOTAS")->AsString(), empresa);
    Linha = kPrimeiraLinha;
    R.PrintTextStyled(Guardada, kColunaContinua, "CONTINUA...", rdstyle::Comp17);
    R.NewPage();
    Peso = Quantidade = 0;
  }

  TF_CertificadoInspecao& F;
  TQuery& Q;
  TRDprint& R;
  bool Norte;
  int Linha = kPrimeiraLinha;
  int Guardada = 0;
  double Peso = 0;
  double Quantidade = 0;
  double NotaAtual = 0;
  std::string NotaTexto;
  std::string Remetente, Consignatario, Embarcador;
};

} // namespace

void ImprimeCertificadoSanitarioMirandol(TF_CertificadoInspecao& Form) {
  TImpressaoMirandol(Form, false).Imprime();
}

void ImprimeCertificadoSanitarioMirandolNorte(TF_CertificadoInspecao& Form) {
  TImpressaoMirandol(Form, true).Imprime();
}

} // namespace kelda
