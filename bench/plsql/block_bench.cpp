// What a block costs over the statements it runs: the per-row block of the printing layouts, a loop of
// assignments, and one DML sent alone or wrapped in a block.
#include "platform/engine/internal/plsql.h"
#include "platform/engine/session.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace kelda;

namespace {

// True when KELDA_BENCH_SMOKE is set to any value; each benchmark then shrinks its load for the
// test suite's quick run.
bool Smoke() {
  return std::getenv("KELDA_BENCH_SMOKE") != nullptr;
}

// Creates both tables and their indexes, then gives each order one product-7 item, keyed like the
// order, and four batches keyed o*4+b. For example, order 3 gets item 3 and batches 12 to 15.
void Fill(Session& s, int orders) {
  s.Execute("CREATE TABLE KELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO NUMBER PRIMARY KEY, SEQUENCIAL_PEDIDO NUMBER, "
            "SEQUENCIAL_PRODUTO NUMBER)");
  s.Execute("CREATE TABLE KELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA NUMBER PRIMARY KEY, SEQUENCIAL_ITEM_PEDIDO NUMBER, "
            "TIPO_DOCUMENTO VARCHAR2(1), NUMERO_DOCUMENTO NUMBER)");
  s.Execute("CREATE INDEX KELDA_PCP.IX_LOTE_ITEM ON KELDA_PCP.LOTE_ENTRADA (SEQUENCIAL_ITEM_PEDIDO)");
  s.Execute("CREATE INDEX KELDA_VEN.IX_ITEM_PEDIDO ON KELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_PEDIDO)");
  // All the inserts share one transaction, committed together once the last batch is written.
  s.StartTransaction();
  for (int o = 0; o < orders; ++o) {
    s.Execute("INSERT INTO KELDA_VEN.ITEM_PEDIDO VALUES (:i, :o, 7)", Params{{"i", Variant(o)}, {"o", Variant(o)}});
    for (int b = 0; b < 4; ++b)
      s.Execute("INSERT INTO KELDA_PCP.LOTE_ENTRADA VALUES (:l, :i, NULL, NULL)",
                Params{{"l", Variant(o * 4 + b)}, {"i", Variant(o)}});
  }
  s.Commit();
}

// Both the cursor and the UPDATE read bind names, so every name here must appear as a key in the
// Params that BM_MarkingBlockPerRow passes.
const char* kMarking = "BEGIN\n"
                       "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA\n"
                       "              FROM KELDA_VEN.ITEM_PEDIDO IP, KELDA_PCP.LOTE_ENTRADA LE\n"
                       "             WHERE IP.SEQUENCIAL_ITEM_PEDIDO = LE.SEQUENCIAL_ITEM_PEDIDO\n"
                       "               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                       "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)\n"
                       " LOOP\n"
                       "   UPDATE KELDA_PCP.LOTE_ENTRADA\n"
                       "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,\n"
                       "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO\n"
                       "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;\n"
                       " END LOOP;\n"
                       "END;";

// One block per printed row, as the layouts run it: a cursor over four batches and four updates.
void BM_MarkingBlockPerRow(benchmark::State& state) {
  Session s;
  // 2000 orders, or 20 in a smoke run, give 8000 or 80 batches.
  const int orders = Smoke() ? 20 : 2000;
  Fill(s, orders);
  s.SetTraceEnabled(false);
  // Each iteration marks the next order's four batches. After the last order it wraps to 0: with
  // 20 orders, iteration 20 rewrites order 0 with the values it already holds.
  int order = 0;
  for (auto _ : state) {
    Params p{{"SEQUENCIAL_PEDIDO", Variant(order)},
             {"SEQUENCIAL_PRODUTO", Variant(7)},
             {"TIPO_DOCUMENTO", Variant("G")},
             {"NUMERO_DOCUMENTO", Variant(1)}};
    // DoNotOptimize keeps the block's result alive, so the call cannot be dropped as unused.
    benchmark::DoNotOptimize(engine::ExecuteBlock(s, kMarking, p));
    order = (order + 1) % orders;
  }
}
BENCHMARK(BM_MarkingBlockPerRow);

// The same work as one native statement, for comparison.
void BM_MarkingNativeUpdate(benchmark::State& state) {
  Session s;
  const int orders = Smoke() ? 20 : 2000;
  Fill(s, orders);
  s.SetTraceEnabled(false);
  // Prepared once, outside the timed loop, so each iteration pays only for binding and executing.
  // The IN subquery reaches the same four batches as kMarking's cursor.
  auto st = s.Prepare("UPDATE KELDA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = :T, NUMERO_DOCUMENTO = :N "
                      "WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM KELDA_VEN.ITEM_PEDIDO "
                      "WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO = 7)");
  int order = 0;
  for (auto _ : state) {
    st->Bind(Params{{"T", Variant("G")}, {"N", Variant(1)}, {"P", Variant(order)}});
    benchmark::DoNotOptimize(st->Execute());
    order = (order + 1) % orders;
  }
}
BENCHMARK(BM_MarkingNativeUpdate);

// Assignments evaluated by the engine: the cost of one expression.
void BM_AssignmentLoop(benchmark::State& state) {
  Session s;
  s.SetTraceEnabled(false);
  // With n = 1000, or 10 in a smoke run, t ends at n(n+1); for n = 10 that is 110.
  const std::string block = "DECLARE t NUMBER := 0; BEGIN FOR i IN 1.." + std::to_string(Smoke() ? 10 : 1000) +
                            " LOOP t := t + i * 2; END LOOP; END;";
  for (auto _ : state) {
    Params p;
    benchmark::DoNotOptimize(engine::ExecuteBlock(s, block, p));
  }
  // Items count one per assignment, so the reported rate is per expression. This count must stay
  // equal to the loop bound in the block.
  state.SetItemsProcessed(state.iterations() * (Smoke() ? 10 : 1000));
}
BENCHMARK(BM_AssignmentLoop);

} // namespace
BENCHMARK_MAIN();
