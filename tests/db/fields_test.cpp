/*
 * Checks how fields convert their values, on a client dataset with one field of each type and on
 * the fixture's item query. Text uses a comma as the decimal mark and day-first dates. Empty text
 * becomes null, and bad text throws EConvertError without changing the stored value. Blob fields
 * track whether they changed, validate and change handlers run, old values persist under cached
 * updates, and required fields are enforced. Currency read from floats is exact to the cent, even
 * at the largest amounts a NUMBER(15,2) holds.
 */
#include "db_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/sys/exceptions.h"

using namespace kelda;
using kelda::testing::DbTest;

namespace {

// Returns the dataset already in Append, so each test can write fields without calling Edit first;
// the caller owns it.
std::unique_ptr<TClientDataSet> OneOfEach() {
  auto cds = std::make_unique<TClientDataSet>(nullptr);
  cds->FieldDefs().Add("S", ftString, 10);
  cds->FieldDefs().Add("I", ftInteger);
  cds->FieldDefs().Add("F", ftFloat);
  cds->FieldDefs().Add("C", ftBCD);
  cds->FieldDefs().Add("D", ftDateTime);
  cds->FieldDefs().Add("B", ftBoolean);
  cds->FieldDefs().Add("M", ftMemo);
  cds->FieldDefs().Add("L", ftBlob);
  cds->CreateDataSet();
  cds->Append();
  return cds;
}

TEST(Fields, TextOfEachTypeUsesTheLibraryFormats) {
  auto cds = OneOfEach();
  auto& d = *cds;
  d.FieldByName("S")->SetAsString("abc");
  d.FieldByName("I")->SetAsString("42");
  d.FieldByName("F")->SetAsFloat(1234.5);
  // The comma is the decimal mark, so this is 10.25; currency is held in units of 10^-4, which is
  // why the raw value checked below is 102500.
  d.FieldByName("C")->SetAsString("10,25");
  d.FieldByName("D")->SetAsDateTime(EncodeDateTime(2024, 12, 31, 13, 45, 0, 0));
  d.FieldByName("B")->SetAsBoolean(true);
  d.FieldByName("M")->SetAsString("line 1\r\nline 2");
  // Each field's text and the variant type its Value carries; a BCD field reports varCurrency and
  // a memo reports varString.
  struct Case {
    const char* field;
    const char* text;
    TVarType type;
  } cases[] = {{"S", "abc", varString},
               {"I", "42", varInteger},
               {"F", "1234,5", varDouble},
               {"C", "10,25", varCurrency},
               {"D", "31/12/2024 13:45:00", varDate},
               {"B", "True", varBoolean},
               {"M", "line 1\r\nline 2", varString}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(d.FieldByName(c.field)->AsString(), c.text);
    EXPECT_EQ(VarType(d.FieldByName(c.field)->Value()), c.type);
  }
  EXPECT_EQ(d.FieldByName("I")->AsFloat(), 42);
  EXPECT_EQ(d.FieldByName("C")->AsCurrency(), Currency::FromRaw(102500));
  // Memo and blob fields display a fixed placeholder instead of their contents, while the memo's
  // AsString still returns the full text.
  EXPECT_EQ(d.FieldByName("M")->DisplayText(), "(MEMO)");
  EXPECT_EQ(d.FieldByName("L")->DisplayText(), "(blob)");

  auto* f = static_cast<TFloatField*>(d.FieldByName("F"));
  // The format changes only DisplayText: "#,##0.00" groups thousands with "." and gives 1.234,50,
  // while AsString stays 1234,5.
  f->SetDisplayFormat("#,##0.00");
  EXPECT_EQ(f->DisplayText(), "1.234,50");
  EXPECT_EQ(f->AsString(), "1234,5");
  d.FieldByName("D")->SetDisplayFormat("dd/mm/yyyy");
  EXPECT_EQ(d.FieldByName("D")->DisplayText(), "31/12/2024");
}

TEST(Fields, EmptyTextIsNullAndBadTextIsAConversionError) {
  auto cds = OneOfEach();
  auto& d = *cds;
  // The blob field L is left out; it is read and written as bytes.
  for (const char* name : {"S", "I", "F", "C", "D", "M"}) {
    SCOPED_TRACE(name);
    d.FieldByName(name)->SetAsString("");
    EXPECT_TRUE(d.FieldByName(name)->IsNull());
    EXPECT_TRUE(d.FieldByName(name)->Value().IsNull());
  }
  // A null float reads as 0.
  EXPECT_EQ(d.FieldByName("F")->AsFloat(), 0);
  EXPECT_THROW(d.FieldByName("I")->SetAsString("12a"), EConvertError);
  EXPECT_THROW(d.FieldByName("F")->SetAsString("1.2.3"), EConvertError);
  // 31/02 is not a real date, so the text is refused rather than rolled over to March.
  EXPECT_THROW(d.FieldByName("D")->SetAsString("31/02/2024"), EConvertError);
  EXPECT_TRUE(d.FieldByName("I")->IsNull()); // a refused value changes nothing
  d.FieldByName("S")->SetAsString("x1");
  EXPECT_THROW(d.FieldByName("S")->AsFloat(), EConvertError);
  // A string variant given to a float field is parsed with the same comma decimal mark as
  // SetAsString.
  d.FieldByName("F")->SetValue(Variant("2,5"));
  EXPECT_DOUBLE_EQ(d.FieldByName("F")->AsFloat(), 2.5);
}

TEST(Fields, LargeObjectsKnowWhetherTheyWereChanged) {
  auto cds = OneOfEach();
  auto* blob = static_cast<TBlobField*>(cds->FieldByName("L"));
  EXPECT_FALSE(blob->Modified());
  // The length is passed because the bytes contain NUL characters; all six bytes are kept.
  blob->SetAsBytes(std::string("\x89PNG\0\1", 6));
  EXPECT_TRUE(blob->Modified());
  EXPECT_EQ(blob->BlobSize(), 6);
  // Posting clears Modified, and the bytes remain readable.
  cds->Post();
  EXPECT_FALSE(blob->Modified());
  EXPECT_EQ(blob->AsBytes(), std::string("\x89PNG\0\1", 6));
}

TEST(Fields, ValidateCanRefuseAValueAndChangeIsTold) {
  auto cds = OneOfEach();
  auto* f = cds->FieldByName("I");
  std::vector<int> changes;
  // Throwing from OnValidate refuses the value: the field keeps 5, and OnChange never sees -1.
  f->OnValidate = [](TField* s) {
    if (s->AsInteger() < 0)
      throw EDatabaseError("negativo");
  };
  f->OnChange = [&](TField* s) { changes.push_back(s->AsInteger()); };
  f->SetAsInteger(5);
  EXPECT_THROW(f->SetAsInteger(-1), EDatabaseError);
  EXPECT_EQ(f->AsInteger(), 5);
  EXPECT_EQ(changes, std::vector<int>{5});
}

TEST_F(DbTest, OldValueIsTheValueAsReadAndRequiredFieldsMustBeFilled) {
  auto q = ItemQuery();
  TUpdateSQL upd(nullptr);
  q->SetCachedUpdates(true);
  q->SetUpdateObject(&upd);
  q->Open();
  q->Edit();
  q->FieldByName("NAME")->SetAsString("Acem");
  // Fixture row 1 is read as "Alcatra".
  EXPECT_EQ(q->FieldByName("NAME")->OldValue().AsString(), "Alcatra");
  q->Post();
  q->Edit();
  EXPECT_EQ(q->FieldByName("NAME")->OldValue().AsString(), "Alcatra"); // still as read, the cache holds the rest
  q->Cancel();
  // Post fails with the field named in the message, and the dataset stays in dsInsert so the row
  // can be completed.
  q->FieldByName("CODE")->SetRequired(true);
  q->Append();
  EXPECT_TRUE(q->FieldByName("NAME")->OldValue().IsNull());
  try {
    q->Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Field 'CODE' must have a value");
  }
  EXPECT_EQ(q->State(), dsInsert);
}

// An amount read from a float field is exact to the cent however large: scaled in one step by 10^4 the
// double's error would show in the last places.
TEST(Fields, AsCurrencyOfAFloatIsExactForItsDecimals) {
  auto cds = OneOfEach();
  auto& d = *cds;
  // raw is the value times 10^4; for example, 0.1 + 0.2 is 0.30000000000000004 as a double and
  // must still give exactly 3000.
  struct {
    double value;
    std::int64_t raw;
  } cases[] = {{9999999999999.99, 99999999999999900LL},
               {-9999999999999.99, -99999999999999900LL},
               {61243900, 612439000000LL},
               {123456789012.345, 1234567890123450LL},
               {0.1 + 0.2, 3000},
               {0.5, 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    d.FieldByName("F")->SetAsFloat(c.value);
    EXPECT_EQ(d.FieldByName("F")->AsCurrency().Raw(), c.raw);
    d.FieldByName("C")->SetAsFloat(c.value);
    EXPECT_EQ(d.FieldByName("C")->AsCurrency().Raw(), c.raw);
  }
}

// A plant's total read through a query: the engine's exact sum, shown and taken as an amount unchanged.
TEST_F(DbTest, AFloatFieldOverASumShowsTheExactTotal) {
  // V keeps two decimals, so k * 1.225 is rounded: each odd k ends in 5 in the third place and
  // rounds up by 0.005. The 5 000 odd values of k add 25 to 1.225 * 49 995 000 = 61 243 875,
  // giving 61 243 900.
  session->Execute("CREATE TABLE KELDA.VALOR (K NUMBER(5), V NUMBER(15,2))");
  session->StartTransaction();
  // The statement is prepared once and rebound for each row inside a single transaction.
  Statement insert(*session, "INSERT INTO KELDA.VALOR (K, V) VALUES (:K, :K * 1.225)");
  for (int k = 0; k < 10000; ++k) {
    insert.Bind("K", Variant(k));
    insert.Execute();
  }
  session->Commit();
  // MAX(V) is 9999 * 1.225 rounded, 12248.78; added to 9999999987751.21, that gives
  // 9999999999999.99.
  auto q = ItemQuery("SELECT SUM(V) TOTAL, MAX(V) + 9999999987751.21 BIG FROM KELDA.VALOR");
  q->Open();
  EXPECT_EQ(q->FieldByName("TOTAL")->AsString(), "61243900");
  EXPECT_EQ(q->FieldByName("TOTAL")->AsCurrency(), Currency::FromUnits(61243900));
  EXPECT_EQ(q->FieldByName("BIG")->AsCurrency().Raw(), 99999999999999900LL); // 9999999999999.99
}

} // namespace
