// The engine against SQLite used natively on the same connection: a join with an aggregate sent as Oracle
// text, a bound INSERT repeated through a prepared statement, and a SUM over a million rows. KELDA_BENCH_SMOKE shrinks
// the data.

#include "bench/common/interleaved.h"
#include "platform/engine/session.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using kelda::Cell;
using kelda::CellKind;
using kelda::Params;
using kelda::Session;
using kelda::Statement;
using kelda::Variant;

// Read once, on the first call: 2000 rows when KELDA_BENCH_SMOKE is set, otherwise 100000. The
// same count sizes the ITEM table of the join session and every insert run.
int Rows() {
  static const int rows = std::getenv("KELDA_BENCH_SMOKE") ? 2000 : 100000;
  return rows;
}

// This is Oracle text, which goes through the engine's Query. It uses a comma join with the
// condition in WHERE, NVL, and column aliases without AS.
const char* OracleJoin = "SELECT P.GRUPO, COUNT(*) ITENS, SUM(I.QUANTIDADE) QUANTIDADE, SUM(NVL(I.PESO, 0)) PESO, "
                         "MAX(P.DESCRICAO) DESCRICAO FROM KELDA_VEN.ITEM I, KELDA_VEN.PRODUTO P "
                         "WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND I.QUANTIDADE > 0 "
                         "GROUP BY P.GRUPO ORDER BY P.GRUPO";
// The same query in SQLite's own dialect. Each table is named by its dotted name quoted as a
// single identifier, and NULLS LAST puts nulls after numbers, where an ascending Oracle sort puts
// them.
const char* NativeJoin = "SELECT P.GRUPO, COUNT(*) AS ITENS, SUM(I.QUANTIDADE) AS QUANTIDADE, "
                         "SUM(COALESCE(I.PESO, 0)) AS PESO, MAX(P.DESCRICAO) AS DESCRICAO "
                         "FROM \"KELDA_VEN.ITEM\" AS I JOIN \"KELDA_VEN.PRODUTO\" AS P "
                         "ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO WHERE I.QUANTIDADE > 0 "
                         "GROUP BY P.GRUPO ORDER BY P.GRUPO NULLS LAST";

// The same join in the style of the printing layouts: an outer-joined table, DECODE, NVL and "||".
const char* OracleLayoutJoin =
    "SELECT P.GRUPO, MAX(P.DESCRICAO || ' - ' || P.GRUPO) DESCRICAO, "
    "SUM(DECODE(NVL(I.PESO, 0), 0, I.QUANTIDADE, I.PESO)) TOTAL FROM KELDA_VEN.ITEM I, KELDA_VEN.PRODUTO P "
    "WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO(+) GROUP BY P.GRUPO ORDER BY P.GRUPO";
// The outer join marked with (+) becomes a LEFT JOIN, and DECODE becomes a CASE. For example, a
// null PESO turns into 0, so the row adds its QUANTIDADE; a PESO of 0.375 adds 0.375.
const char* NativeLayoutJoin =
    "SELECT P.GRUPO, MAX(P.DESCRICAO || ' - ' || P.GRUPO) AS DESCRICAO, "
    "SUM(CASE WHEN COALESCE(I.PESO, 0) = 0 THEN I.QUANTIDADE ELSE I.PESO END) AS TOTAL "
    "FROM \"KELDA_VEN.ITEM\" AS I LEFT JOIN \"KELDA_VEN.PRODUTO\" AS P ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO "
    "GROUP BY P.GRUPO ORDER BY P.GRUPO NULLS LAST";

// The join data is built on the first call and kept for the rest of the process. It is shared by
// the join, layout and arithmetic benchmarks. There are 1000 products in 25 groups (id % 25, so
// groups 0 to 24) and Rows() items, all inserted in one transaction that is committed before any
// query runs.
Session& JoinSession() {
  static std::unique_ptr<Session> session = [] {
    auto s = std::make_unique<Session>();
    s->SetTraceEnabled(false);
    s->Execute("CREATE TABLE KELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO NUMBER(10) PRIMARY KEY, "
               "DESCRICAO VARCHAR2(60), GRUPO NUMBER(4))");
    s->Execute("CREATE TABLE KELDA_VEN.ITEM (SEQ NUMBER(10) PRIMARY KEY, SEQUENCIAL_PRODUTO NUMBER(10), "
               "QUANTIDADE NUMBER(10), PESO NUMBER(15,3))");
    s->StartTransaction();
    // Prepared once and bound again for each row by name.
    Statement product(*s, "INSERT INTO KELDA_VEN.PRODUTO VALUES (:ID, :DESCRICAO, :GRUPO)");
    for (int i = 1; i <= 1000; ++i) {
      product.Bind(Params{
          {"ID", Variant(i)}, {"DESCRICAO", Variant("Produto " + std::to_string(i))}, {"GRUPO", Variant(i % 25)}});
      product.Execute();
    }
    Statement item(*s, "INSERT INTO KELDA_VEN.ITEM VALUES (:SEQ, :PRODUTO, :QTD, :PESO)");
    // Item 22, for example, gets product 23 and QTD 1, and a null PESO because 22 % 11 is 0. Item
    // 7 gets QTD 0, so the join's QUANTIDADE > 0 drops it.
    for (int i = 1; i <= Rows(); ++i) {
      item.Bind(Params{{"SEQ", Variant(i)},
                       {"PRODUTO", Variant(i % 1000 + 1)},
                       {"QTD", Variant(i % 7)},
                       {"PESO", i % 11 ? Variant(i * 0.125) : Variant::Null()}});
      item.Execute();
    }
    s->Commit();
    return s;
  }();
  return *session;
}

// Each iteration hands the engine the Oracle text again. The counters are read after the loop and
// are the session's totals so far, which include other benchmarks that share JoinSession.
void BM_JoinOracleText(benchmark::State& state) {
  Session& s = JoinSession();
  for (auto _ : state) {
    kelda::ResultSet r = s.Query(OracleJoin);
    benchmark::DoNotOptimize(r.Rows.size());
  }
  state.counters["translations"] = static_cast<double>(s.TranslationCount());
  state.counters["cache_hits"] = static_cast<double>(s.CacheHits());
}

// The statement is prepared and finalized inside each iteration, so every iteration pays for
// preparing it, as the engine side gets text every time. Reading each column's type touches every
// value of every row.
void BM_JoinNativeSqlite(benchmark::State& state) {
  Session& s = JoinSession();
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(s.Handle(), NativeJoin, -1, &stmt, nullptr);
    std::size_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(stmt); ++i)
        benchmark::DoNotOptimize(sqlite3_column_type(stmt, i));
      ++rows;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(rows);
  }
}

void BM_LayoutJoinOracleText(benchmark::State& state) {
  Session& s = JoinSession();
  for (auto _ : state) {
    kelda::ResultSet r = s.Query(OracleLayoutJoin);
    benchmark::DoNotOptimize(r.Rows.size());
  }
}

// Only the rows are stepped and counted here; no column is read.
void BM_LayoutJoinNativeSqlite(benchmark::State& state) {
  Session& s = JoinSession();
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(s.Handle(), NativeLayoutJoin, -1, &stmt, nullptr);
    std::size_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
      ++rows;
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(rows);
  }
}

// A fresh table per run, both sides in one transaction of 100 000 rows. Only the inserts are timed (each side
// returns its milliseconds): opening the session, committing and closing it (freeing its pages and its trace)
// are not. Each run also leaves its processor time (its thread's) in `cpu`: on a shared machine it is the
// steadier figure, the wall time counting whatever else ran meanwhile.
double ThreadCpuMs() {
  // CLOCK_THREAD_CPUTIME_ID counts only this thread's processor time. For example, 2 s and
  // 500000000 ns give 2500 ms.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Each run opens its own session with a fresh table. The Statement is declared after the Session,
// so it is destroyed first, while the session it was built on still exists.
double InsertEngineRun(bool trace, double* cpu = nullptr) {
  auto s = std::make_unique<Session>();
  s->SetTraceEnabled(trace);
  s->Execute("CREATE TABLE KELDA.T (ID NUMBER(10), NOME VARCHAR2(40), VALOR NUMBER(15,2), DIA DATE)");
  auto insert =
      std::make_unique<Statement>(*s, "INSERT INTO KELDA.T (ID, NOME, VALOR, DIA) VALUES (:ID, :NOME, :VALOR, :DIA)");
  s->StartTransaction();
  // The clocks start after the transaction opens, so only the bind and execute loop is measured.
  const double cpuStart = ThreadCpuMs();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0, n = Rows(); i < n; ++i) {
    insert->Bind("ID", Variant(i));
    insert->Bind("NOME", Variant("Nome do item"));
    insert->Bind("VALOR", Variant(i * 1.5));
    // The date value cycles through 365 consecutive values starting at 46000.
    insert->Bind("DIA", Variant::FromDateTime(46000.0 + i % 365));
    insert->Execute();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The processor time is read only when the caller asked for it.
  if (cpu != nullptr)
    *cpu = ThreadCpuMs() - cpuStart;
  // The commit comes after the timing ends, so it is not counted.
  s->Commit();
  return ms;
}

// The engine creates the table, so it exists under the quoted dotted name the native INSERT uses.
// SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused many times.
double InsertNativeRun(double* cpu = nullptr) {
  auto s = std::make_unique<Session>();
  s->Execute("CREATE TABLE KELDA.T (ID NUMBER(10), NOME VARCHAR2(40), VALOR NUMBER(15,2), DIA DATE)");
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v3(s->Handle(), "INSERT INTO \"KELDA.T\" (ID, NOME, VALOR, DIA) VALUES (?1, ?2, ?3, ?4)", -1,
                     SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  s->StartTransaction();
  const double cpuStart = ThreadCpuMs();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0, n = Rows(); i < n; ++i) {
    sqlite3_bind_int64(stmt, 1, i);
    std::string name = "Nome do item";
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text, since name is destroyed at the
    // end of each pass.
    sqlite3_bind_text(stmt, 2, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(stmt, 3, i * 1.5);
    sqlite3_bind_double(stmt, 4, 46000.0 + i % 365);
    sqlite3_step(stmt);
    // Reset lets the same statement run again. The bindings stay in place and are overwritten by
    // the next pass.
    sqlite3_reset(stmt);
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (cpu != nullptr)
    *cpu = ThreadCpuMs() - cpuStart;
  // The statement is finalized before the commit and before the session is destroyed.
  sqlite3_finalize(stmt);
  s->Commit();
  return ms;
}

void BM_InsertEngine(benchmark::State& state) {
  for (auto _ : state)
    state.SetIterationTime(InsertEngineRun(state.range(0) != 0) / 1000);
}

void BM_InsertNative(benchmark::State& state) {
  for (auto _ : state)
    state.SetIterationTime(InsertNativeRun() / 1000);
}

// The two timed turn about in one run, the trace off (Arg 0) or on (Arg 1). Bound with the trace off: 1.15, on
// the wall times ("ratio") and on the processor times ("cpu_ratio").
void BM_InsertAgainstNative(benchmark::State& state) {
  // The ratios use the processor times that the lambdas collect, while each lambda returns its
  // wall milliseconds.
  const bool trace = state.range(0) != 0;
  std::vector<double> nativeCpu, engineCpu;
  kelda::bench::Interleaved(
      state, "native",
      [&] {
        double cpu = 0;
        const double ms = InsertNativeRun(&cpu);
        nativeCpu.push_back(cpu);
        return ms;
      },
      "engine",
      [&] {
        double cpu = 0;
        const double ms = InsertEngineRun(trace, &cpu);
        engineCpu.push_back(cpu);
        return ms;
      });
  std::vector<double> ratios;
  // Runs are paired by position, the i-th engine run against the i-th native run, and the shorter
  // vector sets the count. For example, 120 ms of engine processor time against 100 ms native
  // gives 1.2.
  for (std::size_t i = 0; i < engineCpu.size() && i < nativeCpu.size(); ++i)
    ratios.push_back(engineCpu[i] / nativeCpu[i]);
  state.counters["cpu_ratio"] = kelda::bench::Median(ratios);
  // With no pairs, the minimum and maximum are reported as 0.
  state.counters["cpu_ratio_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
  state.counters["cpu_ratio_max"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
  state.counters["engine_cpu_ms"] = kelda::bench::Median(engineCpu);
  state.counters["native_cpu_ms"] = kelda::bench::Median(nativeCpu);
}

// SUM over a million amounts of a NUMBER(15,2): the engine's exact decimal sum against SQLite's own.
int SumRows() {
  // 20000 rows under KELDA_BENCH_SMOKE, otherwise a million. The count is read once.
  static const int rows = std::getenv("KELDA_BENCH_SMOKE") ? 20000 : 1000000;
  return rows;
}

// Built once per process. V is computed in SQL from the bound K; K = 4, for example, gives 4.9.
Session& SumSession() {
  static std::unique_ptr<Session> session = [] {
    auto s = std::make_unique<Session>();
    s->SetTraceEnabled(false);
    s->Execute("CREATE TABLE KELDA.VALOR (K NUMBER(10), V NUMBER(15,2))");
    s->StartTransaction();
    Statement insert(*s, "INSERT INTO KELDA.VALOR (K, V) VALUES (:K, :K * 1.225)");
    for (int k = 0; k < SumRows(); ++k) {
      insert.Bind("K", Variant(k));
      insert.Execute();
    }
    s->Commit();
    return s;
  }();
  return *session;
}

// The engine runs its own SUM. The table is named by its quoted native name.
void BM_SumOracleText(benchmark::State& state) {
  Session& s = SumSession();
  for (auto _ : state)
    benchmark::DoNotOptimize(s.QueryValue("SELECT SUM(V) FROM \"KELDA.VALOR\""));
}

// Unlike the native join, this statement is prepared once outside the loop and reset after each
// run, so only the stepping is timed.
void BM_SumNativeSqlite(benchmark::State& state) {
  Session& s = SumSession();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(s.Handle(), "SELECT SUM(V) FROM \"KELDA.VALOR\"", -1, &stmt, nullptr);
  for (auto _ : state) {
    while (sqlite3_step(stmt) == SQLITE_ROW)
      benchmark::DoNotOptimize(sqlite3_column_double(stmt, 0));
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
}

// Whole-number arithmetic on every row: the engine's checked operators (exact, refused past 64 bits) against
// SQLite's own, the same exact sum on both sides so only the operators differ.
void BM_ArithmeticOracleText(benchmark::State& state) {
  // The arithmetic uses the join session's items. The row with SEQ 5 and QUANTIDADE 5, for
  // example, gives 5 * 2 + 5 - 1 = 14.
  Session& s = JoinSession();
  for (auto _ : state)
    benchmark::DoNotOptimize(s.QueryValue("SELECT SUM(QUANTIDADE * 2 + SEQ - 1) FROM KELDA_VEN.ITEM"));
}

void BM_ArithmeticNativeOperators(benchmark::State& state) {
  Session& s = JoinSession();
  sqlite3_stmt* stmt = nullptr;
  // ORA_SUM is a function this connection has beyond SQLite's built-ins, so the total is the
  // engine's sum. The *, + and - are SQLite's own.
  sqlite3_prepare_v2(s.Handle(), "SELECT ORA_SUM(QUANTIDADE * 2 + SEQ - 1) FROM \"KELDA_VEN.ITEM\"", -1, &stmt,
                     nullptr);
  for (auto _ : state) {
    while (sqlite3_step(stmt) == SQLITE_ROW)
      benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
}

// A join that returns most of its rows (six in seven), four columns of them: the engine's rows read as cells
// and copied, against SQLite stepping the same join natively and copying the same values. Both sides are timed
// turn about in one run.
const char* OracleRowJoin = "SELECT I.SEQ, P.DESCRICAO, I.QUANTIDADE, NVL(I.PESO, 0) PESO "
                            "FROM KELDA_VEN.ITEM I, KELDA_VEN.PRODUTO P "
                            "WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND I.QUANTIDADE > 0";
// Only rows with QUANTIDADE > 0 are kept, six in seven. At 10000 items, the 1428 with i % 7 == 0
// drop out, leaving 8572.
const char* NativeRowJoin = "SELECT I.SEQ, P.DESCRICAO, I.QUANTIDADE, COALESCE(I.PESO, 0) AS PESO "
                            "FROM \"KELDA_VEN.ITEM\" AS I JOIN \"KELDA_VEN.PRODUTO\" AS P "
                            "ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO WHERE I.QUANTIDADE > 0";

// The tables of the join at a size, filled natively (a million rows through bound inserts would take minutes).
Session& RowJoinSession(int rows) {
  // There is one session per size, kept for the whole process. operator[] inserts an empty pointer
  // for a new size, and that pointer is filled only on the first request.
  static std::map<int, std::unique_ptr<Session>> sessions;
  auto& s = sessions[rows];
  if (s)
    return *s;
  s = std::make_unique<Session>();
  s->SetTraceEnabled(false);
  s->Execute("CREATE TABLE KELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO NUMBER(10) PRIMARY KEY, "
             "DESCRICAO VARCHAR2(60), GRUPO NUMBER(4))");
  s->Execute("CREATE TABLE KELDA_VEN.ITEM (SEQ NUMBER(10) PRIMARY KEY, SEQUENCIAL_PRODUTO NUMBER(10), "
             "QUANTIDADE NUMBER(10), PESO NUMBER(15,3))");
  // The recursive CTE fills the tables inside SQLite without binding each row. It produces the
  // same values as JoinSession's bound inserts.
  s->ExecNative("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000) "
                "INSERT INTO \"KELDA_VEN.PRODUTO\" SELECT I, 'Produto ' || I, I % 25 FROM N");
  // A CASE without ELSE gives NULL when I % 11 is 0, matching the null PESO of the bound fill.
  s->ExecNative("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + std::to_string(rows) +
                ") INSERT INTO \"KELDA_VEN.ITEM\" SELECT I, I % 1000 + 1, I % 7, "
                "CASE WHEN I % 11 <> 0 THEN I * 0.125 END FROM N");
  return *s;
}

// Where the rows are copied: numbers as their 8 bytes, texts as their bytes.
struct RowSink {
  // Both int64 and double are 8 bytes, so Number copies every number the same way.
  std::vector<char> bytes;
  void Number(const void* p) {
    bytes.insert(bytes.end(), static_cast<const char*>(p), static_cast<const char*>(p) + 8);
  }
  void Text(const char* p, std::size_t n) { bytes.insert(bytes.end(), p, p + n); }
};

// The query is prepared and finalized on every call, like the engine's Prepare in EngineRows.
std::size_t NativeRows(Session& s, RowSink& sink) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(s.Handle(), NativeRowJoin, -1, &stmt, nullptr);
  std::size_t rows = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int i = 0; i < 4; ++i) {
      // COALESCE turns a missing PESO into 0, and DESCRICAO is always filled, so with this data no
      // column reaches the default branch.
      switch (sqlite3_column_type(stmt, i)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, i);
        sink.Number(&v);
        break;
      }
      case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(stmt, i);
        sink.Number(&v);
        break;
      }
      case SQLITE_TEXT:
        sink.Text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                  static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
        break;
      default:
        break;
      }
    }
    ++rows;
  }
  sqlite3_finalize(stmt);
  return rows;
}

// The values are read through the engine's cursor one row at a time; nothing is materialized as a
// ResultSet.
std::size_t EngineRows(Session& s, RowSink& sink) {
  auto st = s.Prepare(OracleRowJoin);
  std::size_t rows = 0;
  while (st->Next()) {
    for (int i = 0; i < 4; ++i) {
      const Cell cell = st->CellAt(i);
      switch (cell.Kind) {
      case CellKind::Integer:
        sink.Number(&cell.Integer);
        break;
      // A Date is copied from its Real, just as a Real is, which keeps both at 8 bytes.
      case CellKind::Real:
      case CellKind::Date:
        sink.Number(&cell.Real);
        break;
      case CellKind::Text:
        sink.Text(cell.Bytes.data(), cell.Bytes.size());
        break;
      case CellKind::Null:
        break;
      }
    }
    ++rows;
  }
  return rows;
}

void BM_RowJoinAgainstNative(benchmark::State& state) {
  // Under KELDA_BENCH_SMOKE both arguments become 2000 and therefore share one cached session.
  const int size = std::getenv("KELDA_BENCH_SMOKE") ? 2000 : static_cast<int>(state.range(0));
  Session& s = RowJoinSession(size);
  RowSink native, ours;
  std::size_t nativeRows = 0, engineRows = 0;
  kelda::bench::Interleaved(
      state, "native",
      [&] {
        // The sink is emptied before every run, so the check below compares only the last run of
        // each side.
        native.bytes.clear();
        nativeRows = NativeRows(s, native);
      },
      "engine",
      [&] {
        ours.bytes.clear();
        engineRows = EngineRows(s, ours);
      });
  // Only the counts are compared, not the bytes themselves. An integer on one side and a real on
  // the other both take 8 bytes and pass.
  if (nativeRows != engineRows || native.bytes.size() != ours.bytes.size())
    state.SkipWithError("the engine's rows differ from the native ones");
  state.counters["rows"] = static_cast<double>(engineRows);
}

} // namespace

BENCHMARK(BM_JoinOracleText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinNativeSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutJoinOracleText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutJoinNativeSqlite)->Unit(benchmark::kMillisecond);
// The insert benchmarks report the time that each run hands to SetIterationTime, not Google
// Benchmark's own clock.
BENCHMARK(BM_InsertEngine)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertNative)->UseManualTime()->Unit(benchmark::kMillisecond);
// A fixed 15 iterations, each running a fresh native insert and a fresh engine insert.
BENCHMARK(BM_InsertAgainstNative)->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumOracleText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumNativeSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArithmeticOracleText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArithmeticNativeOperators)->Unit(benchmark::kMillisecond);
// Two sizes, 10000 and a million items, each with a fixed 9 iterations.
BENCHMARK(BM_RowJoinAgainstNative)->Arg(10000)->Arg(1000000)->Iterations(9)->Unit(benchmark::kMillisecond);

// BENCHMARK_MAIN supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
