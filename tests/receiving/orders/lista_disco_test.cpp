// The list of a plant's orders on a database on disk: its grid shows the first rows read while the rest wait,
// and walking it, reopening it and finding an order far down give what a whole reading gives; after every move of
// the list its grid reaches every order a count of the database finds, with the rows kept in memory or let go.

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

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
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

  // The orders the list shows by its filter, in the database as it stands now (the company's of the period, of a
  // known type and entity, entered by a known form, released ones only when "Liberadas" is ticked): `colunas` of
  // them, then `resto`.
  static Variant Listadas(Session& s, const std::string& colunas, bool liberadas, const std::string& resto = "") {
    const Params p{{"I", Lista().ParamByName("data_inicial")->Value()},
                   {"F", Lista().ParamByName("data_final")->Value()}};
    return s.QueryValue("SELECT " + colunas + " FROM KELDA_VEN.RECEPCAO_PRODUTO RP" +
                            " JOIN KELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = RP.ID_ENTIDADE" +
                            " WHERE RP.CODIGO_EMPRESA = 1 AND RP.DATA_RECEPCAO BETWEEN :I AND :F" +
                            " AND RP.FORMA_ENTRADA IN ('L', 'B', 'P', 'M')" +
                            " AND RP.TIPO_RECEPCAO IN (SELECT CODIGO FROM KELDA_VEN.V_TIPO_ORDEM_RECEBIMENTO)" +
                            (liberadas ? "" : " AND NOT (RP.DATA_ENCERRAMENTO IS NULL AND RP.LIBERADA_RECEPCAO = 1)") +
                            resto,
                        p);
  }
  static int Contadas(Session& s, bool liberadas = true) { return Listadas(s, "COUNT(*)", liberadas).AsInteger(); }

  std::filesystem::path pasta;
  std::unique_ptr<Session> session;
  std::string colunas; // ", COLUNA" for each column of an order but its number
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

TEST_F(ListaNoDisco, AfterEveryMoveOfTheListItsGridReachesEveryOrderTheDatabaseCounts) {
  TcxGridDBBandedTableView& view = *F_OrdemRecebimento->View_OrdemRecebimento;
  auto outro = std::make_unique<Session>(pasta.string()); // another clerk's
  outro->SetTraceEnabled(false);
  // The grid shows the rows its list holds, focused where the list is; going down it reaches `esperadas` orders,
  // each once.
  auto confere = [&](int esperadas) {
    if (view.Columns(0)->SortOrder() == soNone) {
      EXPECT_EQ(view.RowCount(), Lista().RowCount());
    }
    ASSERT_GE(view.FocusedRowIndex(), 0);
    EXPECT_EQ(view.Columns(0)->DisplayText(view.FocusedRowIndex()),
              Lista().FieldByName("ID_RECEPCAO_PRODUTO")->AsString());
    view.FetchAllRecords();
    EXPECT_EQ(view.RowCount(), esperadas);
    std::set<std::string> ordens;
    for (int i = 0; i < view.RowCount(); ++i)
      ordens.insert(view.Columns(0)->DisplayText(i));
    EXPECT_EQ(static_cast<int>(ordens.size()), esperadas);
  };
  std::size_t cacheEmUso = 0;
  struct Passo {
    const char* passo;
    std::function<int()> move; // answers the orders the grid then reaches
  };
  const Passo passos[] = {
      {"opened", [&] { return Contadas(*session); }},
      {"an order far down found",
       [&] {
         const int lugar = Contadas(*session) * 2 / 3;
         const Variant ordem = Listadas(*session, "RP.ID_RECEPCAO_PRODUTO", true,
                                        " ORDER BY RP.DATA_RECEPCAO DESC, RP.ID_RECEPCAO_PRODUTO DESC OFFSET " +
                                            std::to_string(lugar) + " ROWS FETCH FIRST 1 ROWS ONLY");
         EXPECT_TRUE(Lista().Locate("ID_RECEPCAO_PRODUTO", ordem));
         EXPECT_EQ(Lista().RecNo(), lugar + 1);
         return Contadas(*session);
       }},
      {"an order not listed sought",
       [&] {
         EXPECT_FALSE(Lista().Locate("ID_RECEPCAO_PRODUTO", Variant(999)));
         return Contadas(*session);
       }},
      {"counted",
       [&] {
         EXPECT_EQ(Lista().RecordCount(), Contadas(*session));
         return Contadas(*session);
       }},
      {"last, then first",
       [&] {
         Lista().Last();
         EXPECT_EQ(view.FocusedRowIndex(), view.RowCount() - 1);
         Lista().First();
         EXPECT_EQ(view.FocusedRowIndex(), 0);
         return Contadas(*session);
       }},
      {"sorted by number",
       [&] {
         view.ClickHeader(0);
         EXPECT_NE(view.Columns(0)->SortOrder(), soNone);
         return Contadas(*session);
       }},
      // The list had read every row (the sort): held, they show as read; let go, they are read again from the
      // latest commit, as a refresh reads them, each order once.
      {"another clerk's new order, the list not reopened",
       [&] {
         const int antes = Contadas(*session);
         outro->ExecNative("INSERT INTO \"KELDA_VEN.RECEPCAO_PRODUTO\" (ID_RECEPCAO_PRODUTO" + colunas +
                           ") SELECT 3000000" + colunas +
                           " FROM \"KELDA_VEN.RECEPCAO_PRODUTO\" WHERE ID_RECEPCAO_PRODUTO = " +
                           Lista().FieldByName("ID_RECEPCAO_PRODUTO")->AsString());
         EXPECT_EQ(Contadas(*session), antes + 1);
         Lista().Last();
         return cacheEmUso == TDataSet::DefaultRowCacheBytes ? antes : antes + 1;
       }},
      {"reopened after it", [&] { return Contadas(*session); }},
  };
  // Rows kept as read, then let go past a few hundred and read again when shown.
  std::size_t todas = 0; // the bytes of every row read and kept
  for (const std::size_t cache : {TDataSet::DefaultRowCacheBytes, std::size_t{1}}) {
    SCOPED_TRACE(cache);
    cacheEmUso = cache;
    Lista().SetRowCacheBytes(cache);
    outro->ExecNative("DELETE FROM \"KELDA_VEN.RECEPCAO_PRODUTO\" WHERE ID_RECEPCAO_PRODUTO = 3000000");
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.passo);
      view.Columns(0)->SetSortOrder(soNone);
      if (std::string(p.passo) != "another clerk's new order, the list not reopened") {
        F_OrdemRecebimento->B_LocalizaClick(nullptr);
        ASSERT_FALSE(Lista().AllFetched());
      }
      const int esperadas = p.move();
      confere(esperadas);
      if (cache == 1) {
        EXPECT_LT(Lista().HeldRowBytes(), todas);
      } else {
        todas = std::max(todas, Lista().HeldRowBytes());
      }
    }
  }

  // "Liberadas" unticked, then another clerk releases an order listed: reopened, the list leaves it out.
  F_OrdemRecebimento->cbLiberadas->SetChecked(false);
  F_OrdemRecebimento->B_LocalizaClick(nullptr);
  ASSERT_TRUE(Lista().Locate("SITUACAO", Variant("Aberta")));
  const std::string aberta = Lista().FieldByName("ID_RECEPCAO_PRODUTO")->AsString();
  const int antes = Contadas(*session, false);
  confere(antes);
  outro->Execute("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET LIBERADA_RECEPCAO = 1 WHERE ID_RECEPCAO_PRODUTO = " + aberta);
  F_OrdemRecebimento->B_LocalizaClick(nullptr);
  EXPECT_EQ(Contadas(*session, false), antes - 1);
  confere(antes - 1);
  EXPECT_FALSE(Lista().Locate("ID_RECEPCAO_PRODUTO", Variant(std::stoi(aberta))));
}

} // namespace
} // namespace kelda
