// Anonymous blocks run by the interpreter over an in-memory session.
#include "platform/engine/internal/plsql.h"
#include "platform/engine/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace kelda;

namespace kelda {
// Google Test finds this PrintTo by argument-dependent lookup in namespace kelda. A failed
// EXPECT_EQ on two Variants then prints each one's type name and text, so a wrong type (a float
// where an int64 was expected) shows up even when the texts look alike.
void PrintTo(const Variant& v, std::ostream* os) {
  *os << VarTypeName(v.Type()) << " " << v.AsString();
}
} // namespace kelda
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Each test gets a new fixture, and so a new session and an empty routine registry. Tables, rows
// and registered procedures never carry over from one test to the next.
class Block : public ::testing::Test {
protected:
  // Options() runs in the initializer list and takes the address of routines_. This works only
  // because routines_ is declared above session_, so it is built first and destroyed last.
  Block() : session_(Options()) {}

  SessionOptions Options() {
    SessionOptions o;
    // The session keeps a pointer to the fixture's registry and does not copy it. Procedures
    // registered inside a test body after construction, as in ProcedureCallsWithOutParameters, are
    // therefore visible to the blocks that test runs.
    o.Routines = &routines_;
    return o;
  }

  // Runs the block with one OUT bind R and answers what the block left in it.
  Variant Result(const std::string& block, Params extra = {}) {
    Params params = std::move(extra);
    params.push_back({"R", Variant::Null()});
    engine::ExecuteBlock(session_, block, params);
    return params.back().Value;
  }

  // This returns ExecuteBlock's own count. The tests show it is the rows the block's statements
  // touched, summed. In RowCountAndRowsAffected one row is deleted and the remaining four are
  // updated, giving 5.
  std::int64_t Run(const std::string& block, Params params = {}) {
    return engine::ExecuteBlock(session_, block, params);
  }

  // The message of the error the block raises; empty when it runs.
  std::string Error(const std::string& block, Params params = {}) {
    // Only EDatabaseError is caught. Any other exception escapes and fails the test, so a block
    // that should raise an Oracle-style error must raise it as this type.
    try {
      engine::ExecuteBlock(session_, block, params);
    } catch (const EDatabaseError& e) {
      return e.Message;
    }
    // An empty string means the block ran. Tests that only need a failure check
    // Error(...).empty().
    return {};
  }

  // The argument is pasted after FROM as it stands. A caller may add a WHERE clause, as
  // NumbersAreDecimals does with "KELDA.PESO WHERE V = 0.3".
  std::int64_t Count(const std::string& table) {
    return session_.QueryValue("SELECT COUNT(*) FROM " + table).AsInt64();
  }

  RoutineRegistry routines_;
  Session session_;
};

TEST_F(Block, DeclarationsTakeTheirTypeOnAssignment) {
  session_.Execute("CREATE TABLE KELDA.PRODUTO (CODIGO VARCHAR2(3), PRECO NUMBER(7,2))");
  struct Case {
    const char* block;
    Variant expected;
  } cases[] = {
      {"DECLARE n NUMBER := 7; BEGIN :r := n / 2; END;", Variant(3.5)},
      {"DECLARE n NUMBER(5,2); BEGIN n := 3.456; :r := n; END;", Variant(3.46)},
      {"DECLARE n INTEGER := 2.5; BEGIN :r := n; END;", Variant(std::int64_t{3})},
      {"DECLARE n NUMBER; BEGIN n := '12'; :r := n + 1; END;", Variant(std::int64_t{13})},
      {"DECLARE c CHAR(3) := 'a'; BEGIN :r := c; END;", Variant("a  ")},
      // implicit conversions: Oracle's number text, the session's date format
      {"DECLARE t VARCHAR2(9) := 0.5; BEGIN :r := t || '|' || 12; END;", Variant(".5|12")},
      {"DECLARE d DATE := '25/12/2026'; t VARCHAR2(10); BEGIN t := d + 1; :r := t; END;", Variant("26/12/2026")},
      {"DECLARE v VARCHAR2(5) := ''; BEGIN IF v IS NULL THEN :r := 'nulo'; END IF; END;", Variant("nulo")},
      {"DECLARE p KELDA.PRODUTO.PRECO%TYPE := 1.005; BEGIN :r := p; END;", Variant(1.01)},
      {"DECLARE a NUMBER := 4; b a%TYPE := a * 2; BEGIN :r := b; END;", Variant(std::int64_t{8})},
      {"DECLARE ok BOOLEAN := 2 > 1; BEGIN IF ok THEN :r := 'sim'; END IF; END;", Variant("sim")},
      {"DECLARE ok BOOLEAN := NULL > 1; BEGIN IF ok OR NOT ok THEN :r := 1; ELSE :r := 0; END IF; END;",
       Variant(std::int64_t{0})},
  };
  // Each case runs in the same session, and the block text is streamed into the failure message so
  // the failing case can be found.
  for (const Case& c : cases)
    EXPECT_EQ(Result(c.block), c.expected) << c.block;

  // The value 'abcd' has four characters and the declared length is 3. The error is raised during
  // the declaration itself, before BEGIN.
  EXPECT_THAT(Error("DECLARE v VARCHAR2(3) := 'abcd'; BEGIN NULL; END;"),
              StartsWith("ORA-06502: PL/SQL: numeric or value error: character string buffer too small"));
  EXPECT_THAT(Error("DECLARE c KELDA.PRODUTO.CODIGO%TYPE; BEGIN c := 'ABCD'; END;"), StartsWith("ORA-06502"));
  // NUMBER(3) has no scale, so it holds at most three integer digits, 999. The value 1000 needs
  // four digits and fails with the precision message, not the buffer message.
  EXPECT_THAT(Error("DECLARE n NUMBER(3); BEGIN n := 1000; END;"),
              StartsWith("ORA-06502: PL/SQL: numeric or value error: number precision too large"));
  EXPECT_THAT(Error("DECLARE n NUMBER; BEGIN n := 'x1'; END;"), StartsWith("ORA-06502"));
  // Only the prefix ORA-018 is checked, so any error numbered in that range passes for the
  // impossible 31 February.
  EXPECT_THAT(Error("DECLARE d DATE; BEGIN d := '31/02/2026'; END;"), StartsWith("ORA-018"));
}

// With :x bound to NULL, both :x > 10 and :x = 10 are unknown. Neither branch is taken, and
// control falls to ELSE, giving 'outro'.
TEST_F(Block, ConditionsTreatUnknownAsFalse) {
  const char* block = "BEGIN "
                      "  IF :x > 10 THEN :r := 'maior'; "
                      "  ELSIF :x = 10 THEN :r := 'igual'; "
                      "  ELSE :r := 'outro'; "
                      "  END IF; "
                      "END;";
  EXPECT_EQ(Result(block, {{"X", Variant(11)}}), Variant("maior"));
  EXPECT_EQ(Result(block, {{"X", Variant(10)}}), Variant("igual"));
  EXPECT_EQ(Result(block, {{"X", Variant::Null()}}), Variant("outro"));
}

// For REVERSE 1..n with n = 3, s goes 3, 32, 321. Setting n := 9 inside the loop does not add
// passes. The range 5..1 runs no pass, so s stays 0. WHILE multiplies 1, 3, 9, 27, 81, 243 and
// stops at the first value not below 100. In the nested case, j runs up to i for each i, giving 1
// + 2 + 3 = 6.
TEST_F(Block, Loops) {
  EXPECT_EQ(Result("DECLARE s NUMBER := 0; BEGIN FOR i IN 1..10 LOOP s := s + i; END LOOP; :r := s; END;"),
            Variant(std::int64_t{55}));
  // REVERSE walks down; the bounds are read once
  EXPECT_EQ(Result("DECLARE s NUMBER := 0; n NUMBER := 3; BEGIN "
                   "FOR i IN REVERSE 1..n LOOP s := s * 10 + i; n := 9; END LOOP; :r := s; END;"),
            Variant(std::int64_t{321}));
  EXPECT_EQ(Result("DECLARE s NUMBER := 0; BEGIN FOR i IN 5..1 LOOP s := 1; END LOOP; :r := s; END;"),
            Variant(std::int64_t{0}));
  EXPECT_EQ(Result("DECLARE i NUMBER := 0; BEGIN LOOP i := i + 1; EXIT WHEN i >= 4; END LOOP; :r := i; END;"),
            Variant(std::int64_t{4}));
  EXPECT_EQ(Result("DECLARE i NUMBER := 1; BEGIN WHILE i < 100 LOOP i := i * 3; END LOOP; :r := i; END;"),
            Variant(std::int64_t{243}));
  // EXIT leaves only the innermost loop
  EXPECT_EQ(Result("DECLARE s NUMBER := 0; BEGIN "
                   "FOR i IN 1..3 LOOP FOR j IN 1..3 LOOP EXIT WHEN j > i; s := s + 1; END LOOP; END LOOP; "
                   ":r := s; END;"),
            Variant(std::int64_t{6}));
}

// The batch marking the printing layouts send: a cursor loop over a join, updating the rows it reads.
TEST_F(Block, CursorLoopMarksOnlyTheBatchesOfTheOrdersPlant) {
  // Only batches 1 and 3 satisfy every join. Batch 2's CODIGO_SIF '9999' differs from TO_CHAR of
  // company 1's SIF. Batch 4 belongs to order 200, which has no CLAUSULA_IN row with key 0.
  for (const char* ddl : {
           "CREATE TABLE KELDA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER, SIF NUMBER)",
           "CREATE TABLE KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER, CODIGO_EMPRESA NUMBER)",
           "CREATE TABLE KELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO NUMBER, SEQUENCIAL_PEDIDO NUMBER, "
           "SEQUENCIAL_PRODUTO NUMBER)",
           "CREATE TABLE KELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE NUMBER, SEQUENCIAL_ITEM_PEDIDO NUMBER)",
           "CREATE TABLE KELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA NUMBER, ID_ITEM_PEDIDO_LOTE NUMBER, "
           "CODIGO_SIF VARCHAR2(10), TIPO_DOCUMENTO VARCHAR2(1), NUMERO_DOCUMENTO NUMBER)",
           "CREATE TABLE KELDA.CLAUSULA_IN (CHAVE NUMBER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(100))",
           "INSERT INTO KELDA_FIS.EMPRESA VALUES (1, 1234)",
           "INSERT INTO KELDA_VEN.PEDIDO VALUES (100, 1)",
           "INSERT INTO KELDA_VEN.PEDIDO VALUES (200, 1)",
           "INSERT INTO KELDA_VEN.ITEM_PEDIDO VALUES (10, 100, 7)",
           "INSERT INTO KELDA_VEN.ITEM_PEDIDO VALUES (20, 200, 7)",
           "INSERT INTO KELDA_VEN.ITEM_PEDIDO_LOTE VALUES (1000, 10)",
           "INSERT INTO KELDA_VEN.ITEM_PEDIDO_LOTE VALUES (2000, 20)",
           "INSERT INTO KELDA_PCP.LOTE_ENTRADA VALUES (1, 1000, '1234', NULL, NULL)", // own plant
           "INSERT INTO KELDA_PCP.LOTE_ENTRADA VALUES (2, 1000, '9999', NULL, NULL)", // another plant
           "INSERT INTO KELDA_PCP.LOTE_ENTRADA VALUES (3, 1000, '1234', NULL, NULL)", // own plant
           "INSERT INTO KELDA_PCP.LOTE_ENTRADA VALUES (4, 2000, '1234', NULL, NULL)", // order not printed
           "INSERT INTO KELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 100)",
       })
    session_.Execute(ddl);
  const std::string block = "BEGIN\n"
                            "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA\n"
                            "              FROM KELDA_FIS.EMPRESA E,\n"
                            "                   KELDA_VEN.PEDIDO P,\n"
                            "                   KELDA_VEN.ITEM_PEDIDO IP,\n"
                            "                   KELDA_VEN.ITEM_PEDIDO_LOTE IPL,\n"
                            "                   KELDA_PCP.LOTE_ENTRADA LE\n"
                            "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                            "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                            "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
                            "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE\n"
                            "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF\n"
                            "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from kelda.clausula_in "
                            "where chave = 0))\n"
                            " LOOP\n"
                            "   UPDATE KELDA_PCP.LOTE_ENTRADA\n"
                            "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,\n"
                            "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO\n"
                            "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;\n"
                            " END LOOP;\n"
                            "END;";
  // The 2 is the two one-row UPDATEs the loop runs, one per matching batch. The cursor's SELECT is
  // not counted.
  EXPECT_EQ(Run(block, {{"TIPO_DOCUMENTO", Variant("G")}, {"NUMERO_DOCUMENTO", Variant(4321)}}), 2);
  ResultSet r = session_.Query("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM KELDA_PCP.LOTE_ENTRADA "
                               "ORDER BY ID_LOTE_ENTRADA");
  // The rows are in ID order 1 to 4. Rows 0 and 2 are batches 1 and 3, which were marked. Rows 1
  // and 3 are the other plant and the unprinted order, which stay NULL.
  ASSERT_EQ(r.Rows.size(), 4u);
  EXPECT_EQ(r.Rows[0][1], Variant("G"));
  EXPECT_EQ(r.Rows[0][2].AsInteger(), 4321);
  EXPECT_TRUE(r.Rows[1][1].IsNull());
  EXPECT_EQ(r.Rows[2][1], Variant("G"));
  EXPECT_TRUE(r.Rows[3][1].IsNull());
}

// The cursor sees only the rows present when it opened, which here are 1 and 2. The body's inserts
// of 11 and 12 leave four rows.
TEST_F(Block, CursorLoopReadsItsRowsBeforeTheBodyChangesThem) {
  session_.Execute("CREATE TABLE KELDA.N (V NUMBER)");
  session_.Execute("INSERT INTO KELDA.N VALUES (1)");
  session_.Execute("INSERT INTO KELDA.N VALUES (2)");
  // Each pass inserts a row; a cursor that saw its own inserts would never end.
  Run("BEGIN FOR x IN (SELECT V FROM KELDA.N) LOOP INSERT INTO KELDA.N VALUES (x.v + 10); END LOOP; END;");
  EXPECT_EQ(Count("KELDA.N"), 4);
  // In ascending order 1, 2, 11, 12, s becomes 1, 102, 10211, 1021112, using each value as two
  // decimal digits. The alias VALOR is what the record field is named after.
  EXPECT_EQ(Result("DECLARE s NUMBER := 0; BEGIN FOR x IN (SELECT V AS VALOR FROM KELDA.N ORDER BY V) LOOP "
                   "s := s * 100 + x.valor; END LOOP; :r := s; END;"),
            Variant(std::int64_t{1021112}));
  // A date field stays a date in the body's expressions.
  session_.Execute("CREATE TABLE KELDA.D (DATA DATE)");
  session_.Execute("INSERT INTO KELDA.D VALUES (TO_DATE('31/12/2026', 'DD/MM/YYYY'))");
  // Adding 1 to the field's date of 31/12/2026 crosses the year. The test expects a date Variant,
  // not text.
  EXPECT_EQ(Result("BEGIN FOR x IN (SELECT DATA FROM KELDA.D) LOOP :r := x.data + 1; END LOOP; END;"),
            Variant::FromDateTime(EncodeDate(2027, 1, 1)));
  // R is passed explicitly because Error, unlike Result, adds no binds. Without it, :r would be an
  // undeclared bind rather than the missing-field error this checks.
  EXPECT_THAT(
      Error("BEGIN FOR x IN (SELECT V FROM KELDA.N) LOOP :r := x.nada; END LOOP; END;", {{"R", Variant::Null()}}),
      AllOf(StartsWith("ORA-06550"), HasSubstr("PLS-00302: component 'NADA' must be declared")));
}

// ID 1 has one row and ID 2 has two. ID 9 has none, so the three SELECT INTO outcomes are one row,
// too many rows and no rows.
TEST_F(Block, SelectIntoAndItsExceptions) {
  session_.Execute("CREATE TABLE KELDA.E (ID NUMBER, NOME VARCHAR2(20))");
  session_.Execute("INSERT INTO KELDA.E VALUES (1, 'um')");
  session_.Execute("INSERT INTO KELDA.E VALUES (2, 'dois')");
  session_.Execute("INSERT INTO KELDA.E VALUES (2, 'outro dois')");

  EXPECT_EQ(Result("DECLARE n VARCHAR2(20); BEGIN SELECT NOME INTO n FROM KELDA.E WHERE ID = :id; :r := n; END;",
                   {{"ID", Variant(1)}}),
            Variant("um"));
  // A bind can be the INTO target directly. COUNT(*) over the three rows gives 3.
  EXPECT_EQ(Result("BEGIN SELECT COUNT(*) INTO :r FROM KELDA.E; END;").AsInteger(), 3);
  EXPECT_EQ(Error("DECLARE n VARCHAR2(20); BEGIN SELECT NOME INTO n FROM KELDA.E WHERE ID = 9; END;"),
            "ORA-01403: no data found");
  EXPECT_EQ(Error("DECLARE n VARCHAR2(20); BEGIN SELECT NOME INTO n FROM KELDA.E WHERE ID = 2; END;"),
            "ORA-01422: exact fetch returns more than requested number of rows");

  const char* handled = "DECLARE n VARCHAR2(20); BEGIN "
                        "  SELECT NOME INTO n FROM KELDA.E WHERE ID = :id; :r := n; "
                        "EXCEPTION "
                        "  WHEN NO_DATA_FOUND THEN :r := 'nenhum'; "
                        "  WHEN TOO_MANY_ROWS THEN :r := 'varios'; "
                        "END;";
  EXPECT_EQ(Result(handled, {{"ID", Variant(1)}}), Variant("um"));
  EXPECT_EQ(Result(handled, {{"ID", Variant(9)}}), Variant("nenhum"));
  EXPECT_EQ(Result(handled, {{"ID", Variant(2)}}), Variant("varios"));

  // OTHERS sees any error, with SQLCODE and SQLERRM; a handler that does not match lets it pass
  EXPECT_EQ(Result("DECLARE n NUMBER; BEGIN SELECT ID INTO n FROM KELDA.E WHERE ID = 9; "
                   "EXCEPTION WHEN OTHERS THEN :r := SQLCODE || ' ' || SQLERRM; END;"),
            Variant("100 ORA-01403: no data found"));
  // The only handler is for TOO_MANY_ROWS, so NO_DATA_FOUND passes through it unchanged and
  // reaches the caller with its plain message.
  EXPECT_EQ(Error("DECLARE n NUMBER; BEGIN SELECT ID INTO n FROM KELDA.E WHERE ID = 9; "
                  "EXCEPTION WHEN TOO_MANY_ROWS THEN NULL; END;"),
            "ORA-01403: no data found");
}

TEST_F(Block, NestedBlocksHandleTheirOwnErrorsAndRaisePassesThemOn) {
  // The inner block's handler consumes the error, so the outer block ends normally and R holds the
  // handled text.
  EXPECT_EQ(Result("BEGIN "
                   "  BEGIN RAISE_APPLICATION_ERROR(-20005, 'interno'); "
                   "  EXCEPTION WHEN OTHERS THEN :r := 'tratado: ' || SQLERRM; END; "
                   "END;"),
            Variant("tratado: ORA-20005: interno"));
  // A bare RAISE inside a handler re-raises the error being handled, here NO_DATA_FOUND, to the
  // enclosing block, which has no handler.
  EXPECT_EQ(Error("BEGIN "
                  "  BEGIN RAISE NO_DATA_FOUND; EXCEPTION WHEN NO_DATA_FOUND THEN RAISE; END; "
                  "END;"),
            "ORA-01403: no data found");
  // The message is built from the bound value at run time, so :p's 77 appears in the text.
  EXPECT_EQ(Error("BEGIN RAISE_APPLICATION_ERROR(-20001, 'Pedido ' || :p || ' bloqueado'); END;", {{"P", Variant(77)}}),
            "ORA-20001: Pedido 77 bloqueado");
  // An error number of -1 is refused. The refusal itself becomes the error, with -1 quoted in it.
  EXPECT_THAT(Error("BEGIN RAISE_APPLICATION_ERROR(-1, 'x'); END;"),
              StartsWith("ORA-21000: error number argument to raise_application_error of -1 is out of range"));
}

TEST_F(Block, ValuesAreBoundNeverPastedIntoTheText) {
  session_.Execute("CREATE TABLE KELDA.C (NOME VARCHAR2(40))");
  // The trace is cleared after the CREATE, so the loop below looks only at what the block ran.
  session_.ClearTrace();
  Run("DECLARE nome VARCHAR2(40) := 'D''Ávila; DROP TABLE KELDA.C'; BEGIN INSERT INTO KELDA.C (NOME) VALUES (nome); "
      "END;");
  EXPECT_EQ(session_.QueryValue("SELECT NOME FROM KELDA.C"), Variant("D'Ávila; DROP TABLE KELDA.C"));
  bool sawInsert = false;
  // Entries whose text contains BEGIN are skipped because the block's own source holds the name as
  // a literal. The INSERT the block issues must carry the value only as a bind, which ToString
  // shows and Sql does not.
  for (const TraceEntry& e : session_.Trace())
    if (e.Sql->find("INSERT") != std::string::npos && e.Sql->find("BEGIN") == std::string::npos) {
      sawInsert = true;
      EXPECT_EQ(e.Sql->find("Ávila"), std::string::npos) << *e.Sql;
      EXPECT_THAT(e.ToString(), HasSubstr("Ávila"));
    }
  EXPECT_TRUE(sawInsert);
}

TEST_F(Block, ColumnsNamedLikeVariablesStayColumns) {
  session_.Execute("CREATE TABLE KELDA.P (CODIGO NUMBER, NOME VARCHAR2(20))");
  // The insert's column list and the update's SET targets name columns even when a variable has the name.
  Run("DECLARE codigo NUMBER := 5; nome VARCHAR2(20) := 'cinco'; BEGIN "
      "INSERT INTO KELDA.P (CODIGO, NOME) VALUES (codigo, nome); "
      "UPDATE KELDA.P SET NOME = nome || '!' WHERE CODIGO = codigo; END;");
  // The column list and the SET target are columns. In WHERE CODIGO = codigo both sides are also
  // the column, so the one row matches and NOME becomes 'cinco' || '!'.
  EXPECT_EQ(session_.QueryValue("SELECT NOME FROM KELDA.P WHERE CODIGO = 5"), Variant("cinco!"));
  session_.Execute("INSERT INTO KELDA.P VALUES (6, 'seis')");
  // Elsewhere too a name that is a column of the statement's tables means the column, as in Oracle; a
  // variable without such a column is the variable.
  EXPECT_EQ(Result("DECLARE nome VARCHAR2(20) := 'variavel'; alvo NUMBER := 6; BEGIN "
                   "SELECT NOME INTO :r FROM KELDA.P WHERE CODIGO = alvo; END;"),
            Variant("seis"));
  // Here codigo means P.CODIGO, so the condition compares each row's column with itself. Both
  // rows, 5 and 6, count, not just the one equal to the variable's 6.
  EXPECT_EQ(Result("DECLARE codigo NUMBER := 6; BEGIN SELECT COUNT(*) INTO :r FROM KELDA.P P WHERE P.CODIGO = codigo; "
                   "END;")
                .AsInteger(),
            2);
  // DUAL has no column named codigo, so the name is the variable, 6, and the single DUAL row
  // counts once.
  EXPECT_EQ(
      Result("DECLARE codigo NUMBER := 6; BEGIN SELECT COUNT(*) INTO :r FROM DUAL WHERE codigo = 6; END;").AsInteger(),
      1);
}

TEST_F(Block, RowCountAndRowsAffected) {
  session_.Execute("CREATE TABLE KELDA.R (ID NUMBER)");
  for (int i = 1; i <= 5; ++i)
    session_.Execute("INSERT INTO KELDA.R VALUES (" + std::to_string(i) + ")");
  // Rows 3, 4 and 5 have ID > 2, so SQL%ROWCOUNT is 3 even though SET ID = ID changes no value.
  EXPECT_EQ(Result("BEGIN UPDATE KELDA.R SET ID = ID WHERE ID > 2; :r := SQL%ROWCOUNT; END;").AsInteger(), 3);
  // ID > 9 matches no row, so SQL%NOTFOUND is true.
  EXPECT_EQ(Result("BEGIN DELETE KELDA.R WHERE ID > 9; IF SQL%NOTFOUND THEN :r := 'nada'; END IF; END;"),
            Variant("nada"));
  EXPECT_EQ(Run("BEGIN DELETE FROM KELDA.R WHERE ID = 1; UPDATE KELDA.R SET ID = ID + 10; END;"), 5);
}

TEST_F(Block, TransactionsAndAFailedBlockUndoingOnlyItself) {
  session_.Execute("CREATE TABLE KELDA.T (ID NUMBER)");
  // Outside an explicit transaction a successful block commits; a failed one leaves nothing.
  EXPECT_THAT(Error("BEGIN INSERT INTO KELDA.T VALUES (1); RAISE_APPLICATION_ERROR(-20000, 'falhou'); END;"),
              StartsWith("ORA-20000"));
  // The INSERT ran before the raise, but the block was not inside an explicit transaction, so its
  // failure left the table empty and no transaction open.
  EXPECT_EQ(Count("KELDA.T"), 0);
  EXPECT_FALSE(session_.InTransaction());
  Run("BEGIN INSERT INTO KELDA.T VALUES (1); END;");
  EXPECT_FALSE(session_.InTransaction());
  EXPECT_EQ(Count("KELDA.T"), 1);

  // Inside one, a failed block keeps what the transaction did before it.
  session_.StartTransaction();
  session_.Execute("INSERT INTO KELDA.T VALUES (2)");
  // The failed block's insert of 3 is undone, while the 2 inserted before it stays, giving rows 1
  // and 2. The explicit transaction remains open.
  EXPECT_FALSE(Error("BEGIN INSERT INTO KELDA.T VALUES (3); RAISE NO_DATA_FOUND; END;").empty());
  EXPECT_TRUE(session_.InTransaction());
  EXPECT_EQ(Count("KELDA.T"), 2);
  // A handled error undoes nothing.
  Run("BEGIN INSERT INTO KELDA.T VALUES (4); RAISE NO_DATA_FOUND; EXCEPTION WHEN NO_DATA_FOUND THEN NULL; END;");
  // Value 4 is inserted, the error is handled inside the block, and the insert stays, so there are
  // three rows: 1, 2 and 4.
  EXPECT_EQ(Count("KELDA.T"), 3);
  // COMMIT in a block ends the explicit transaction.
  Run("BEGIN INSERT INTO KELDA.T VALUES (5); COMMIT; END;");
  EXPECT_FALSE(session_.InTransaction());
  EXPECT_EQ(Count("KELDA.T"), 4);

  // ROLLBACK undoes the whole transaction, work before the block included; what follows it stays.
  session_.StartTransaction();
  session_.Execute("INSERT INTO KELDA.T VALUES (6)");
  // ROLLBACK discards 6 and 7 and ends the transaction. The later 8 is kept, so the rows are 1, 2,
  // 4, 5 and 8: five rows with a maximum of 8.
  Run("BEGIN INSERT INTO KELDA.T VALUES (7); ROLLBACK; INSERT INTO KELDA.T VALUES (8); END;");
  EXPECT_FALSE(session_.InTransaction());
  EXPECT_EQ(session_.QueryValue("SELECT MAX(ID) FROM KELDA.T").AsInteger(), 8);
  EXPECT_EQ(Count("KELDA.T"), 5);
  // A failure after a COMMIT undoes only what came after it.
  EXPECT_FALSE(
      Error("BEGIN INSERT INTO KELDA.T VALUES (9); COMMIT; INSERT INTO KELDA.T VALUES (10); RAISE VALUE_ERROR; END;")
          .empty());
  // The 9 is committed before the raise and stays. Only the 10 is undone, which makes six rows.
  EXPECT_EQ(Count("KELDA.T"), 6);
}

TEST_F(Block, ProcedureCallsWithOutParameters) {
  routines_.RegisterProcedure("KELDA.PKG_TESTE.DOBRA", {ParamMode::In, ParamMode::Out},
                              [](Session&, std::vector<Variant>& a) { a[1] = Variant(a[0].AsInt64() * 2); });
  routines_.RegisterProcedure("KELDA.PKG_TESTE.INCREMENTA", {ParamMode::InOut},
                              [](Session&, std::vector<Variant>& a) { a[0] = Variant(a[0].AsInt64() + 1); });
  int calls = 0;
  routines_.RegisterProcedure("KELDA.PKG_TESTE.CONTA", {}, [&](Session&, std::vector<Variant>&) { ++calls; });
  routines_.RegisterFunction("KELDA.PKG_TESTE.F", [](Session&, const std::vector<Variant>&) { return Variant(1); });

  // :x + 1 is 21, and DOBRA writes 21 * 2 into its OUT argument d, giving 42.
  EXPECT_EQ(Result("DECLARE d NUMBER; BEGIN kelda.pkg_teste.dobra(:x + 1, d); :r := d; END;", {{"X", Variant(20)}}),
            Variant(std::int64_t{42}));
  // :r is the IN OUT argument of both calls, so it goes 1, 2, 3.
  EXPECT_EQ(Result("BEGIN :r := 1; KELDA.PKG_TESTE.INCREMENTA(:r); KELDA.PKG_TESTE.INCREMENTA(:r); END;"),
            Variant(std::int64_t{3}));
  // Case does not matter in routine names, and a call with no arguments runs with or without the
  // empty parentheses. Both calls count.
  Run("BEGIN KELDA.PKG_TESTE.CONTA; Kelda.Pkg_Teste.Conta(); END;");
  EXPECT_EQ(calls, 2);

  // Oracle checks the calls when it compiles the block: nothing runs before the fault is reported.
  session_.Execute("CREATE TABLE KELDA.L (ID NUMBER)");
  EXPECT_THAT(Error("BEGIN INSERT INTO KELDA.L VALUES (1); KELDA.PKG_TESTE.NAO_EXISTE(1); END;"),
              AllOf(StartsWith("ORA-06550: line 1, column 39:"),
                    HasSubstr("PLS-00201: identifier 'KELDA.PKG_TESTE.NAO_EXISTE' must be declared")));
  EXPECT_EQ(Count("KELDA.L"), 0);
  // DOBRA is given one argument where it was registered with two.
  EXPECT_THAT(Error("BEGIN KELDA.PKG_TESTE.DOBRA(1); END;"), HasSubstr("PLS-00306"));
  EXPECT_THAT(Error("DECLARE n NUMBER; BEGIN KELDA.PKG_TESTE.DOBRA(1, n + 1); END;"),
              HasSubstr("PLS-00363: expression 'n + 1' cannot be used as an assignment target"));
  // F is registered as a function and is called here as a statement.
  EXPECT_THAT(Error("BEGIN KELDA.PKG_TESTE.F; END;"), HasSubstr("PLS-00221"));
}

TEST_F(Block, TextThatDoesNotParseIsOra06550) {
  struct Case {
    const char* block;
    const char* expected;
  } cases[] = {
      {"BEGIN NULL END;", "ORA-06550: line 1, column 12:\nPLS-00103: Encountered the symbol \"END\""},
      {"BEGIN\n  IF 1 = 1 THEN NULL;\nEND;", "ORA-06550: line 3, column 4:\nPLS-00103"},
      {"BEGIN END;", "ORA-06550: line 1, column 7:\nPLS-00103: Encountered the symbol \"END\""},
      {"BEGIN x := 1; END;", "PLS-00201: identifier 'X' must be declared"},
      {"BEGIN SELECT 1 FROM DUAL; END;", "PLS-00428: an INTO clause is expected in this SELECT statement"},
      {"BEGIN EXIT; END;", "PLS-00376"},
      {"BEGIN NULL; EXCEPTION WHEN FOO THEN NULL; END;", "PLS-00201: identifier 'FOO' must be declared"},
      {"DECLARE c CONSTANT NUMBER := 1; BEGIN c := 2; END;", "PLS-00363"},
      {"BEGIN INSERT INTO KELDA.X VALUES ('a); END;", "ORA-06550: line 1, column 35:"},
      {"BEGIN NULL; END; x", "ORA-06550: line 1, column 18:"},
  };
  // Every case, including undeclared names and a stray token after END, must produce the ORA-06550
  // prefix followed by its own detail.
  for (const Case& c : cases) {
    std::string message = Error(c.block);
    EXPECT_THAT(message, StartsWith("ORA-06550: line ")) << c.block;
    EXPECT_THAT(message, HasSubstr(c.expected)) << c.block;
  }
}

// A block's numbers are the decimals Oracle gives, as the SQL it evaluates them with.
TEST_F(Block, NumbersAreDecimals) {
  // V is NUMBER(15,2), so each k * 1.225 with an odd k is rounded at its third decimal. The 5000
  // odd values of k from 0 to 9999 each gain 0.005, and 61243875 + 25 gives the expected sum of
  // 61243900.
  session_.Execute("CREATE TABLE KELDA.PESO (K NUMBER(5), V NUMBER(15,2))");
  Run("BEGIN FOR k IN 0..9999 LOOP INSERT INTO KELDA.PESO VALUES (k, k * 1.225); END LOOP; END;");
  // With binary doubles, FLOOR(0.29 * 100) would be 28 and CEIL(0.07 * 100) would be 8. Exact
  // decimals give 29 and 7, hence 2907.
  struct Case {
    const char* block;
    double expected;
  } cases[] = {
      {"DECLARE s NUMBER := 0; BEGIN FOR k IN 1..10000 LOOP s := s + 0.1; END LOOP; :r := s; END;", 1000},
      {"DECLARE s NUMBER; BEGIN SELECT SUM(V) INTO s FROM KELDA.PESO; :r := s; END;", 61243900},
      {"DECLARE s NUMBER := 0; BEGIN FOR p IN (SELECT V FROM KELDA.PESO) LOOP s := s + p.V; END LOOP; "
       ":r := TRUNC(s, 2); END;",
       61243900},
      {"BEGIN :r := 0.1 + 0.2 - 0.3; END;", 0},
      {"DECLARE x NUMBER := 1.1 * 1.1; BEGIN IF x - 1.21 = 0 THEN :r := 1; ELSE :r := 2; END IF; END;", 1},
      {"BEGIN :r := SIGN(0.1 + 0.2 - 0.3) + DECODE(1.1 * 1.1 - 1.21, 0, 10, 20); END;", 10},
      {"BEGIN :r := FLOOR(0.29 * 100) * 100 + CEIL(0.07 * 100); END;", 2907},
      {"BEGIN :r := MOD(0.3, 0.1); END;", 0},
      {"DECLARE n NUMBER(5,2) := 0.1 + 0.2; BEGIN :r := n * 10; END;", 3},
  };
  // AsFloat is compared exactly, with no tolerance, so any binary rounding in the interpreter
  // fails these cases.
  for (const auto& c : cases)
    EXPECT_EQ(Result(c.block).AsFloat(), c.expected) << c.block;
  EXPECT_THAT(Error("DECLARE x NUMBER; BEGIN x := 99999999999999.99; END;"), HasSubstr("ORA-01426"));
  Run("BEGIN INSERT INTO KELDA.PESO (K, V) VALUES (-1, 0.1 + 0.2); END;");
  EXPECT_EQ(Count("KELDA.PESO WHERE V = 0.3"), 1);
}

TEST_F(Block, BindNamesOfABlock) {
  // Names come back upper-cased, in order of first appearance, and each only once. A name inside a
  // comment or a quoted literal is not a bind, so :c and :d are absent.
  EXPECT_EQ(engine::BlockBindNames("BEGIN x(:a, :B); /* :c */ y(':d', :a, :Emp_1); END;"),
            (std::vector<std::string>{"A", "B", "EMP_1"}));
}

} // namespace
