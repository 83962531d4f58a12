/*
 * Exercises the lookup dialog that wraps a caller's statement, shows it in a grid and lets the
 * user pick a row, either from a plain list or through a search box. Each test scripts the modal
 * session with a one-shot handler. It then checks Open's result and, where needed, the statement
 * the dialog built. That statement is the caller's SELECT inside SELECT * FROM ( ), followed by a
 * WHERE marker, the search condition, an ORDER BY marker and the order. The fixture creates one
 * dialog per test, and several tests call Open on it more than once.
 */
#include "framework/C_PesquisaGlobal5.h"

#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/input.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"
#include "tests/fixtures/erp_database.h"

#include <gmock/gmock.h>

using namespace kelda;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr const char* Empresas = "select codigo_empresa, razao_social, cidade from kelda_fis.empresa";

class PesquisaGlobal5 : public ::testing::Test {
protected:
  PesquisaGlobal5() {
    // Code 2's name holds a single quote, doubled in the SQL literal. Codes 1 and 4 contain "aç"
    // in some case, and both 1 and 3 contain "Frigorífico".
    for (const char* linha : {"1, 'Frigorífico Açu', 'Recife'", "2, 'Carnes a''b Ltda', 'Natal'",
                              "3, 'Frigorífico Norte', 'Belém'", "4, 'Açougue Central', 'Manaus'"})
      erp.Run(std::string("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE) VALUES (") + linha +
              ")");
  }

  // Types the value and presses Enter in the search box, as a person searches.
  void Pesquisa(const std::string& valor) {
    input::Retype(dialogo->Word_Search, valor);
    input::Key(dialogo->Word_Search, VK_RETURN);
  }
  int CodigoAtual() const { return dialogo->Query->FieldByName("CODIGO_EMPRESA")->AsInteger(); }
  std::string Texto() const { return dialogo->Query->SQL()->Text(); }

  fixtures::ErpDatabase erp;
  Owned<TF_PesquisaGlobal5> dialogo{Create<TF_PesquisaGlobal5>(nullptr)};
  TInteractionScript script;
};

TEST_F(PesquisaGlobal5, TheListOnlyEnterChoosesTheRowAndEscGivesNull) {
  script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm&) {
    EXPECT_FALSE(dialogo->Panel1->Visible());
    EXPECT_FALSE(dialogo->B_Localiza->Visible());
    EXPECT_FALSE(dialogo->Pesquisar1->Enabled());
    EXPECT_EQ(dialogo->ActiveControl(), dialogo->DBGrid1);
    input::Key(dialogo->DBGrid1, VK_DOWN);
    input::Key(dialogo.get(), VK_RETURN);
  });
  // Field 2, the name, is returned, and the order name is trimmed and quoted. Sorted by name the
  // rows run 4, 2, 1, 3, so one Down reaches code 2.
  EXPECT_EQ(dialogo->Open(Empresas, 2, 1, 1, pgSingle, " RAZAO_SOCIAL ").AsString(), "Carnes a'b Ltda");
  EXPECT_EQ(dialogo->Tag(), 0);
  EXPECT_FALSE(dialogo->Query->Active());
  // The caller's statement stays one line between the wrapper lines, and the query is closed once
  // Open returns.
  EXPECT_THAT(dialogo->Query->SQL()->Lines(), ElementsAre("SELECT * FROM (", Empresas, ")", "/* Clausula WHERE */",
                                                          "/* Clausula ORDER BY */", "ORDER BY \"RAZAO_SOCIAL\""));

  script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm&) { input::Key(dialogo.get(), VK_ESCAPE); });
  // Esc closes without a choice, so Open gives null.
  EXPECT_TRUE(dialogo->Open(Empresas, 2, 1, 1, pgSingle, "").IsNull());
}

TEST_F(PesquisaGlobal5, ASearchThatMatchesOneRowClosesWithItAndAQuoteStaysInTheBoundValue) {
  std::string texto;
  script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm&) {
    // In search mode the focus starts in the search box. The column box shows the field named by
    // the second argument, and the operator box starts at "Contendo". The locate button stays
    // disabled while the box is empty.
    EXPECT_EQ(dialogo->ActiveControl(), dialogo->Word_Search);
    EXPECT_EQ(dialogo->ComboBox1->Text(), "RAZAO_SOCIAL");
    EXPECT_EQ(dialogo->ComboBox2->Text(), "Contendo");
    EXPECT_FALSE(dialogo->B_Localiza->Enabled());
    input::Type(dialogo->Word_Search, "a");
    EXPECT_TRUE(dialogo->B_Localiza->Enabled());
    Pesquisa("a'b ");
    texto = Texto();
  });
  // Only code 2's name contains "a'b ", so the search leaves one row and the dialog closes with it
  // with no further input.
  EXPECT_EQ(dialogo->Open(Empresas, 1, 2, 3, pgWordSearch, "").AsInteger(), 2);
  EXPECT_EQ(dialogo->Tag(), 1);
  EXPECT_THAT(
      texto,
      HasSubstr("/* Clausula WHERE */\r\nWHERE Upper(\"RAZAO_SOCIAL\") LIKE Upper(:PESQUISA_VALOR) ESCAPE '\\'\r\n"));
  // The typed text goes only into the bound parameter :PESQUISA_VALOR, never into the statement,
  // so the quote needs no escaping there.
  EXPECT_THAT(texto, Not(HasSubstr("a'b")));
}

TEST_F(PesquisaGlobal5, AccentedLettersMatchInUpperAndLowerCase) {
  struct Caso {
    TRadioButton* TF_PesquisaGlobal5::*caixa;
    const char* valor;
    std::vector<int> codigos;
  };
  // Maiuscula and Minuscula ignore case, accented letters included: "aç" finds "Açu" and
  // "Açougue", and "RÍFICO" finds both "Frigorífico" names. Identico keeps case, so "açougue"
  // misses "Açougue".
  const Caso casos[] = {
      {&TF_PesquisaGlobal5::RadioMaiuscula, "aç", {1, 4}},
      {&TF_PesquisaGlobal5::RadioMinuscula, "RÍFICO", {1, 3}},
      {&TF_PesquisaGlobal5::RadioIdentico, "açougue", {}},
  };
  // Zero or two matches leave the dialog open, so each pass reads the rows and cancels, and Open
  // gives null.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.valor);
    std::vector<int> achados;
    script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm&) {
      input::Click(dialogo.get()->*caso.caixa);
      Pesquisa(caso.valor);
      for (dialogo->Query->First(); !dialogo->Query->Eof(); dialogo->Query->Next())
        achados.push_back(CodigoAtual());
      input::Click(dialogo->B_Cancela);
    });
    EXPECT_TRUE(dialogo->Open(Empresas, 1, 2, 3, pgWordSearch, "CODIGO_EMPRESA").IsNull());
    EXPECT_EQ(achados, caso.codigos);
  }
}

// A "%" or "_" typed into the search is the character itself: "50%" finds the company named with it, not "Carnes
// 500", and "CARNES_X" nothing when no name holds it (one row would be taken at once).
TEST_F(PesquisaGlobal5, ATypedPercentOrUnderscoreIsMatchedAsItself) {
  // If the typed characters acted as wildcards, code 5 would match "50%" and code 6 would match
  // "CARNES_X" and "_X". Code 8 holds a backslash, the escape character itself.
  for (const char* linha : {"5, 'CARNES 500 LTDA', 'Recife'", "6, 'CARNESYX', 'Natal'",
                            "7, 'Desconto 50% Ltda', 'Belém'", "8, 'Barra\\Sul', 'Belém'"})
    erp.Run(std::string("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE) VALUES (") + linha + ")");
  const struct {
    const char* Valor;
    const char* Operador;
    Variant Escolhida;
  } casos[] = {
      {"50%", "Contendo", Variant(7)},
      {"Barra\\", "Iniciado", Variant(8)},
      {"CARNES_X", "Iniciado", Variant::Null()},
      {"_X", "Finalizado", Variant::Null()},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Valor);
    int linhas = -1;
    script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm&) {
      input::Choose(dialogo->ComboBox2, caso.Operador);
      Pesquisa(caso.Valor);
      // A single match closes the dialog during Pesquisa. Otherwise the modal result is still
      // mrNone, so the rows are counted before Esc.
      if (dialogo->ModalResult() == mrNone) {
        linhas = dialogo->Query->RecordCount();
        input::Key(dialogo.get(), VK_ESCAPE);
      }
    });
    EXPECT_EQ(dialogo->Open(Empresas, 1, 2, 1, pgWordSearch, "").AsString(), caso.Escolhida.AsString());
    if (caso.Escolhida.IsNull()) {
      EXPECT_EQ(linhas, 0);
    }
  }
}

TEST_F(PesquisaGlobal5, ASecondSearchReplacesTheFirstAndATitleClickKeepsTheCondition) {
  std::vector<int> ordem;
  int linhas = 0;
  std::string texto;
  script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm&) {
    Pesquisa("Frigo"); // Iniciado: 1 and 3, ordered by name
    EXPECT_EQ(CodigoAtual(), 1);
    // Sorting by city keeps the search condition, and Belém (code 3) comes before Recife (code 1).
    input::ClickTitle(dialogo->DBGrid1, 2); // CIDADE
    linhas = dialogo->Query->RecordCount();
    for (dialogo->Query->First(); !dialogo->Query->Eof(); dialogo->Query->Next())
      ordem.push_back(CodigoAtual());
    texto = Texto();
    input::Choose(dialogo->ComboBox2, "Finalizado");
    Pesquisa("norte"); // replaces the first condition; one row closes the dialog
  });
  // "norte" with "Finalizado" matches only code 3, so the second search closes the dialog and Open
  // returns 3.
  EXPECT_EQ(dialogo->Open(Empresas, 1, 2, 1, pgWordSearch, "RAZAO_SOCIAL").AsInteger(), 3);
  EXPECT_EQ(linhas, 2);
  EXPECT_EQ(ordem, (std::vector<int>{3, 1}));
  EXPECT_THAT(texto, ::testing::EndsWith(
                         "/* Clausula WHERE */\r\nWHERE Upper(\"RAZAO_SOCIAL\") LIKE "
                         "Upper(:PESQUISA_VALOR) ESCAPE '\\'\r\n/* Clausula ORDER BY */\r\nORDER BY \"CIDADE\"\r\n"));
  const std::string final = Texto();
  // Equal first and last positions show the second search replaced the condition instead of adding
  // another.
  EXPECT_EQ(final.find("WHERE Upper"), final.rfind("WHERE Upper")); // one condition
}

TEST_F(PesquisaGlobal5, RowidIsNeitherShownNorOfferedButCountsForTheDefaultAndResultFields) {
  bool rowidOculto = false;
  std::vector<std::string> colunas;
  std::string escolhida;
  // ROWID is field 1 of this statement, so field 2 is the code returned and field 3 is the name
  // preselected in the column box. ROWID itself is hidden in the grid and left out of the box.
  script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm&) {
    colunas = dialogo->ComboBox1->Items().Lines();
    escolhida = dialogo->ComboBox1->Text();
    for (int i = 0; i < dialogo->DBGrid1->ColumnCount(); ++i)
      if (dialogo->DBGrid1->Columns(i)->FieldName() == "ROWID")
        rowidOculto = !dialogo->DBGrid1->Columns(i)->Visible();
    Pesquisa("central");
  });
  Variant codigo =
      dialogo->Open("select rowid, codigo_empresa, razao_social from kelda_fis.empresa", 2, 3, 3, pgWordSearch, "");
  EXPECT_EQ(codigo.AsInteger(), 4);
  EXPECT_TRUE(rowidOculto);
  EXPECT_THAT(colunas, ElementsAre("CODIGO_EMPRESA", "RAZAO_SOCIAL"));
  EXPECT_EQ(escolhida, "RAZAO_SOCIAL");
}

TEST_F(PesquisaGlobal5, ErrorsOfTheStatementAndOfTheResultField) {
  // An invalid statement throws before any modal form is shown.
  EXPECT_THROW(dialogo->Open("select nada from kelda_fis.empresa", 1, 1, 1, pgSingle, ""), EDatabaseError);
  EXPECT_TRUE(script.ModalForms().empty());
  script.OnModalOnce("TF_PesquisaGlobal5", [&](TCustomForm&) { input::Click(dialogo->B_OK); });
  // A result field past the third column throws once OK is pressed, and the query is left closed.
  EXPECT_THROW(dialogo->Open(Empresas, 4, 1, 1, pgSingle, ""), EListError);
  EXPECT_FALSE(dialogo->Query->Active());
}

} // namespace
