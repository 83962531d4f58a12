// The list of a plant's orders on a database on disk: its grid shows the first rows read while the rest wait,
// and walking it, reopening it and finding an order far down give what a whole reading gives.

#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "host/U_Biblioteca.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/grid/cxgrid.h"
#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"
#include "receiving/orders/U_OrdemRecebimento.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelda {
namespace {

// The demo plant on disk with its orders copied under new numbers, the same dates, to 1 500 orders; the list shown.
class ListaNoDisco : public ::testing::Test {
protected:
  static constexpr int Copias = 1500;

  ListaNoDisco()
      : pasta(std::filesystem::temp_directory_path() /
              ("kelda_lista_disco_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(pasta);
    session = std::make_unique<Session>(pasta.string());
    session->SetTraceEnabled(false);
    erp::CreateSchema(*session);
    erp::SeedDemo(*session);
    session->SetCurrentCompany(Variant(1));
    // Every column of an order copied from the demo's orders in turn.
    const int demo = session->QueryValue("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO").AsInteger();
    std::string colunas;
    for (const ColumnInfo& c : session->Query("SELECT * FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ROWNUM = 1").Columns)
      if (c.Name != "ID_RECEPCAO_PRODUTO")
        colunas += ", " + c.Name;
    session->ExecNative("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                        std::to_string(Copias - 1) +
                        ") INSERT INTO \"KELDA_VEN.RECEPCAO_PRODUTO\" (ID_RECEPCAO_PRODUTO" + colunas +
                        ") SELECT 1000000 + N.I" + colunas +
                        " FROM N JOIN (SELECT *, ROW_NUMBER() OVER (ORDER BY ID_RECEPCAO_PRODUTO) - 1 AS K FROM "
                        "\"KELDA_VEN.RECEPCAO_PRODUTO\") S ON S.K = N.I % " +
                        std::to_string(demo));
  }
  ~ListaNoDisco() override {
    session.reset();
    std::filesystem::remove_all(pasta);
  }
  void SetUp() override {
    InicializaBiblioteca();
    DBSync(nullptr, session.get(), nullptr);
    F_OrdemRecebimento = Create<TF_OrdemRecebimento>(Application);
    F_OrdemRecebimento->Show();
  }
  void TearDown() override {
    FreeObject(F_OrdemRecebimento);
    LibExit();
  }

  static TQuery& Lista() { return *F_OrdemRecebimento->MainTable; }
  // The orders listed, walked from the first: number and situation.
  static std::vector<std::string> Ordens() {
    std::vector<std::string> ordens;
    for (Lista().First(); !Lista().Eof(); Lista().Next())
      ordens.push_back(Lista().FieldByName("ID_RECEPCAO_PRODUTO")->AsString() + " " +
                       Lista().FieldByName("SITUACAO")->AsString());
    return ordens;
  }

  std::filesystem::path pasta;
  std::unique_ptr<Session> session;
};

TEST_F(ListaNoDisco, TheGridShowsTheFirstRowsAndTheListGivesWhatAWholeReadingGives) {
  const TcxGridDBBandedTableView& view = *F_OrdemRecebimento->View_OrdemRecebimento;
  ASSERT_FALSE(Lista().AllFetched());
  EXPECT_GE(view.RowCount(), 30);
  EXPECT_LT(view.RowCount(), Copias);
  EXPECT_EQ(view.FocusedRowIndex(), 0);

  // Read whole: reopened inside a transaction that has written, as the detail form's save reopens it.
  session->StartTransaction();
  session->Execute("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET OBSERVACAO = OBSERVACAO WHERE 1 = 0");
  F_OrdemRecebimento->B_LocalizaClick(nullptr);
  ASSERT_TRUE(Lista().AllFetched());
  const std::vector<std::string> inteira = Ordens();
  session->Rollback();
  ASSERT_GT(inteira.size(), static_cast<std::size_t>(Copias / 2));

  F_OrdemRecebimento->B_LocalizaClick(nullptr);
  ASSERT_FALSE(Lista().AllFetched());
  EXPECT_EQ(Ordens(), inteira);

  // Reopened, and an order far down the list found: the grid follows it.
  F_OrdemRecebimento->B_LocalizaClick(nullptr);
  const std::string ultima = inteira.back().substr(0, inteira.back().find(' '));
  ASSERT_TRUE(Lista().Locate("ID_RECEPCAO_PRODUTO", Variant(std::stoi(ultima))));
  EXPECT_EQ(Lista().RecNo(), static_cast<int>(inteira.size()));
  EXPECT_EQ(view.RowCount(), static_cast<int>(inteira.size()));
  EXPECT_EQ(view.FocusedRowIndex(), Lista().RecNo() - 1);
  EXPECT_EQ(view.Columns(0)->DisplayText(view.FocusedRowIndex()), ultima);
}

} // namespace
} // namespace kelda
