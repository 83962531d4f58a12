// Large values: written in pieces into their row (reserved by the insert, filled through a BlobWriter), and a
// CLOB's large text kept packed in the file, read back as it was written by every form of SQL.

#include "engine_test_util.h"
#include "platform/engine/blob.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <random>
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

// The value as SQLite keeps it in the file: its type and its size in bytes.
std::string Stored(Session& s, int id, const std::string& column = "TEXTO") {
  sqlite3_stmt* st = nullptr;
  const std::string sql = "SELECT typeof(" + column + "), length(CAST(" + column + " AS BLOB)) FROM " +
                          "\"KELDA_VEN.ARQUIVO\" WHERE ID = ?1";
  EXPECT_EQ(sqlite3_prepare_v2(s.Handle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK);
  sqlite3_bind_int(st, 1, id);
  std::string out = "none";
  if (sqlite3_step(st) == SQLITE_ROW)
    out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " " +
          std::to_string(sqlite3_column_int64(st, 1));
  sqlite3_finalize(st);
  return out;
}

std::int64_t StoredBytes(Session& s, int id, const std::string& column = "TEXTO") {
  const std::string stored = Stored(s, id, column);
  return std::stoll(stored.substr(stored.find(' ') + 1));
}

// Bytes that do not deflate.
std::string Noise(std::size_t bytes) {
  std::mt19937 random(42);
  std::string text(bytes, ' ');
  for (char& c : text)
    c = static_cast<char>(1 + random() % 255);
  return text;
}

// Oracle's LENGTH and INSTR count characters.
std::string Chars(std::string_view text) {
  return std::to_string(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(PackedClob, EveryWayOfWritingAndReadingALargeTextSeesItAsItWasWritten) {
  Session s;
  s.Execute("CREATE TABLE KELDA_VEN.ARQUIVO (ID NUMBER(3), TEXTO CLOB, BYTES BLOB)");
  const std::string text = Pattern(std::size_t{1} << 20), literal = Pattern(5000);
  s.Execute(Insert, Params{{"ID", Variant(1)}, {"TEXTO", Variant(text)}});
  s.Execute("INSERT INTO KELDA_VEN.ARQUIVO (ID, TEXTO) VALUES (2, '" + literal + "')");
  s.Execute("INSERT INTO KELDA_VEN.ARQUIVO (ID, TEXTO) SELECT 3, TEXTO || 'fim' FROM KELDA_VEN.ARQUIVO WHERE ID = 1");
  s.Execute("INSERT INTO KELDA_VEN.ARQUIVO SELECT * FROM KELDA_VEN.ARQUIVO WHERE ID = 2");
  s.Execute("UPDATE KELDA_VEN.ARQUIVO SET ID = 4 WHERE ROWID = (SELECT MAX(ROWID) FROM KELDA_VEN.ARQUIVO)");
  s.Execute("UPDATE KELDA_VEN.ARQUIVO SET TEXTO = 'início ' || TEXTO WHERE ID = 4");
  s.Execute("BEGIN FOR r IN (SELECT TEXTO FROM KELDA_VEN.ARQUIVO WHERE ID = 1) LOOP "
            "INSERT INTO KELDA_VEN.ARQUIVO (ID, TEXTO) VALUES (5, r.TEXTO); END LOOP; END;");
  // Large texts are kept packed, and each one reads back whole, through functions and conditions too.
  for (int id : {1, 2, 3, 4, 5}) {
    EXPECT_EQ(Stored(s, id).substr(0, 4), "blob") << id;
    EXPECT_LT(StoredBytes(s, id), std::int64_t(id == 2 || id == 4 ? literal.size() : text.size()) / 4) << id;
  }
  EXPECT_EQ(One(s, "SELECT TEXTO FROM KELDA_VEN.ARQUIVO WHERE ID = 1"), text);
  EXPECT_EQ(One(s, "SELECT TEXTO FROM KELDA_VEN.ARQUIVO WHERE ID = 3"), text + "fim");
  EXPECT_EQ(One(s, "SELECT TEXTO FROM KELDA_VEN.ARQUIVO WHERE ID = 4"), "início " + literal);
  EXPECT_EQ(One(s, "SELECT TEXTO FROM KELDA_VEN.ARQUIVO WHERE ID = 5"), text);
  const std::string at9 = std::to_string(std::stoi(Chars(text.substr(0, text.find("linha 9 ")))) + 1);
  EXPECT_EQ(Rows(s, "SELECT ID, LENGTH(TEXTO), SUBSTR(TEXTO, 1, 7), INSTR(TEXTO, 'linha 9 ') FROM "
                    "KELDA_VEN.ARQUIVO WHERE TEXTO LIKE 'linha 0 %' ORDER BY ID"),
            (V{"1|" + Chars(text) + "|linha 0|" + at9, "2|" + Chars(literal) + "|linha 0|" + at9,
               "3|" + Chars(text + "fim") + "|linha 0|" + at9, "5|" + Chars(text) + "|linha 0|" + at9}));
  ResultSet all = s.Query("SELECT * FROM KELDA_VEN.ARQUIVO WHERE ID = 2");
  EXPECT_EQ(all.Rows.at(0).at(1).AsString(), literal);
  Statement read(s, "SELECT A.TEXTO FROM KELDA_VEN.ARQUIVO A WHERE A.ID = 1");
  ASSERT_TRUE(read.Next());
  EXPECT_EQ(read.Value(0).AsString(), text);
  // A short text, one that does not shrink, and a BLOB are kept as they are.
  const std::string noise = Noise(20000);
  s.Execute(Insert, Params{{"ID", Variant(6)}, {"TEXTO", Variant(std::string("curto"))}});
  s.Execute(Insert, Params{{"ID", Variant(7)}, {"TEXTO", Variant(noise)}});
  s.Execute("INSERT INTO KELDA_VEN.ARQUIVO (ID, BYTES) VALUES (8, :B)", Params{{"B", Variant(text)}});
  EXPECT_EQ(Stored(s, 6), "text 5");
  EXPECT_EQ(Stored(s, 7), "text 20000");
  EXPECT_EQ(One(s, "SELECT TEXTO FROM KELDA_VEN.ARQUIVO WHERE ID = 7"), noise);
  EXPECT_EQ(Stored(s, 8, "BYTES"), "text " + std::to_string(text.size()));
  // A text that begins as a packed value does is packed whatever its size: no stored text is taken for one.
  const std::string lookalike = std::string("\0KZ\1\0\5\0\0\0\0\0\0\0xyzzy", 18);
  s.Execute(Insert, Params{{"ID", Variant(9)}, {"TEXTO", Variant(lookalike)}});
  EXPECT_EQ(Stored(s, 9).substr(0, 4), "blob");
  EXPECT_EQ(s.QueryValue("SELECT TEXTO FROM KELDA_VEN.ARQUIVO WHERE ID = 9").AsString(), lookalike);
}

TEST(PackedClob, AValueWrittenInPiecesIsPackedAndADamagedOneIsRefusedByName) {
  Session s;
  s.Execute("CREATE TABLE KELDA_VEN.ARQUIVO (ID NUMBER(3), TEXTO CLOB)");
  Statement insert(s, Insert);
  const std::string text = Pattern((std::size_t{2} << 20) + 5);
  s.StartTransaction();
  const std::int64_t row = InsertReserved(insert, 1, std::int64_t(text.size()));
  // The reservation wrote no zeros of the value's size, and reads as zeros until the value is written.
  EXPECT_LT(StoredBytes(s, 1), 100);
  EXPECT_EQ(One(s, "SELECT LENGTH(TEXTO) FROM KELDA_VEN.ARQUIVO"), std::to_string(text.size()));
  {
    BlobWriter blob(s, "KELDA_VEN.ARQUIVO", "TEXTO", row);
    EXPECT_EQ(blob.Size(), std::int64_t(text.size()));
    for (std::size_t at = 0; at < text.size(); at += 300000)
      blob.Write(std::string_view(text).substr(at, 300000));
    blob.Close();
  }
  s.Commit();
  EXPECT_LT(StoredBytes(s, 1), std::int64_t(text.size() / 4));
  EXPECT_EQ(One(s, "SELECT TEXTO FROM KELDA_VEN.ARQUIVO"), text);
  // A stored packed value rewritten in pieces: its size is the value's, not the packed form's.
  {
    BlobWriter again(s, "KELDA_VEN.ARQUIVO", "TEXTO", row);
    EXPECT_EQ(again.Size(), std::int64_t(text.size()));
    again.Write(std::string(text.size(), 'r'));
    again.Close();
  }
  EXPECT_EQ(One(s, "SELECT TEXTO FROM KELDA_VEN.ARQUIVO"), std::string(text.size(), 'r'));
  // A packed value damaged in the file is refused, naming the damage, never read as some other text.
  ASSERT_EQ(sqlite3_exec(s.Handle(),
                         "UPDATE \"KELDA_VEN.ARQUIVO\" SET TEXTO = CAST(substr(TEXTO, 1, 40) || "
                         "x'00112233' AS BLOB)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  try {
    s.QueryValue("SELECT TEXTO FROM KELDA_VEN.ARQUIVO");
    ADD_FAILURE() << "a damaged value was read";
  } catch (const EOracleError& e) {
    EXPECT_EQ(e.Code(), ora::BlockCorrupted);
    EXPECT_NE(std::string(e.what()).find("valor grande danificado"), std::string::npos) << e.what();
  }
}

// A text written through a reservation is the text it is: the same value as that text inserted whole.
TEST(PackedClob, ATextWrittenThroughAReservationIsTheSameTextAsOneInsertedWhole) {
  Session s;
  s.Execute("CREATE TABLE KELDA_VEN.ARQUIVO (ID NUMBER(3), TEXTO CLOB)");
  Statement insert(s, Insert);
  for (const std::string& text : {std::string("SERRA ALTA;45871\r\n"), Pattern(200000)}) {
    SCOPED_TRACE(text.size());
    s.Execute("DELETE FROM KELDA_VEN.ARQUIVO");
    s.StartTransaction();
    {
      BlobWriter blob(s, "KELDA_VEN.ARQUIVO", "TEXTO", InsertReserved(insert, 1, std::int64_t(text.size())));
      blob.Write(text);
      blob.Close();
    }
    s.Commit();
    s.Execute(Insert, Params{{"ID", Variant(2)}, {"TEXTO", Variant(text)}});
    EXPECT_EQ(One(s, "SELECT COUNT(*) FROM KELDA_VEN.ARQUIVO WHERE TEXTO = :T", {{"T", Variant(text)}}), "2");
    EXPECT_EQ(One(s, "SELECT COUNT(*) FROM (SELECT DISTINCT TEXTO FROM KELDA_VEN.ARQUIVO)"), "1");
    EXPECT_EQ(One(s, "SELECT COUNT(*) FROM (SELECT TEXTO FROM KELDA_VEN.ARQUIVO WHERE ID = 1 UNION SELECT TEXTO "
                     "FROM KELDA_VEN.ARQUIVO WHERE ID = 2)"),
              "1");
    EXPECT_EQ(One(s, "SELECT COUNT(*) FROM (SELECT TEXTO, COUNT(*) FROM KELDA_VEN.ARQUIVO GROUP BY TEXTO)"), "1");
    EXPECT_EQ(s.QueryValue("SELECT TEXTO FROM KELDA_VEN.ARQUIVO WHERE ID = 1").AsString(), text);
  }
}

// Bytes bound into a CLOB column that begin as a packed value does are kept as they were bound.
TEST(PackedClob, BytesThatBeginAsAPackedValueAreKeptAsBound) {
  Session s;
  s.Execute("CREATE TABLE KELDA_VEN.ARQUIVO (ID NUMBER(3), TEXTO CLOB)");
  const std::string values[] = {std::string("\0KZ\1\0\5\0\0\0\0\0\0\0xyzzy", 18),
                                std::string("\0KZ\3\0\0\0\0\0\0\0\0\0", 13), std::string("\0KZ\2abc", 7),
                                std::string("\0KZ", 3)};
  int id = 0;
  for (const std::string& bytes : values) {
    ++id;
    Statement insert(s, Insert);
    insert.Bind("ID", Variant(id));
    insert.BindBlob("TEXTO", bytes);
    insert.Execute();
    EXPECT_EQ(s.QueryValue("SELECT TEXTO FROM KELDA_VEN.ARQUIVO WHERE ID = " + std::to_string(id)).AsString(), bytes)
        << id;
  }
}

// A packed value or a reservation whose header is damaged in the file is refused by name, never read as some
// other value nor as zeros of a length it never had.
TEST(PackedClob, ADamagedHeaderIsRefusedAsDamage) {
  Session s;
  s.Execute("CREATE TABLE KELDA_VEN.ARQUIVO (ID NUMBER(3), TEXTO CLOB)");
  struct Case {
    const char* damage;
    bool reserved;
    const char* value; // the stored value made over, in SQLite's SQL
  };
  const Case cases[] = {
      {"the mark's last byte", false, "x'004B5A02' || substr(TEXTO, 5)"},
      {"an unknown flag", false, "substr(TEXTO, 1, 4) || x'04' || substr(TEXTO, 6)"},
      {"a packed value flagged a reservation", false, "substr(TEXTO, 1, 4) || x'02' || substr(TEXTO, 6)"},
      {"a length of 10^9", false, "substr(TEXTO, 1, 5) || x'00CA9A3B00000000' || substr(TEXTO, 14)"},
      {"cut inside the header", false, "substr(TEXTO, 1, 9)"},
      {"a reservation's length made 10^9", true, "substr(TEXTO, 1, 5) || x'00CA9A3B00000000' || substr(TEXTO, 14)"},
      {"a reservation cut short", true, "substr(TEXTO, 1, 20)"},
  };
  Statement insert(s, Insert);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    s.Execute("DELETE FROM KELDA_VEN.ARQUIVO");
    std::int64_t row = 0;
    if (c.reserved) {
      row = InsertReserved(insert, 1, 5000);
    } else {
      s.Execute(Insert, Params{{"ID", Variant(1)}, {"TEXTO", Variant(Pattern(100000))}});
      row = s.LastInsertRowid();
    }
    const std::string damage = "UPDATE \"KELDA_VEN.ARQUIVO\" SET TEXTO = CAST(" + std::string(c.value) + " AS BLOB)";
    ASSERT_EQ(sqlite3_exec(s.Handle(), damage.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char* sql : {"SELECT TEXTO FROM KELDA_VEN.ARQUIVO", "SELECT LENGTH(TEXTO) FROM KELDA_VEN.ARQUIVO"}) {
      try {
        s.QueryValue(sql);
        ADD_FAILURE() << "a damaged value was read: " << sql;
      } catch (const EOracleError& e) {
        EXPECT_EQ(e.Code(), ora::BlockCorrupted);
        EXPECT_NE(std::string(e.what()).find("valor grande danificado"), std::string::npos) << e.what();
      }
    }
    EXPECT_THROW(BlobWriter(s, "KELDA_VEN.ARQUIVO", "TEXTO", row), EOracleError);
  }
}

} // namespace

} // namespace kelda
