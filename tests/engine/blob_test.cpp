// Large values written in pieces into their row: reserved by the insert, filled through a BlobWriter.

#include "engine_test_util.h"
#include "platform/engine/blob.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kelda {
namespace {

using test::One;
using test::Rows;
using V = std::vector<std::string>;

constexpr const char* Insert = "INSERT INTO KELDA_VEN.ARQUIVO (ID, TEXTO) VALUES (:ID, :TEXTO)";

std::string Pattern(std::size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i)
    text += "linha " + std::to_string(i) + " Inspeção\r\n";
  text.resize(bytes);
  return text;
}

// Inserts row id with its text reserved, and answers the row's rowid.
std::int64_t InsertReserved(Statement& insert, int id, std::int64_t bytes) {
  insert.Bind("ID", Variant(id));
  insert.BindReserved("TEXTO", bytes);
  insert.Execute();
  insert.Reset();
  return insert.Owner().LastInsertRowid();
}

TEST(BlobWriter, AValueWrittenInPiecesOnDiskComesBackWholeAndRollsBackWithItsRow) {
  const auto folder = std::filesystem::temp_directory_path() / ("kelda_blob_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const std::string text = Pattern((std::size_t{3} << 20) + 17); // pieces across many overflow pages
  {
    Session s(folder.string());
    s.Execute("CREATE TABLE KELDA_VEN.ARQUIVO (ID NUMBER(3), TEXTO CLOB)");
    Statement insert(s, Insert);
    s.StartTransaction();
    BlobWriter blob(s, "kelda_ven.arquivo", "texto", InsertReserved(insert, 1, std::int64_t(text.size())));
    EXPECT_EQ(blob.Size(), std::int64_t(text.size()));
    for (std::size_t at = 0; at < text.size(); at += 700000)
      blob.Write(std::string_view(text).substr(at, 700000));
    blob.Close();
    s.Commit();
    // The same statement binds an ordinary value next: the reservation went with its execution's bind.
    insert.Bind("ID", Variant(2));
    insert.Bind("TEXTO", Variant("curto"));
    insert.Execute();
    insert.Reset();
    // A reserved row of a transaction rolled back is gone with what was written into it.
    s.StartTransaction();
    BlobWriter lost(s, "KELDA_VEN.ARQUIVO", "TEXTO", InsertReserved(insert, 3, 5));
    lost.Write("abcde");
    lost.Close();
    s.Rollback();
  }
  Session s(folder.string());
  EXPECT_EQ(One(s, "SELECT TEXTO FROM KELDA_VEN.ARQUIVO WHERE ID = 1"), text);
  EXPECT_EQ(Rows(s, "SELECT ID, SUBSTR(TEXTO, 1, 7) FROM KELDA_VEN.ARQUIVO ORDER BY ID"), (V{"1|linha 0", "2|curto"}));
  std::filesystem::remove_all(folder);
}

TEST(BlobWriter, RefusesWhatDoesNotFitOrIsMissingAndAnIncompleteValue) {
  Session s;
  s.Execute("CREATE TABLE KELDA_VEN.ARQUIVO (ID NUMBER(3), TEXTO CLOB)");
  Statement insert(s, Insert);
  const std::int64_t row = InsertReserved(insert, 1, 4);
  {
    BlobWriter blob(s, "KELDA_VEN.ARQUIVO", "TEXTO", row);
    blob.Write("ab");
    EXPECT_THROW(blob.Write("cde"), EOracleError); // past the reserved size: nothing of it written
    EXPECT_EQ(blob.Written(), 2);
    EXPECT_THROW(blob.Close(), EOracleError); // two bytes of four
  }
  EXPECT_EQ(One(s, "SELECT LENGTH(TEXTO) FROM KELDA_VEN.ARQUIVO"), "4");
  EXPECT_THROW(BlobWriter(s, "KELDA_VEN.NADA", "TEXTO", row), EOracleError);
  EXPECT_THROW(BlobWriter(s, "KELDA_VEN.ARQUIVO", "NADA", row), EOracleError);
  EXPECT_THROW(BlobWriter(s, "KELDA_VEN.ARQUIVO", "TEXTO", row + 1), EOracleError);
  // Nothing reserved is null, as an empty value is, and has nothing to write into.
  const std::int64_t empty = InsertReserved(insert, 2, 0);
  EXPECT_EQ(One(s, "SELECT NVL(TEXTO, 'nulo') FROM KELDA_VEN.ARQUIVO WHERE ID = 2"), "nulo");
  EXPECT_THROW(BlobWriter(s, "KELDA_VEN.ARQUIVO", "TEXTO", empty), EOracleError);
}

} // namespace

} // namespace kelda
