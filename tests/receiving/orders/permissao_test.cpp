// The companies a user may work in, on the demo plant's two companies (company 1's fifteen orders, company 2's
// 521): the list opens on a company the user may see or on none, and says why; no control writes an order of a
// company the user may not work in, whatever the host made current or the box was given, and a right revoked
// while the screens are open counts at the next press.
#include "detalhe_fixture.h"

#include "erp/routines/routines.h"
#include "platform/db/fields.h"
#include "platform/grid/cxgrid.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/input.h"
#include "platform/vcl/menus.h"
#include "receiving/orders/U_ExportaOrdemRecebimento.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

using namespace kelda;
using namespace kelda::testing_receiving;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using D = TF_OrdemRecebimentoDetalhe;

std::string SemPermissao(int empresa) {
  return "O usuário não tem permissão para a empresa " + std::to_string(empresa);
}

// ANA works in company 1 alone, BRUNO in both, CAIO in none.
void Usuarios(Session& session) {
  session.Execute("INSERT INTO KELDA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) SELECT 'ANA', 1 FROM DUAL "
                  "UNION ALL SELECT 'BRUNO', 1 FROM DUAL UNION ALL SELECT 'BRUNO', 2 FROM DUAL");
}

// Every column of the orders and the rows that hang on them, as stored.
std::string Guardado(Session& session) {
  std::string texto;
  for (const char* sql : {"SELECT * FROM KELDA_VEN.RECEPCAO_PRODUTO ORDER BY ID_RECEPCAO_PRODUTO",
                          "SELECT * FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO ORDER BY ID_RECEPCAO_ITEM_PROGRAMADO",
                          "SELECT * FROM KELDA_VEN.RECEPCAO_FORMA_ENTRADA ORDER BY ID_RECEPCAO_FORMA_ENTRADA",
                          "SELECT * FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO ORDER BY ID_ITEM_RECEPCAO_PRODUTO",
                          "SELECT * FROM KELDA_VEN.LOTE_DEVOLUCAO ORDER BY ID_LOTE_DEVOLUCAO"}) {
    for (const auto& linha : session.Query(sql).Rows) {
      for (const Variant& v : linha)
        texto += (v.IsNullOrEmpty() ? std::string("-") : v.AsString()) + "|";
      texto += "\n";
    }
    texto += "--\n";
  }
  return texto;
}

// The list as the host's export opens it, modeless or modal, for a user with a current company the user may not
// see.
class ListaNegada : public BibliotecaComDemo {
public:
  ListaNegada() : BibliotecaComDemo(Semente::Demo) { Usuarios(session); }

  // What the list shows and offers: no order in the dataset or the grid, a blank box offering the companies the
  // user may see, and no control that makes or changes an order.
  void Verifica(TF_OrdemRecebimento& f, const std::vector<std::string>& oferecidas) {
    EXPECT_TRUE(f.MainTable->IsEmpty());
    f.View_OrdemRecebimento->FetchAllRecords();
    EXPECT_EQ(f.View_OrdemRecebimento->RowCount(), 0);
    EXPECT_TRUE(f.cbEmpresas->KeyValue().IsNullOrEmpty());
    EXPECT_EQ(f.cbEmpresas->Text(), "");
    std::vector<std::string> linhas;
    for (int i = 0; i < f.cbEmpresas->RowCount(); ++i)
      linhas.push_back(f.cbEmpresas->RowText(i));
    EXPECT_EQ(linhas, oferecidas);
    for (TControl* botao : std::initializer_list<TControl*>{f.B_Novo, f.B_Altera, f.B_Exclui})
      EXPECT_FALSE(botao->Enabled()) << botao->Name();
    for (TMenuItem* item : {f.Novo1, f.Altera1, f.Exclui1})
      EXPECT_FALSE(item->Enabled()) << item->Name();
    EXPECT_FALSE(input::Click(f.B_Novo));
  }
};

TEST_F(ListaNegada, ACurrentCompanyTheUserMayNotSeeListsNothingAndSaysWhy) {
  const std::string matriz = "( 01) Frigorífico Vale do Taquari Ltda";
  const struct {
    const char* Usuario;
    int Atual;
    int Negada; // by the session's switch, 0: none
    std::vector<std::string> Oferecidas;
  } casos[] = {
      {"ANA", 2, 0, {matriz}},
      {"CAIO", 1, 0, {}}, // the user of no company
      {"CAIO", 2, 0, {}},
      {"KELDA", 2, 2, {matriz}},
  };
  const std::string antes = Guardado(session);
  for (const auto& caso : casos) {
    for (bool modal : {false, true}) {
      SCOPED_TRACE(std::string(caso.Usuario) + " in " + std::to_string(caso.Atual) + (modal ? " modal" : " modeless"));
      session.SetUserName(caso.Usuario);
      session.SetCurrentCompany(Variant(caso.Atual));
      if (caso.Negada != 0)
        erp::SetCompanyPermission(session, caso.Negada, false);
      const std::size_t dialogos = script.Dialogs().size();
      script.Answer(mrOk, SemPermissao(caso.Atual));
      bool visto = false;
      if (modal)
        script.OnModalOnce("TF_OrdemRecebimento", [&](TCustomForm& f) {
          visto = true;
          Verifica(dynamic_cast<TF_OrdemRecebimento&>(f), caso.Oferecidas);
          f.Close();
        });
      Ex_F_OrdemRecebimento(nullptr, modal);
      if (!modal) {
        ASSERT_NE(F_OrdemRecebimento, nullptr);
        Verifica(*F_OrdemRecebimento, caso.Oferecidas);
        FreeObject(F_OrdemRecebimento);
      }
      EXPECT_EQ(visto, modal);
      ASSERT_EQ(script.Dialogs().size(), dialogos + 1);
      EXPECT_EQ(script.Dialogs().back().Text, SemPermissao(caso.Atual));
      EXPECT_EQ(script.Dialogs().back().Type, mtWarning);
      if (caso.Negada != 0)
        erp::SetCompanyPermission(session, caso.Negada, true);
    }
  }
  EXPECT_EQ(Guardado(session), antes);
}

// The box given the denied company by code, the list still lists none of its orders; the company the box offers
// lists its own, and lets the clerk make a new order there.
TEST_F(ListaNegada, OnlyACompanyTheUserMaySeeIsListed) {
  session.SetUserName("ANA");
  session.SetCurrentCompany(Variant(2));
  script.Answer(mrOk, SemPermissao(2));
  Ex_F_OrdemRecebimento(nullptr, false);
  ASSERT_NE(F_OrdemRecebimento, nullptr);
  TF_OrdemRecebimento& f = *F_OrdemRecebimento;

  f.cbEmpresas->SetKeyValue(Variant(2));
  script.Answer(mrOk, SemPermissao(2));
  input::Click(f.B_Localiza);
  EXPECT_TRUE(f.MainTable->IsEmpty());
  EXPECT_FALSE(f.B_Novo->Enabled());
  EXPECT_EQ(script.PendingAnswers(), 0u);

  input::Choose(f.cbEmpresas, 0);
  f.View_OrdemRecebimento->FetchAllRecords();
  EXPECT_EQ(f.View_OrdemRecebimento->RowCount(),
            Value("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE CODIGO_EMPRESA = 1").AsInteger());
  EXPECT_EQ(f.View_OrdemRecebimento->RowCount(), 15);
  for (f.MainTable->First(); !f.MainTable->Eof(); f.MainTable->Next())
    EXPECT_EQ(f.MainTable->FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
  EXPECT_TRUE(f.B_Novo->Enabled());
  EXPECT_TRUE(f.B_Altera->Enabled());
  FreeObject(F_OrdemRecebimento);
}

// BRUNO's list on company 2 with its order 521, the right to company 2 then revoked while the screens are open:
// every control that would write refuses naming the company, before any question, and nothing is stored. With the
// right back, the same save stores.
class DireitoRevogado : public DetalheAberto {
public:
  DireitoRevogado() : DetalheAberto(Semente::Demo) {
    Usuarios(session);
    session.SetUserName("BRUNO");
  }
  void SetUp() override {
    DetalheAberto::SetUp();
    input::Choose(form->cbEmpresas, 1);
    ASSERT_THAT(Numeros(), ElementsAre(521));
  }
  void Revoga() { Run("DELETE FROM KELDA.USUARIO_EMPRESA WHERE USUARIO = 'BRUNO' AND CODIGO_EMPRESA = 2"); }
  void Devolve() { Run("INSERT INTO KELDA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('BRUNO', 2)"); }
  // The detail form on 521 with an unsaved change, as a clerk leaves it before pressing.
  D& AbreAlterada() {
    D& d = Abre(521);
    Lista().FieldByName("OBSERVACAO")->SetAsString("alterada pelo BRUNO");
    return d;
  }
};

TEST_F(DireitoRevogado, EveryControlThatWritesAnOrderOfTheCompanyRefusesIt) {
  const std::string antes = Guardado(session);
  // Each control, on the screen as the clerk has it just before the right is revoked; Sair asks whether to save.
  const struct {
    const char* Nome;
    std::function<TControl*()> Tela;
    bool Pergunta = false;
  } caminhos[] = {
      {"&Grava", [&] { return AbreAlterada().B_Grava; }},
      {"&Liberar Recepção", [&] { return AbreAlterada().B_LiberarRecepcao; }},
      {"&Novo of the detail form", [&] { return AbreAlterada().B_Novo; }},
      {"&Sair", [&] { return AbreAlterada().B_Sair; }, true},
      {"G&erar Pallets", [&] { return AbreAlterada().btnGerarPallets; }},
      {"adding a programmed item", [&] { return AbreAlterada().Btn_AdicionaItensProgramados; }},
      {"adding an entry form", [&] { return AbreAlterada().Btn_AdicionaItensNaoProgramados; }},
      {"modifying a programmed item", [&] { return AbreAlterada().Btn_ModificaItensProgramados; }},
      {"deleting a programmed item", [&] { return AbreAlterada().Btn_ExcluirItensProgramados; }},
      {"&Altera", [&] { return form->B_Altera; }},
      {"&Exclui", [&] { return form->B_Exclui; }},
      {"&Novo of the list", [&] { return form->B_Novo; }},
  };
  for (const auto& caminho : caminhos) {
    SCOPED_TRACE(caminho.Nome);
    // What the refused press left unsaved is dropped, as the clerk leaving without saving does.
    FreeObject(F_OrdemRecebimentoDetalhe);
    if (Lista().State() != dsBrowse)
      Lista().Cancel();
    Lista().CancelUpdates();
    Posiciona(521);
    TControl* controle = caminho.Tela();
    const std::size_t dialogos = script.Dialogs().size();
    const std::size_t modais = script.ModalForms().size();
    Revoga();
    if (caminho.Pergunta)
      script.Answer(mrYes, "Deseja gravar o registro?");
    script.Answer(mrOk, SemPermissao(2));
    if (controle->Enabled())
      input::Click(controle);
    else // a control the order's screen leaves disabled: its handler by code meets the same refusal
      input::Dispatch(controle, [&] { controle->Click(); });
    EXPECT_EQ(script.PendingAnswers(), 0u);
    ASSERT_EQ(script.Dialogs().size(), dialogos + (caminho.Pergunta ? 2 : 1)) << script.Transcript();
    EXPECT_EQ(script.Dialogs().back().Text, SemPermissao(2));
    EXPECT_EQ(script.Dialogs().back().Type, mtError);
    EXPECT_EQ(script.ModalForms().size(), modais) << "no form opened";
    EXPECT_EQ(Guardado(session), antes);
    Devolve();
  }

  // Reopened after the revocation, the list lists none of the company's orders and says why.
  FreeObject(F_OrdemRecebimentoDetalhe);
  Revoga();
  script.Answer(mrOk, SemPermissao(2));
  input::Click(form->B_Localiza);
  EXPECT_THAT(Numeros(), IsEmpty());
  EXPECT_FALSE(form->B_Novo->Enabled());
  EXPECT_FALSE(form->B_Altera->Enabled());
  EXPECT_EQ(script.PendingAnswers(), 0u);

  // The right back, the list lists 521 again and the save stores.
  Devolve();
  input::Click(form->B_Localiza);
  ASSERT_THAT(Numeros(), ElementsAre(521));
  input::Click(AbreAlterada().B_Grava);
  EXPECT_EQ(DaOrdem(521, "OBSERVACAO"), "alterada pelo BRUNO");
}

} // namespace
