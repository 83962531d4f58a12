// Reading a result through a query and its fields against reading it through the engine directly.

#include "bench/common/interleaved.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

using namespace kelda;

namespace {

// The same statement serves the engine side and the query side, and ORDER BY ID makes both read
// the rows in the same order.
constexpr const char* kSelect = "SELECT ID, CODE, NAME, PRICE, MADE FROM KELDA.BENCH_ITEM ORDER BY ID";

// 1000 rows when KELDA_BENCH_SMOKE is set, else 100000; it sizes the table and the
// items-per-second counts.
int RowCount() {
  return std::getenv("KELDA_BENCH_SMOKE") ? 1000 : 100000;
}

// The shared table of RowCount() rows is created in the session and filled inside one transaction.
// The database named "Data_Base" is bound to the same session, so a query opened by that name
// reads this table.
struct Data {
  Session session;
  TDatabase database{nullptr};
  Data() {
    session.SetTraceEnabled(false);
    session.Execute("CREATE TABLE KELDA.BENCH_ITEM (ID NUMBER, CODE VARCHAR2(20), NAME VARCHAR2(40), "
                    "PRICE NUMBER(15,2), MADE DATE)");
    session.StartTransaction();
    auto insert = session.Prepare("INSERT INTO KELDA.BENCH_ITEM VALUES (:ID, :CODE, :NAME, :PRICE, :MADE)");
    for (int i = 0; i < RowCount(); ++i) {
      // The insert is prepared once; it is reset before binding each row's values.
      insert->Reset();
      insert->Bind("ID", Variant(i));
      insert->Bind("CODE", Variant("C" + std::to_string(i)));
      insert->Bind("NAME", Variant("Produto de teste numero " + std::to_string(i)));
      insert->Bind("PRICE", Variant(i * 0.25));
      // MADE takes date serials 45000 plus i % 365, so the dates cycle over 365 days.
      insert->Bind("MADE", Variant::FromDateTime(45000 + i % 365));
      insert->Execute();
    }
    session.Commit();
    database.SetDatabaseName("Data_Base");
    database.SetHandle(&session);
  }
};

// The function-local static builds the table on the first call only, so every benchmark in the
// process shares one table. Benchmarks that only open queries still call it, to create the table
// and the named database.
Data& Shared() {
  static Data data;
  return data;
}

// This is the baseline: each row's five values are read as Variants straight from the engine
// statement. Numbers are summed and text lengths added so the reads cannot be optimized away. The
// statement is prepared anew each iteration.
void EngineDirect(benchmark::State& state) {
  Data& d = Shared();
  for (auto _ : state) {
    double sum = 0;
    size_t text = 0;
    auto st = d.session.Prepare(kSelect);
    while (st->Next()) {
      sum += st->Value(0).AsFloat();
      text += st->Value(1).AsString().size();
      text += st->Value(2).AsString().size();
      sum += st->Value(3).AsFloat();
      sum += st->Value(4).AsDateTime();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * RowCount());
}

// Every row of the open query, each of its values read through its field, as a list's grid reads them.
void ReadRows(TQuery& q, double& sum, size_t& text) {
  // The fields are looked up once, before the loop, so the per-row cost is the reading and not the
  // name lookup.
  TField* id = q.FieldByName("ID");
  TField* code = q.FieldByName("CODE");
  TField* name = q.FieldByName("NAME");
  TField* price = q.FieldByName("PRICE");
  TField* made = q.FieldByName("MADE");
  for (; !q.Eof(); q.Next()) {
    sum += id->AsFloat();
    text += code->AsString().size();
    text += name->AsString().size();
    sum += price->AsFloat();
    sum += made->AsDateTime();
  }
}

void QueryFields(benchmark::State& state) {
  // Called only so the table and "Data_Base" exist before the query opens by that name.
  Shared();
  TQuery q(nullptr);
  q.SetDatabaseName("Data_Base");
  q.SQL()->Add(kSelect);
  for (auto _ : state) {
    double sum = 0;
    size_t text = 0;
    q.Open();
    ReadRows(q, sum, text);
    q.Close();
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * RowCount());
}

// The heap the open query holds, with and without one calculated field (Arg 1), and the time to scroll
// through it computing that field on every record.
void QueryCalculatedField(benchmark::State& state) {
  Shared();
  const bool calculated = state.range(0) != 0;
  double held = 0;
  for (auto _ : state) {
    // The in-use heap reading is taken before the fields are created, so `held` counts the field
    // objects as well as the rows the open query keeps.
    const std::size_t before = mallinfo2().uordblks;
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL()->Add(kSelect);
    // All five columns get string fields of size 40 in both arguments, so the two runs differ only
    // by the TOTAL field.
    for (const char* name : {"ID", "CODE", "NAME", "PRICE", "MADE"}) {
      auto* f = new TStringField(&q);
      f->SetFieldName(name);
      f->SetSize(40);
      f->SetDataSet(&q);
    }
    if (calculated) {
      auto* total = new TFloatField(&q);
      total->SetFieldName("TOTAL");
      total->SetFieldKind(fkCalculated);
      total->SetDataSet(&q);
      // TOTAL is twice PRICE on each record; for example row 10 has PRICE 2.5 and TOTAL 5.
      q.OnCalcFields = [](TDataSet* d) { d->FieldByName("TOTAL")->SetAsFloat(d->FieldByName("PRICE")->AsFloat() * 2); };
    }
    q.Open();
    held = static_cast<double>(mallinfo2().uordblks - before);
    double sum = 0;
    for (; !q.Eof(); q.Next())
      sum += calculated ? q.FieldByName("TOTAL")->AsFloat() : 0;
    benchmark::DoNotOptimize(sum);
  }
  // `held` is the last iteration's reading, in decimal megabytes.
  state.counters["heap_MB"] = held / 1e6;
  state.SetItemsProcessed(state.iterations() * RowCount());
}

// The two reads above timed turn about in one run (the bound is on their ratio), with the heap an open query of
// these rows holds. Arg 1: the engine's side reads cells (the row path the dataset reads) instead of Variants.
void DatasetReadAgainstEngine(benchmark::State& state) {
  Data& d = Shared();
  const bool cells = state.range(0) != 0;
  TQuery q(nullptr);
  q.SetDatabaseName("Data_Base");
  q.SQL()->Add(kSelect);
  double held = 0;
  kelda::bench::Interleaved(
      state, "engine",
      [&] {
        double sum = 0;
        size_t text = 0;
        auto st = d.session.Prepare(kSelect);
        while (st->Next()) {
          if (cells) {
            const Cell id = st->CellAt(0);
            // An integer cell is widened to double, any other kind is read as Real; PRICE below
            // gets the same treatment.
            sum += id.Kind == CellKind::Integer ? static_cast<double>(id.Integer) : id.Real;
            text += std::string(st->CellAt(1).Bytes).size();
            text += std::string(st->CellAt(2).Bytes).size();
            const Cell price = st->CellAt(3);
            sum += price.Kind == CellKind::Integer ? static_cast<double>(price.Integer) : price.Real;
            // MADE is read as the cell's Real without a kind check.
            sum += st->CellAt(4).Real;
            // This skips the Variant reads, so each row is read one way only.
            continue;
          }
          sum += st->Value(0).AsFloat();
          text += st->Value(1).AsString().size();
          text += st->Value(2).AsString().size();
          sum += st->Value(3).AsFloat();
          sum += st->Value(4).AsDateTime();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(text);
      },
      "dataset",
      [&] {
        double sum = 0;
        size_t text = 0;
        // The heap is measured across Open alone, on every turn; the counters keep the last turn's
        // value.
        const std::size_t before = mallinfo2().uordblks;
        q.Open();
        held = static_cast<double>(mallinfo2().uordblks - before);
        ReadRows(q, sum, text);
        q.Close();
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(text);
      });
  state.counters["heap_MB"] = held / 1e6;
  // For example, 10 MB held over 100000 rows gives 100 bytes per row.
  state.counters["heap_B_per_row"] = held / RowCount();
}

// A join returning six rows in seven, four columns, opened into a query (its rows kept, as a grid's dataset keeps
// them) against SQLite stepping the same join natively and copying the same values into one buffer; timed turn
// about in one run, with the heap the open query holds.
const char* OracleRowJoin = "SELECT I.SEQ, P.DESCRICAO, I.QUANTIDADE, NVL(I.PESO, 0) PESO "
                            "FROM KELDA_VEN.ITEM I, KELDA_VEN.PRODUTO P "
                            "WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND I.QUANTIDADE > 0";
// This is the same join in SQLite syntax: the dotted table names are quoted as one identifier, as
// the native inserts below write them, and COALESCE replaces NVL.
const char* NativeRowJoin = "SELECT I.SEQ, P.DESCRICAO, I.QUANTIDADE, COALESCE(I.PESO, 0) AS PESO "
                            "FROM \"KELDA_VEN.ITEM\" AS I JOIN \"KELDA_VEN.PRODUTO\" AS P "
                            "ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO WHERE I.QUANTIDADE > 0";

struct JoinData {
  Session session;
  TDatabase database{nullptr};
  explicit JoinData(int rows) {
    session.SetTraceEnabled(false);
    session.Execute("CREATE TABLE KELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO NUMBER(10) PRIMARY KEY, "
                    "DESCRICAO VARCHAR2(60), GRUPO NUMBER(4))");
    session.Execute("CREATE TABLE KELDA_VEN.ITEM (SEQ NUMBER(10) PRIMARY KEY, SEQUENCIAL_PRODUTO NUMBER(10), "
                    "QUANTIDADE NUMBER(10), PESO NUMBER(15,3))");
    // 1000 products, with GRUPO cycling 0 to 24.
    session.ExecNative("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000) "
                       "INSERT INTO \"KELDA_VEN.PRODUTO\" SELECT I, 'Produto ' || I, I % 25 FROM N");
    session.ExecNative("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                       std::to_string(rows) +
                       ") INSERT INTO \"KELDA_VEN.ITEM\" SELECT I, I % 1000 + 1, I % 7, "
                       "CASE WHEN I % 11 <> 0 THEN I * 0.125 END FROM N");
    database.SetDatabaseName("Join_Base");
    database.SetHandle(&session);
  }
};

// Copies the four columns of each joined row into `bytes`: integers and floats as their 8 raw
// bytes, text as its bytes without a terminator, and NULLs as nothing. It returns the number of
// rows stepped.
std::size_t NativeJoinCopy(Session& s, std::vector<char>& bytes) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(s.Handle(), NativeRowJoin, -1, &stmt, nullptr);
  std::size_t rows = 0;
  const auto number = [&](const void* p) {
    bytes.insert(bytes.end(), static_cast<const char*>(p), static_cast<const char*>(p) + 8);
  };
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int i = 0; i < 4; ++i) {
      const int type = sqlite3_column_type(stmt, i);
      if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, i);
        number(&v);
      } else if (type == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(stmt, i);
        number(&v);
      } else if (type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        bytes.insert(bytes.end(), text, text + sqlite3_column_bytes(stmt, i));
      }
    }
    ++rows;
  }
  sqlite3_finalize(stmt);
  return rows;
}

void JoinIntoQueryAgainstNative(benchmark::State& state) {
  // A smoke run uses 2000 item rows whatever the argument is.
  const int size = std::getenv("KELDA_BENCH_SMOKE") ? 2000 : static_cast<int>(state.range(0));
  JoinData d(size);
  TQuery q(nullptr);
  q.SetDatabaseName("Join_Base");
  q.SQL()->Add(OracleRowJoin);
  std::vector<char> bytes;
  std::size_t nativeRows = 0;
  int queryRows = 0;
  double held = 0;
  kelda::bench::Interleaved(
      state, "native",
      [&] {
        bytes.clear();
        nativeRows = NativeJoinCopy(d.session, bytes);
      },
      "query",
      [&] {
        // The previous turn's rows are released before the baseline is taken, so `held` covers
        // only this Open.
        q.Close();
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        q.Open();
        held = static_cast<double>(mallinfo2().uordblks - before);
        queryRows = q.RecordCount();
      });
  q.Close();
  // The rows the query holds are compared with the native row count from the last turn of each
  // side.
  if (static_cast<std::size_t>(queryRows) != nativeRows)
    state.SkipWithError("the query holds other rows than the native join returns");
  state.counters["rows"] = static_cast<double>(queryRows);
  state.counters["heap_MB"] = held / 1e6;
  state.counters["native_copy_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

} // namespace

BENCHMARK(EngineDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryFields)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryCalculatedField)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// A fixed 15 turns per argument gives the medians and ratio spread of Interleaved a constant
// sample size.
BENCHMARK(DatasetReadAgainstEngine)->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond);
// 10000 and 1000000 item rows, seven turns each.
BENCHMARK(JoinIntoQueryAgainstNative)->Arg(10000)->Arg(1000000)->Iterations(7)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
