/*
 * Drives the older generations of the search dialog through scripted modal sessions over three
 * seeded companies. Each test registers a one-shot handler for the dialog's class. The handler
 * runs while the dialog is modal, types and clicks as a user would, and records what it sees into
 * locals. The test then checks Open's result together with those locals. The second generation
 * receives its statement and field numbers in Open; the first is given its statement and
 * properties before Open.
 */
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"

#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"
#include "tests/fixtures/erp_database.h"

#include <gtest/gtest.h>

using namespace kelda;

namespace {

// Only codes 1 and 3 contain "Frigorífico", and only code 3 contains "Norte"; the searches below
// rely on this.
class GeracoesAnteriores : public ::testing::Test {
protected:
  GeracoesAnteriores() {
    for (const char* linha : {"1, 'Frigorífico Açu'", "2, 'Carnes Ltda'", "3, 'Frigorífico Norte'"})
      erp.Run(std::string("INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (") + linha + ")");
  }
  fixtures::ErpDatabase erp;
  TInteractionScript script;
};

TEST_F(GeracoesAnteriores, TheSecondGenerationKeepsASingleMatchOpenAndEnterInTheGridChooses) {
  auto dialogo = CreateOwned<TF_PesquisaGlobal2>(nullptr);
  int linhas = -1;
  std::string operador;
  // After the search only one row is left, but this generation keeps the dialog open, so the Enter
  // in the grid is what closes it with code 3.
  script.OnModalOnce("TF_PesquisaGlobal2", [&](TCustomForm&) {
    operador = dialogo->ComboBox2->Text();
    input::Retype(dialogo->Word_Search, "norte");
    input::Click(dialogo->B_Pesquisa);
    linhas = dialogo->Query->RecordCount();
    input::Key(dialogo->DBGrid1, VK_RETURN);
  });
  EXPECT_EQ(
      dialogo->Open("select codigo_empresa, razao_social from kelda_fis.empresa", 1, 2, 1, pgWordSearch).AsInteger(),
      3);
  EXPECT_EQ(operador, "Contendo"); // its list starts with "Contendo"
  EXPECT_EQ(linhas, 1);
}

TEST_F(GeracoesAnteriores, TheFirstGenerationSearchesItsOwnStatementAndKeepsTheWholeRow) {
  auto dialogo = CreateOwned<TF_PesquisaGlobal>(nullptr);
  dialogo->Query->SQL()->Add("select codigo_empresa, razao_social from kelda_fis.empresa");
  dialogo->Query->SQL()->Add(" where upper(razao_social) like :WordSearch");
  dialogo->Query->SQL()->Add(" order by codigo_empresa");
  // Field numbers count from 1: field 1 is the code that Open returns, and GetResults(2) reads the
  // name of the chosen row.
  dialogo->ResultField = 1;
  dialogo->WordSearch = true;
  int todas = -1, achadas = -1;
  script.OnModalOnce("TF_PesquisaGlobal", [&](TCustomForm&) {
    todas = dialogo->Query->RecordCount(); // opened at show with the empty text
    // In starts-with mode the text is trimmed, uppercased and given a trailing %, so " frig "
    // becomes "FRIG%" and matches codes 1 and 3.
    input::Click(dialogo->RadioIniciado);
    input::Retype(dialogo->Word_Search, " frig ");
    input::Click(dialogo->B_Pesquisa);
    achadas = dialogo->Query->RecordCount();
    dialogo->Query->Last();
    input::Click(dialogo->B_OK);
  });
  EXPECT_EQ(dialogo->Open().AsInteger(), 3);
  EXPECT_EQ(todas, 3);
  EXPECT_EQ(achadas, 2);
  EXPECT_EQ(dialogo->GetResults(2).AsString(), "Frigorífico Norte");
  EXPECT_EQ(dialogo->Query->ParamByName("WordSearch")->AsString(), "FRIG%");
}

TEST_F(GeracoesAnteriores, TheFirstGenerationRestoresItsStatementWhenASortFails) {
  auto dialogo = CreateOwned<TF_PesquisaGlobal>(nullptr);
  dialogo->Query->SQL()->Add("select codigo_empresa, razao_social from kelda_fis.empresa");
  dialogo->Query->SQL()->Add(" where razao_social like :WordSearch ORDER BY razao_social");
  std::vector<int> ordem;
  script.Answer(mrOk, "Erro no filtro!");
  script.OnModalOnce("TF_PesquisaGlobal", [&](TCustomForm&) {
    // The first click sorts by code and the second reverses it, giving 3, 2, 1.
    input::ClickTitle(dialogo->DBGrid1, 0);
    input::ClickTitle(dialogo->DBGrid1, 0); // descending
    for (dialogo->Query->First(); !dialogo->Query->Eof(); dialogo->Query->Next())
      ordem.push_back(dialogo->Query->Fields(0)->AsInteger());
    const std::string antes = dialogo->Query->SQL()->Text();
    // The column now names a field the statement lacks, so the next title click fails. The script
    // answers the one message it shows, and the statement text must come back unchanged.
    dialogo->DBGrid1->Columns(1)->SetFieldName("SEM_COLUNA");
    input::ClickTitle(dialogo->DBGrid1, 1);
    EXPECT_EQ(dialogo->Query->SQL()->Text(), antes);
    input::Click(dialogo->B_Cancela);
  });
  EXPECT_TRUE(dialogo->Open().IsNull());
  EXPECT_EQ(ordem, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(script.Dialogs().size(), 1u);
}

} // namespace
