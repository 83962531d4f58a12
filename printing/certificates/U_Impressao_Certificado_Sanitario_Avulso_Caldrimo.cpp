/*
 * Prints a standalone Caldrimo certificate from the items typed into the form's query and from the
 * form's edits, using the family BB page and block printers. TImpressaoAvulsa walks the query once
 * and checks before each item whether TPaginaBB is full. On a full page, Quebra prints that page's
 * block and a continuation mark. After the items come a row of asterisks, the trimmed memo as
 * observation, and the final block.
 */
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Avulso_Caldrimo.h"

#include "framework/U_RotinasTexto.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/strutils.h"
#include "printing/U_CertificadoInspecaoAvulsa.h"
#include "printing/certificates/U_CertificadoFamiliaBB.h"

namespace kelda {

namespace {

namespace certificado_avulso_caldrimo {

using namespace familia_bb;

class TImpressaoAvulsa {
public:
  explicit TImpressaoAvulsa(TF_CertificadoInspecaoAvulsa& form)
      : F(form), Q(*form.Q_Certificado_Avulsa), P(*form.RDprint1) {}

  void Imprime() {
    // The memo is trimmed once here and printed only after all the items.
    const std::string observacao = Trim(F.Memo1->Text());
    Q.First();
    // The four parties are read once before the loop, so every page's block carries the same
    // values.
    Remetente = F.Edit13->Text();
    Consignatario = F.Edit2->Text();
    Embarcador = F.Edit15->Text();
    Destino = F.Edit4->Text();

    while (!Q.Eof()) {
      if (P.Cheia())
        Quebra();
      // This is stored before P.Item moves the line on, so a later break marks the item's own line
      // and not the line after it.
      Guardada = P.Linha;
      P.Item({Q.FieldByName("DESCRICAO")->AsString(), Q.FieldByName("PESO")->AsFloat(),
              Q.FieldByName("VOLUME")->AsFloat(), Q.FieldByName("NATUREZA")->AsString()});
      Q.Next();
    }

    // A typed memo forces the asterisk row, breaking a full page first with destinoNaData set.
    // With no memo, a full page gets no row. A page still at kPrimeiraLinha never gets one.
    if (F.Memo1->Lines().Count() >= 1 || !P.Cheia()) {
      if (P.Cheia())
        Quebra(true);
      if (P.Linha != kPrimeiraLinha)
        P.R.PrintTextStyled(P.Linha++, kColunaTexto, ReplicaCaractere('*', 73), rdstyle::Normal);
    }
    // A page that is still full gets no observation. Otherwise ImprimeObservacaoBB receives Quebra
    // as its page-break callback.
    if (!P.Cheia())
      ImprimeObservacaoBB(P.R, P.Linha, observacao, [this] { Quebra(); });
    ImprimeBloco();
  }

private:
  void ImprimeBloco(bool destinoNaData = false) {
    TBlocoBB b;
    b.Notas = F.Edit8->Text();
    b.Serie = F.Edit9->Text();
    b.Peso = P.Peso;
    b.Quantidade = P.Quantidade; // the volumes
    b.Graus = F.Edit10->Text() + " " + F.Edit11->Text();
    b.Remetente = Remetente;
    b.Consignatario = Consignatario;
    b.Origem = F.Edit14->Text();
    b.Embarcador = Embarcador;
    b.MeioTransporte = F.Edit3->Text();
    b.Destino = Destino;
    b.HoraLacre = F.Edit5->Text();
    // Edit14 appears twice: here in the seal text, and as Origem.
    b.Lacre = F.Edit6->Text() + " / " + F.Edit14->Text();
    b.Vias = F.Edit7->Text();
    b.Data = Date();
    if (destinoNaData)
      b.DestinoData = Destino;
    ImprimeBlocoBB(P.R, b);
  }

  // The page's block, "CONTINUA..." on the line of the last item, and the next page.
  void Quebra(bool destinoNaData = false) {
    ImprimeBloco(destinoNaData);
    P.Continua(Guardada);
  }

  TF_CertificadoInspecaoAvulsa& F;
  TQuery& Q;
  TPaginaBB P;
  int Guardada = 0; // the line of the last item printed
  std::string Remetente, Consignatario, Embarcador, Destino;
};

} // namespace certificado_avulso_caldrimo

} // namespace

void ImprimeCertificadoSanitarioAvulsoCaldrimo(TF_CertificadoInspecaoAvulsa& Form) {
  // The printer object lives only for this call, so no page state carries over between prints.
  certificado_avulso_caldrimo::TImpressaoAvulsa(Form).Imprime();
}

} // namespace kelda
