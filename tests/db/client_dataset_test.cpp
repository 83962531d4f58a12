/*
 * Tests an in-memory dataset whose fields come from definitions added at run time, or from field
 * objects attached to it when there are none, and that holds its records only until it is closed.
 * Reading builds a four-field dataset, and Add appends a row to it. The tests check field classes
 * and sizes, text conversion, duplicate names, the event order it shares with queries, and
 * calculated fields.
 */
#include "db_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/sys/exceptions.h"

using namespace kelda;
using kelda::testing::EventLog;
using ClientEvents = std::vector<std::string>;

namespace {

// The reading dataset of a supplier file: text fields of given sizes made at run time.
std::unique_ptr<TClientDataSet> Reading() {
  auto cds = std::make_unique<TClientDataSet>(nullptr);
  cds->FieldDefs().Add("CODIGO_PRODUTO", ftString, 60);
  cds->FieldDefs().Add("PESO", ftFloat);
  cds->FieldDefs().Add("DATA_PRODUCAO", ftDateTime);
  cds->FieldDefs().Add("QUANTIDADE", ftInteger);
  // CreateDataSet leaves the dataset active and empty.
  cds->CreateDataSet();
  return cds;
}

// DATA_PRODUCAO and QUANTIDADE are left null.
void Add(TClientDataSet& cds, const std::string& code, double weight) {
  cds.Append();
  cds.FieldByName("CODIGO_PRODUTO")->SetAsString(code);
  cds.FieldByName("PESO")->SetAsFloat(weight);
  cds.Post();
}

TEST(ClientDataSet, FieldsMadeAtRunTimeHoldRecordsInMemory) {
  auto cds = Reading();
  EXPECT_TRUE(cds->Active());
  EXPECT_TRUE(cds->IsEmpty());
  // Field lookup ignores case.
  EXPECT_STREQ(cds->FieldByName("codigo_produto")->ClassName(), "TStringField");
  EXPECT_EQ(cds->FieldByName("CODIGO_PRODUTO")->Size(), 60);
  EXPECT_STREQ(cds->FieldByName("PESO")->ClassName(), "TFloatField");
  EXPECT_STREQ(cds->FieldByName("DATA_PRODUCAO")->ClassName(), "TDateTimeField");
  EXPECT_STREQ(cds->FieldByName("QUANTIDADE")->ClassName(), "TIntegerField");
  EXPECT_TRUE(cds->CanModify());

  Add(*cds, "0001", 12.5);
  Add(*cds, "0002", 7);
  cds->Append();
  cds->FieldByName("CODIGO_PRODUTO")->SetAsString("0003");
  // Date text is read day first: "15/03/2024" gives EncodeDate(2024, 3, 15).
  cds->FieldByName("DATA_PRODUCAO")->SetAsString("15/03/2024");
  cds->FieldByName("QUANTIDADE")->SetAsString("4");
  cds->Post();
  EXPECT_EQ(cds->RecordCount(), 3);
  EXPECT_EQ(cds->FieldByName("DATA_PRODUCAO")->AsDateTime(), EncodeDate(2024, 3, 15));
  EXPECT_EQ(cds->FieldByName("QUANTIDADE")->AsInteger(), 4);

  EXPECT_TRUE(cds->Locate("CODIGO_PRODUTO", Variant("0002")));
  // A whole float is shown without decimals.
  EXPECT_EQ(cds->FieldByName("PESO")->AsString(), "7");
  cds->Edit();
  // Text uses a decimal comma: "7,25" is read as 7.25.
  cds->FieldByName("PESO")->SetAsString("7,25");
  cds->Post();
  EXPECT_DOUBLE_EQ(cds->FieldByName("PESO")->AsFloat(), 7.25);
  cds->Delete();
  EXPECT_EQ(cds->RecordCount(), 2);
  EXPECT_FALSE(cds->UpdatesPending()); // nothing to apply anywhere
  cds->EmptyDataSet();
  EXPECT_TRUE(cds->IsEmpty());
  EXPECT_TRUE(cds->Active());
}

TEST(ClientDataSet, DuplicateFieldNamesAreRefused) {
  TClientDataSet cds(nullptr);
  cds.FieldDefs().Add("TARA_CAIXA", ftString, 60);
  try {
    // The duplicate check at Add ignores case, and the message quotes the name as it was passed.
    cds.FieldDefs().Add("tara_caixa", ftString, 60);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Duplicate field name 'tara_caixa'");
  }
  TClientDataSet other(nullptr);
  // AddFieldDef skips the check, so the duplicate is caught only by CreateDataSet, which leaves
  // the dataset inactive.
  other.FieldDefs().AddFieldDef().Name = "A";
  other.FieldDefs().AddFieldDef().Name = "A";
  EXPECT_THROW(other.CreateDataSet(), EDatabaseError);
  EXPECT_FALSE(other.Active());
}

TEST(ClientDataSet, SameEventsAsAQuery) {
  auto cds = Reading();
  Add(*cds, "0001", 1);
  EventLog log;
  log.Attach(*cds);
  cds->Insert();
  cds->FieldByName("CODIGO_PRODUTO")->SetAsString("x");
  cds->Post();
  cds->Delete();
  // Insert and Delete both move the cursor, so each raises the scroll pair.
  EXPECT_EQ(log.Take(),
            (ClientEvents{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforePost",
                          "AfterPost", "BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
  cds->Close();
  EXPECT_THROW(cds->Open(), EDatabaseError); // its records went with the close
}

TEST(ClientDataSet, DeclaredFieldsDefineTheDatasetWhenThereAreNoDefinitions) {
  TClientDataSet cds(nullptr);
  auto* f = new TStringField(&cds);
  f->SetFieldName("NOME");
  f->SetSize(15);
  f->SetDataSet(&cds);
  auto* calc = new TStringField(&cds);
  calc->SetFieldName("NOME_MAIUSCULO");
  // A calculated field holds no stored value; OnCalcFields fills it.
  calc->SetFieldKind(fkCalculated);
  calc->SetDataSet(&cds);
  cds.OnCalcFields = [](TDataSet* d) {
    std::string s = d->FieldByName("NOME")->AsString();
    for (char& c : s)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    d->FieldByName("NOME_MAIUSCULO")->SetAsString(s);
  };
  cds.CreateDataSet();
  // With no definitions, the two declared fields make up the dataset.
  EXPECT_EQ(cds.FieldCount(), 2);
  cds.Append();
  cds.FieldByName("NOME")->SetAsString("picanha");
  // The calculated field is already updated after SetAsString, before Post.
  EXPECT_EQ(cds.FieldByName("NOME_MAIUSCULO")->AsString(), "PICANHA");
  cds.Post();
  EXPECT_EQ(cds.FieldByName("NOME_MAIUSCULO")->AsString(), "PICANHA");
  EXPECT_EQ(cds.FieldByName("NOME")->Size(), 15);
}

} // namespace
