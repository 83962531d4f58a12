// Rows kept packed: every value comes back as it went in (type and value), the engine's cells pack into the
// same values its Variants give, and a dataset over packed rows reads, edits and reverts as before.

#include "db_fixture.h"

#include "platform/db/fields.h"
#include "platform/db/row_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kelda::testing {
namespace {

bool Same(const Variant& a, const Variant& b) {
  if (a.Type() != b.Type())
    return false;
  if (a.Type() == varDouble && std::isnan(a.AsFloat()))
    return std::isnan(b.AsFloat());
  if (a.Type() == varDouble)
    return std::signbit(a.AsFloat()) == std::signbit(b.AsFloat()) && a.AsFloat() == b.AsFloat();
  return a.IsNullOrEmpty() || a == b;
}

TEST(RowBlocks, EveryValueComesBackWithItsType) {
  const std::vector<Variant> values = {
      Variant(),
      Variant::Null(),
      Variant(true),
      Variant(false),
      Variant(-7),
      Variant(std::numeric_limits<int>::min()),
      Variant(std::int64_t{0}),
      Variant(std::int64_t{-128}),
      Variant(std::int64_t{127}),
      Variant(std::int64_t{-32769}),
      Variant(std::int64_t{40000}),
      Variant(std::int64_t{2147483648LL}),
      Variant(std::numeric_limits<std::int64_t>::min()),
      Variant(std::numeric_limits<std::int64_t>::max()),
      Variant(0.1 + 0.2),
      Variant(-0.0),
      Variant(std::numeric_limits<double>::quiet_NaN()),
      Variant(Currency::FromRaw(-123456789)),
      Variant::FromDateTime(45321.75),
      Variant(std::string()),
      Variant(std::string("a\0b", 3)),
      Variant(std::string(300, 'x')), // a length that takes two bytes to write
  };
  db::TRowBlocks blocks;
  const std::uint8_t* row = blocks.AppendRow(values);
  ASSERT_EQ(db::PackedCount(row), static_cast<int>(values.size()));
  std::vector<Variant> back;
  db::UnpackRow(row, back);
  ASSERT_EQ(back.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_TRUE(Same(back[i], values[i])) << "value " << i << ": " << values[i].AsString();
    EXPECT_TRUE(Same(db::PackedValue(row, static_cast<int>(i)), values[i])) << "value " << i;
  }
  EXPECT_TRUE(db::PackedValue(row, static_cast<int>(values.size())).IsNull());
  EXPECT_TRUE(db::PackedValue(row, -1).IsNull());
}

TEST(RowBlocks, RowsStayWhereTheyAreAsBlocksFill) {
  db::TRowBlocks blocks;
  std::vector<const std::uint8_t*> rows;
  const std::string big(100 * 1024, 'b'); // larger than a block: a block of its own
  for (int i = 0; i < 3000; ++i)
    rows.push_back(
        blocks.AppendRow({Variant(std::int64_t{i}), Variant(i == 1500 ? big : "linha " + std::to_string(i))}));
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(db::PackedValue(rows[i], 0).AsInt64(), i);
    ASSERT_EQ(db::PackedValue(rows[i], 1).AsString(), i == 1500 ? big : "linha " + std::to_string(i));
  }
}

class PackedRowsTest : public DbTest {};

// Each kind of column the engine returns, and expressions of each kind: the packed cells unpack into exactly
// what Statement::Value gives.
TEST_F(PackedRowsTest, CellsPackIntoTheValuesTheEngineGives) {
  session->Execute("UPDATE KELDA.ITEM SET PHOTO = :P WHERE ID = 2",
                   Params{{"P", Variant(std::string("\x01\x00\x02", 3)), true}});
  auto st = session->Prepare("SELECT ID, CODE, NAME, PRICE, MADE, PHOTO, PRICE / 3 THIRD, MADE + 1 NEXT_DAY, "
                             "TRUNC(SYSDATE) TODAY, NVL(NAME, 'x') || ID LABEL, NULL NOTHING, 2.5 * ID HALF "
                             "FROM KELDA.ITEM ORDER BY ID");
  db::TRowBlocks blocks;
  int rows = 0;
  while (st->Next()) {
    const std::uint8_t* row = blocks.AppendRow(*st, st->ColumnCount());
    std::vector<Variant> packed;
    db::UnpackRow(row, packed);
    ASSERT_EQ(packed.size(), static_cast<std::size_t>(st->ColumnCount()));
    for (int i = 0; i < st->ColumnCount(); ++i)
      EXPECT_TRUE(Same(packed[static_cast<std::size_t>(i)], st->Value(i)))
          << "row " << rows << ", " << st->Column(i).Name << ": " << st->Value(i).AsString();
    ++rows;
  }
  EXPECT_EQ(rows, 3);
}

// Numbers as SQLite holds them, written natively (no bind or arithmetic of the engine's made them): a cell reads
// each as the engine's value does, binary fractions and decimals that a double only approximates alike.
TEST_F(PackedRowsTest, CellsReadNumbersAsTheEngineValuesDo) {
  session->Execute("CREATE TABLE KELDA.NUMBERS (N NUMBER)");
  session->ExecNative("INSERT INTO " + NativeTableName("KELDA", "NUMBERS") +
                      " VALUES (0.1), (1.125), (-7.25), (1048575.99609375), (1048576.5), "
                      "(123.456), (1e-300), (0.30000000000000004), (2.675), (-0.0), (0.0), (1e20), (-3), "
                      "(0.001953125), (4503599627370495.5)");
  auto st = session->Prepare("SELECT N, N * 3 TRIPLE FROM KELDA.NUMBERS");
  db::TRowBlocks blocks;
  while (st->Next()) {
    std::vector<Variant> packed;
    db::UnpackRow(blocks.AppendRow(*st, 2), packed);
    for (int i = 0; i < 2; ++i)
      EXPECT_TRUE(Same(packed[static_cast<std::size_t>(i)], st->Value(i))) << st->Value(0).AsString() << " " << i;
  }
}

TEST_F(PackedRowsTest, EditCancelAndCachedChangesOnPackedRows) {
  auto q = ItemQuery();
  TUpdateSQL update(nullptr);
  update.ModifySQL()->SetText("UPDATE KELDA.ITEM SET NAME = :NAME WHERE ID = :OLD_ID");
  q->SetUpdateObject(&update);
  q->SetCachedUpdates(true);
  q->Open();
  q->SetRecNo(2);
  q->Edit();
  q->FieldByName("NAME")->SetAsString("Picanha");
  q->Cancel();
  EXPECT_EQ(q->FieldByName("NAME")->AsString(), "Bisteca");
  q->Edit();
  q->FieldByName("NAME")->SetAsString("Picanha");
  q->Post();
  EXPECT_EQ(q->FieldByName("NAME")->AsString(), "Picanha");
  EXPECT_EQ(q->FieldByName("NAME")->OldValue().AsString(), "Bisteca");
  EXPECT_EQ(q->RowValue(1, q->FieldByName("NAME")).AsString(), "Picanha");
  EXPECT_EQ(q->RowValue(2, q->FieldByName("NAME")).AsString(), "Costela"); // a neighbour still packed
  ASSERT_TRUE(q->Locate("NAME", Variant("costela"), loCaseInsensitive));
  EXPECT_EQ(q->RecNo(), 3);
  q->ApplyUpdates();
  q->CommitUpdates();
  EXPECT_EQ(Scalar("SELECT NAME FROM KELDA.ITEM WHERE ID = 2").AsString(), "Picanha");
  q->SetRecNo(1);
  q->Delete();
  q->CancelUpdates();
  EXPECT_EQ(q->RecordCount(), 3);
  EXPECT_EQ(q->FieldByName("NAME")->AsString(), "Picanha"); // the record that was current stays so
  q->First();
  EXPECT_EQ(q->FieldByName("NAME")->AsString(), "Alcatra");
  EXPECT_EQ(q->FieldByName("MADE")->AsDateTime(), EncodeDate(2024, 2, 1));
}

// The fields that read a packed cell in place (text, number, date and time) give what they give once the row is
// unpacked into values (after an edit is posted): each field class over each kind of cell, a date field keeping
// the day alone.
TEST_F(PackedRowsTest, FieldsReadPackedCellsAsTheyReadValues) {
  session->Execute("UPDATE KELDA.ITEM SET MADE = :MADE WHERE ID = 2",
                   Params{{"MADE", Variant::FromDateTime(EncodeDate(2024, 3, 5) + 0.75), false}});
  const char* columns[] = {"ID", "CODE", "PRICE", "MADE"};
  // Every reading of the field, or what refused it.
  const auto reading = [](const TField& f) {
    std::string text = f.IsNull() ? "null" : "value";
    for (const auto& read : {std::function<std::string()>([&] { return f.DisplayText(); }),
                             std::function<std::string()>([&] { return f.AsString(); }),
                             std::function<std::string()>([&] { return std::to_string(f.AsFloat()); }),
                             std::function<std::string()>([&] { return std::to_string(f.AsDateTime()); })}) {
      try {
        text += "|" + read();
      } catch (const Exception& e) {
        text += "|" + e.Message;
      }
    }
    return text;
  };
  for (int kind = 0; kind < 4; ++kind) {
    auto q = ItemQuery("SELECT ID, CODE, PRICE, MADE FROM KELDA.ITEM ORDER BY ID");
    TUpdateSQL update(nullptr);
    q->SetUpdateObject(&update);
    q->SetCachedUpdates(true);
    std::vector<TField*> fields;
    for (const char* column : columns) {
      TField* f = kind == 0   ? static_cast<TField*>(new TStringField(q.get()))
                  : kind == 1 ? static_cast<TField*>(new TFloatField(q.get()))
                  : kind == 2 ? static_cast<TField*>(new TDateTimeField(q.get()))
                              : static_cast<TField*>(new TDateField(q.get()));
      f->SetFieldName(column);
      f->SetDataSet(q.get());
      fields.push_back(f);
    }
    q->Open();
    for (int row = 1; row <= 3; ++row) {
      q->SetRecNo(row);
      std::vector<std::string> packed;
      for (TField* f : fields)
        packed.push_back(reading(*f));
      q->Edit();
      q->Post();
      for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(packed[i], reading(*fields[i])) << fields[i]->ClassName() << " " << columns[i] << " row " << row;
    }
  }
  auto q = ItemQuery("SELECT MADE FROM KELDA.ITEM WHERE ID = 2");
  auto* moment = new TDateTimeField(q.get());
  moment->SetFieldName("MADE");
  moment->SetDataSet(q.get());
  q->Open();
  EXPECT_EQ(moment->AsDateTime(), EncodeDate(2024, 3, 5) + 0.75);
  auto d = ItemQuery("SELECT MADE FROM KELDA.ITEM WHERE ID = 2");
  auto* day = new TDateField(d.get());
  day->SetFieldName("MADE");
  day->SetDataSet(d.get());
  d->Open();
  EXPECT_EQ(day->AsDateTime(), EncodeDate(2024, 3, 5));
}

// A handler that shows one row through another row's text sees each row's own values.
TEST_F(PackedRowsTest, ARowReadWhileAnotherIsShownKeepsApart) {
  auto q = ItemQuery();
  q->Open();
  TField* name = q->FieldByName("NAME");
  TField* code = q->FieldByName("CODE");
  code->OnGetText = [&](TField* sender, std::string& text, bool) {
    const int row = sender->DataSet()->FieldByName("ID")->AsInteger() - 1;
    text = sender->AsString() + "/" + (row + 1 < q->RowCount() ? q->RowDisplayText(row + 1, name) : "-") + "/" +
           name->AsString();
  };
  EXPECT_EQ(q->RowDisplayText(0, code), "A1/Bisteca/Alcatra");
  EXPECT_EQ(q->RowDisplayText(1, code), "B2/Costela/Bisteca");
  EXPECT_EQ(q->RowDisplayText(2, code), "C3/-/Costela");
  EXPECT_EQ(q->RowDisplayText(0, name), "Alcatra");
}

} // namespace

} // namespace kelda::testing
