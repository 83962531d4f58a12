// Reading a result through a query and its fields against reading it through the engine directly.

#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <string>

using namespace kelda;

namespace {

constexpr const char* kSelect = "SELECT ID, CODE, NAME, PRICE, MADE FROM KELDA.BENCH_ITEM ORDER BY ID";

int RowCount() {
  return std::getenv("KELDA_BENCH_SMOKE") ? 1000 : 100000;
}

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
      insert->Reset();
      insert->Bind("ID", Variant(i));
      insert->Bind("CODE", Variant("C" + std::to_string(i)));
      insert->Bind("NAME", Variant("Produto de teste numero " + std::to_string(i)));
      insert->Bind("PRICE", Variant(i * 0.25));
      insert->Bind("MADE", Variant::FromDateTime(45000 + i % 365));
      insert->Execute();
    }
    session.Commit();
    database.SetDatabaseName("Data_Base");
    database.SetHandle(&session);
  }
};

Data& Shared() {
  static Data data;
  return data;
}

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

void QueryFields(benchmark::State& state) {
  Shared();
  TQuery q(nullptr);
  q.SetDatabaseName("Data_Base");
  q.SQL()->Add(kSelect);
  for (auto _ : state) {
    double sum = 0;
    size_t text = 0;
    q.Open();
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
    const std::size_t before = mallinfo2().uordblks;
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL()->Add(kSelect);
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
      q.OnCalcFields = [](TDataSet* d) { d->FieldByName("TOTAL")->SetAsFloat(d->FieldByName("PRICE")->AsFloat() * 2); };
    }
    q.Open();
    held = static_cast<double>(mallinfo2().uordblks - before);
    double sum = 0;
    for (; !q.Eof(); q.Next())
      sum += calculated ? q.FieldByName("TOTAL")->AsFloat() : 0;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["heap_MB"] = held / 1e6;
  state.SetItemsProcessed(state.iterations() * RowCount());
}

} // namespace

BENCHMARK(EngineDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryFields)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryCalculatedField)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
