// 50 000 inserts in one transaction of a database on disk, the key drawn from a sequence against the same inserts
// keyed by a loop counter, timed turn about in one run. The sequence reserves its values in blocks of its CACHE,
// each block synced to the store: the argument is the CACHE (5000, as the ERP declares the keys of the imported
// and processed boxes; 1000; 20, the default; a million, one block for every round: what a draw costs without
// its syncs).
// KELDA_BENCH_SMOKE shrinks the rows.

#include "bench/common/interleaved.h"
#include "platform/engine/session.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using kelda::Session;
using kelda::SessionOptions;
using kelda::Statement;
using kelda::Variant;

int Rows() {
  static const int rows = std::getenv("KELDA_BENCH_SMOKE") ? 2000 : 50000;
  return rows;
}

class Folder {
public:
  Folder() : path_(std::filesystem::temp_directory_path() / ("kelda_sequence_bench_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  std::string str() const { return path_.string(); }

private:
  std::filesystem::path path_;
};

// The rows of one transaction through `insert`, committed; the table emptied afterwards, outside the time.
double Load(Session& s, Statement& insert, const char* table, bool counter) {
  const auto start = std::chrono::steady_clock::now();
  s.StartTransaction();
  for (int i = 0, n = Rows(); i < n; ++i) {
    if (counter)
      insert.Bind("ID", Variant(static_cast<std::int64_t>(i) + 1));
    insert.Bind("PESO", Variant(i * 0.125));
    insert.Bind("CAIXA", Variant(i));
    insert.Execute();
  }
  s.Commit();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  s.Execute(std::string("DELETE FROM KELDA_VEN.") + table);
  return ms;
}

void BM_InsertsDrawingNextvalAgainstACounter(benchmark::State& state) {
  Folder folder;
  SessionOptions options;
  options.Folder = folder.str();
  Session s(options);
  s.SetTraceEnabled(false);
  const std::string columns = " (ID NUMBER(10) PRIMARY KEY, PESO NUMBER(15,3), NUMERO_CAIXA NUMBER(10))";
  s.Execute("CREATE TABLE KELDA_VEN.CAIXA_CONTADOR" + columns);
  s.Execute("CREATE TABLE KELDA_VEN.CAIXA_SEQUENCIA" + columns);
  s.Execute("CREATE SEQUENCE KELDA_VEN.SQ_CAIXA START WITH 1000 CACHE " + std::to_string(state.range(0)));
  Statement counter(s, "INSERT INTO KELDA_VEN.CAIXA_CONTADOR (ID, PESO, NUMERO_CAIXA) VALUES (:ID, :PESO, :CAIXA)");
  Statement drawn(s, "INSERT INTO KELDA_VEN.CAIXA_SEQUENCIA (ID, PESO, NUMERO_CAIXA) "
                     "VALUES (KELDA_VEN.SQ_CAIXA.NEXTVAL, :PESO, :CAIXA)");
  kelda::bench::Interleaved(
      state, "counter", [&] { return Load(s, counter, "CAIXA_CONTADOR", true); }, "nextval",
      [&] { return Load(s, drawn, "CAIXA_SEQUENCIA", false); });
  state.counters["rows"] = Rows();
}

} // namespace

BENCHMARK(BM_InsertsDrawingNextvalAgainstACounter)
    ->Arg(5000)
    ->Arg(1000)
    ->Arg(20)
    ->Arg(1000000)
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
