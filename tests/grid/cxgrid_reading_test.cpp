// A table view over a query on disk that reads its rows as they are needed: the view holds the rows read, whoever
// read them, moving down past the last reads more, what needs every row reads them all, and a sort of rows let go
// reads each of them once more.

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/grid/cxgrid.h"
#include "platform/vcl/controls.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kelda {
namespace {

class GridReading : public ::testing::Test {
protected:
  static constexpr int Boxes = 1200;

  GridReading()
      : folder(std::filesystem::temp_directory_path() /
               ("kelda_grid_reading_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(folder);
    session = std::make_unique<Session>(folder.string());
    session->SetTraceEnabled(false);
    session->Execute("CREATE TABLE KELDA_VEN.CAIXA (NUMERO NUMBER PRIMARY KEY, PESO NUMBER(15,3))");
    session->StartTransaction();
    for (int i = 1; i <= Boxes; ++i)
      session->Execute("INSERT INTO KELDA_VEN.CAIXA VALUES (:N, 1.5)", Params{{"N", Variant(i)}});
    session->Commit();
    database = std::make_unique<TDatabase>(nullptr);
    database->SetDatabaseName("Grade");
    database->SetHandle(session.get());
    query = std::make_unique<TQuery>(nullptr);
    query->SetDatabaseName("Grade");
    query->SQL()->SetText("SELECT NUMERO, PESO FROM KELDA_VEN.CAIXA ORDER BY NUMERO");
    source = std::make_unique<TDataSource>(nullptr);
    source->SetDataSet(query.get());
    view = std::make_unique<TcxGridDBTableView>(nullptr);
    view->DataController().SetDataSource(source.get());
    numero = view->CreateColumn();
    numero->SetFieldName("NUMERO");
    peso = view->CreateColumn();
    peso->SetFieldName("PESO");
    view->DataController().Summary().Add(numero, skCount, "");
    query->Open();
  }
  ~GridReading() override {
    view.reset();
    source.reset();
    query.reset();
    database.reset();
    session.reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::unique_ptr<Session> session;
  std::unique_ptr<TDatabase> database;
  std::unique_ptr<TQuery> query;
  std::unique_ptr<TDataSource> source;
  std::unique_ptr<TcxGridDBTableView> view;
  TcxGridDBColumn* numero = nullptr;
  TcxGridDBColumn* peso = nullptr;
};

TEST_F(GridReading, MovingDownPastTheLastRowReadReadsMore) {
  const int first = view->RowCount();
  ASSERT_LT(first, Boxes);
  view->ClickCell(first - 1, 0);
  Word key = VK_DOWN;
  view->KeyDown(key, 0);
  EXPECT_GT(view->RowCount(), first);
  EXPECT_EQ(view->FocusedRowIndex(), first);
  EXPECT_EQ(numero->DisplayText(first), std::to_string(first + 1));
  EXPECT_EQ(query->FieldByName("NUMERO")->AsInteger(), first + 1);
  // The dataset moving on by itself shows in the view too.
  query->MoveBy(view->RowCount() - first);
  EXPECT_EQ(view->FocusedRowIndex(), query->RecNo() - 1);
  EXPECT_EQ(numero->DisplayText(view->FocusedRowIndex()), query->FieldByName("NUMERO")->AsString());
}

TEST_F(GridReading, WhatNeedsEveryRowReadsThemAll) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"Ctrl+End",
       [&] {
         Word key = VK_END;
         view->KeyDown(key, ssCtrl);
         EXPECT_EQ(view->FocusedRowIndex(), Boxes - 1);
       }},
      {"a sort",
       [&] {
         numero->SetSortOrder(soDescending);
         EXPECT_EQ(numero->DisplayText(0), std::to_string(Boxes));
         numero->SetSortOrder(soNone);
       }},
      {"a footer count",
       [&] { EXPECT_EQ(view->DataController().Summary().FooterSummaryValues(0).AsInteger(), Boxes); }},
      {"reading them all", [&] { view->FetchAllRecords(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    query->Close();
    query->Open();
    ASSERT_LT(view->RowCount(), Boxes);
    c.act();
    EXPECT_EQ(view->RowCount(), Boxes);
    EXPECT_EQ(numero->DisplayText(Boxes - 1), std::to_string(Boxes));
  }
}

// Rows the dataset reads by itself, with no event for the view (a count, a Locate, a fetch, a record number): the
// view shows each of them where the dataset has it, and keeps its selection.
TEST_F(GridReading, TheViewShowsTheRowsTheDatasetHoldsWhoeverReadThem) {
  struct Case {
    const char* what;
    std::function<void()> act;
    int focused; // the number on the focused row (the rows clicked: 3, then 6)
  };
  view->OptionsSelection().MultiSelect = true;
  const Case cases[] = {
      {"a count", [&] { EXPECT_EQ(query->RecordCount(), Boxes); }, 6},
      {"a Locate far down", [&] { EXPECT_TRUE(query->Locate("NUMERO", Variant(1100))); }, 1100},
      {"a Locate of nothing", [&] { EXPECT_FALSE(query->Locate("NUMERO", Variant(5000))); }, 6},
      {"a fetch", [&] { query->FetchRows(900); }, 6},
      {"a record number", [&] { query->SetRecNo(800); }, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    query->Close();
    query->Open();
    view->ClickCell(2, 0);
    view->ClickCell(5, 0, ssCtrl);
    c.act();
    EXPECT_EQ(view->RowCount(), query->RowCount());
    EXPECT_EQ(numero->DisplayText(view->RowCount() - 1), std::to_string(query->RowCount()));
    EXPECT_EQ(view->FocusedRowIndex(), c.focused - 1);
    EXPECT_EQ(numero->DisplayText(view->FocusedRowIndex()), std::to_string(c.focused));
    EXPECT_EQ(view->SelectedRowCount(), 2);
    EXPECT_TRUE(view->IsRowSelected(5));
  }
  query->Close();
  query->Open();
  EXPECT_EQ(view->SelectedRowCount(), 0) << "another reading's rows";
}

TEST_F(GridReading, ASortOfRowsLetGoShowsEveryRowInItsOrder) {
  query->FetchAll();
  const std::size_t all = query->HeldRowBytes();
  query->Close();
  query->SetRowCacheBytes(1);
  query->Open();
  peso->SetSortOrder(soAscending); // every weight the same: the dataset's order
  numero->SetSortOrder(soDescending);
  ASSERT_EQ(view->RowCount(), Boxes);
  for (int row = 0; row < Boxes; row += 97)
    EXPECT_EQ(numero->DisplayText(row), std::to_string(Boxes - row));
  EXPECT_EQ(numero->DisplayText(Boxes - 1), "1");
  EXPECT_LT(query->HeldRowBytes(), all) << "rows were let go";
  view->ClickCell(Boxes - 1, 0);
  EXPECT_EQ(query->FieldByName("NUMERO")->AsInteger(), 1);
}

} // namespace
} // namespace kelda
