// SYSDATE and the other clock functions hold one value for a whole statement execution, as the server's: every
// row of a query, an INSERT ... SELECT, an UPDATE of many rows, a column's default, however long its rows take to
// fetch. Each statement of a block, and each run of one, takes its own moment. The clock here runs fast (a
// second at every reading) and starts just before midnight, so a statement that read it per row would see
// many moments, and two days.

#include "engine_test_util.h"
#include "platform/engine/routines.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kelda {
namespace {

using test::One;
using test::Rows;
using V = std::vector<std::string>;

class FastClock : public Clock {
public:
  explicit FastClock(TDateTime start) : now_(start) {}
  TDateTime Now() const override {
    const TDateTime now = now_;
    now_ += 1.0 / SecsPerDay;
    return now;
  }
  void Set(TDateTime now) { now_ = now; }

private:
  mutable TDateTime now_;
};

class StatementClock : public ::testing::Test {
protected:
  StatementClock() : s(Options()) {
    s.Execute("CREATE TABLE KELDA.T (N NUMBER(10))");
    s.Execute("INSERT INTO KELDA.T (N) VALUES (1)");
    for (int i = 0; i < 9; ++i) // 512 rows
      s.Execute("INSERT INTO KELDA.T (N) SELECT N + (SELECT MAX(N) FROM KELDA.T) FROM KELDA.T");
    s.Execute("CREATE TABLE KELDA.U (N NUMBER(10), D DATE, E DATE DEFAULT SYSDATE)");
    s.SetClock(clock);
  }
  SessionOptions Options() {
    routines.RegisterFunction("KELDA.AGORA", [](Session& session, const std::vector<Variant>&) {
      return session.QueryValue("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS') FROM DUAL");
    });
    SessionOptions o;
    o.Routines = &routines;
    return o;
  }
  // The clock put back to just before midnight.
  void BeforeMidnight(int seconds = 2) { clock->Set(EncodeDateTime(2027, 1, 1, 0, 0, 0, 0) - seconds / SecsPerDay); }

  RoutineRegistry routines;
  std::shared_ptr<FastClock> clock = std::make_shared<FastClock>(EncodeDateTime(2026, 12, 31, 23, 59, 58, 0));
  Session s;
};

TEST_F(StatementClock, AQueryOverManyRowsSeesOneMomentHoweverLongItsRowsTake) {
  BeforeMidnight();
  EXPECT_EQ(Rows(s, "SELECT COUNT(DISTINCT SYSDATE), COUNT(DISTINCT TRUNC(SYSDATE)), MIN(SYSDATE), COUNT(*) "
                    "FROM KELDA.T"),
            V{"1|1|2026-12-31 23:59:58|512"});

  // Fetched a row at a time, with other statements between the rows: the moment stays the execution's.
  BeforeMidnight();
  Statement query(s, "SELECT SYSDATE, CURRENT_DATE, SYSTIMESTAMP, CURRENT_TIMESTAMP FROM KELDA.T");
  std::set<std::string> moments, between;
  int rows = 0;
  while (query.Next()) {
    for (int i = 0; i < 4; ++i)
      moments.insert(test::Cell(query.Value(i)));
    if (++rows % 100 == 0)
      between.insert(One(s, "SELECT SYSDATE FROM DUAL"));
  }
  EXPECT_EQ(rows, 512);
  EXPECT_EQ(moments, std::set<std::string>{"2026-12-31 23:59:58"});
  EXPECT_EQ(between.size(), 5u) << "each statement between the rows read the clock anew";
  EXPECT_EQ(between.count("2026-12-31 23:59:58"), 0u);

  // Run again, the statement takes a new moment.
  query.Reset();
  ASSERT_TRUE(query.Next());
  EXPECT_NE(test::Cell(query.Value(0)), "2026-12-31 23:59:58");
}

TEST_F(StatementClock, ManyRowsWrittenByOneStatementCarryOneMoment) {
  BeforeMidnight();
  EXPECT_EQ(s.Execute("INSERT INTO KELDA.U (N, D) SELECT N, SYSDATE FROM KELDA.T"), 512);
  EXPECT_EQ(Rows(s, "SELECT COUNT(DISTINCT D), COUNT(DISTINCT E), SUM(CASE WHEN D = E THEN 1 ELSE 0 END), MIN(D) "
                    "FROM KELDA.U"),
            V{"1|1|512|2026-12-31 23:59:58"});

  BeforeMidnight(1);
  EXPECT_EQ(s.Execute("UPDATE KELDA.U SET D = SYSDATE, E = TRUNC(SYSDATE) WHERE N > 0"), 512);
  EXPECT_EQ(Rows(s, "SELECT COUNT(DISTINCT D), MIN(D), COUNT(DISTINCT E), MIN(E) FROM KELDA.U"),
            V{"1|2026-12-31 23:59:59|1|2026-12-31 00:00:00"});

  // The same moment read twice in one row, the second reading a second later and past midnight.
  BeforeMidnight(1);
  s.Execute("INSERT INTO KELDA.U (N, D, E) VALUES (0, TRUNC(SYSDATE), TRUNC(SYSDATE))");
  EXPECT_EQ(Rows(s, "SELECT D, E FROM KELDA.U WHERE N = 0"), V{"2026-12-31 00:00:00|2026-12-31 00:00:00"});
}

TEST_F(StatementClock, EachStatementOfABlockTakesItsOwnMoment) {
  BeforeMidnight();
  s.Execute("BEGIN "
            "  INSERT INTO KELDA.U (N, D) VALUES (1, SYSDATE); "
            "  INSERT INTO KELDA.U (N, D) VALUES (2, SYSDATE); "
            "  INSERT INTO KELDA.U (N, D) SELECT N + 2, SYSDATE FROM KELDA.T; "
            "END;");
  EXPECT_EQ(Rows(s, "SELECT COUNT(DISTINCT D) FROM KELDA.U WHERE N <= 2"), V{"2"});
  EXPECT_EQ(Rows(s, "SELECT COUNT(DISTINCT D), COUNT(*) FROM KELDA.U WHERE N > 2"), V{"1|512"});

  // A loop's query keeps the moment it began with while each statement of its body takes its own.
  s.Execute("DELETE FROM KELDA.U");
  BeforeMidnight();
  s.Execute("BEGIN "
            "  FOR r IN (SELECT N, SYSDATE AGORA FROM KELDA.T WHERE N <= 50) LOOP "
            "    INSERT INTO KELDA.U (N, D, E) VALUES (r.N, r.AGORA, SYSDATE); "
            "  END LOOP; "
            "END;");
  EXPECT_EQ(Rows(s, "SELECT COUNT(DISTINCT D), MIN(D), COUNT(DISTINCT E), COUNT(DISTINCT TRUNC(E)) FROM KELDA.U"),
            V{"1|2026-12-31 23:59:58|50|2"});
}

// A routine called by a statement that runs a statement of its own: that one reads its own moment, and the
// caller's rows keep theirs.
TEST_F(StatementClock, AStatementRunInsideAnotherTakesItsOwnMoment) {
  BeforeMidnight();
  const V rows = Rows(s, "SELECT SYSDATE, KELDA.AGORA, SYSDATE FROM KELDA.T WHERE N <= 3");
  ASSERT_EQ(rows.size(), 3u);
  std::set<std::string> inner;
  for (const std::string& row : rows) {
    EXPECT_EQ(row.substr(0, 19), "2026-12-31 23:59:58");
    EXPECT_EQ(row.substr(40), "2026-12-31 23:59:58");
    inner.insert(row.substr(20, 19));
  }
  EXPECT_EQ(inner.size(), 3u);
  EXPECT_EQ(inner.count("2026-12-31 23:59:58"), 0u);
  // Outside any statement SYSDATE is the clock's.
  EXPECT_NE(test::Cell(Variant::FromDateTime(s.SysDate())), "2026-12-31 23:59:58");
}

} // namespace
} // namespace kelda
