// The receiving-order list over 1 000, 10 000 and 100 000 orders: the form shown and every row of its grid read
// as a person reads it (kelda-host receiving), against the engine stepping the list's own query with the same
// binds and reading every value. Both sides are timed turn about in one run; counters, from untimed rounds of
// their own: the heap the open list holds (MB, and KB an order) and the round's peak resident size above where
// it started. And the first screen alone (the form shown, its first 30 rows read) up to 1 000 000 orders, against
// the engine stepping the first 30 rows of the list's query.

#include "bench/common/interleaved.h"
#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "host/U_Biblioteca.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/grid/cxgrid.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "receiving/orders/U_ExportaOrdemRecebimento.h"
#include "receiving/orders/U_OrdemRecebimento.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace kelda;

namespace {

long PeakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0)
      return std::atol(line.c_str() + 6);
  return 0;
}

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long total = 0, resident = 0;
  statm >> total >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The demo plant's orders copied, new numbers, the same dates, until there are `orders` of them.
void Multiply(Session& session, int orders) {
  std::string columns, copied;
  sqlite3_stmt* info = nullptr;
  sqlite3_prepare_v2(session.Handle(), "PRAGMA main.table_info(\"KELDA_VEN.RECEPCAO_PRODUTO\")", -1, &info, nullptr);
  while (sqlite3_step(info) == SQLITE_ROW) {
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
    columns += (columns.empty() ? "" : ", ") + name;
    copied +=
        (copied.empty() ? "" : ", ") + (name == "ID_RECEPCAO_PRODUTO" ? std::string("1000000 + N.I") : "S." + name);
  }
  sqlite3_finalize(info);
  const int demo = session.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO").AsInteger();
  session.ExecNative("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                     std::to_string(orders - demo - 1) + ") INSERT INTO \"KELDA_VEN.RECEPCAO_PRODUTO\" (" + columns +
                     ") SELECT " + copied +
                     " FROM N JOIN (SELECT *, ROW_NUMBER() OVER (ORDER BY ID_RECEPCAO_PRODUTO) - 1 AS K "
                     "FROM \"KELDA_VEN.RECEPCAO_PRODUTO\") S ON S.K = N.I % " +
                     std::to_string(demo));
}

// One database a size, in files of a folder of its own.
struct Plant {
  std::filesystem::path folder;
  std::unique_ptr<Session> session;
  explicit Plant(int orders)
      : folder(std::filesystem::temp_directory_path() /
               ("kelda-bench-lista-" + std::to_string(::getpid()) + "-" + std::to_string(orders))) {
    std::filesystem::create_directories(folder);
    session = std::make_unique<Session>((folder / "erp").string());
    session->SetTraceEnabled(false);
    erp::CreateSchema(*session);
    erp::SeedDemo(*session);
    session->SetCurrentCompany(Variant(1));
    Multiply(*session, orders);
  }
  ~Plant() {
    session.reset();
    std::filesystem::remove_all(folder);
  }
};

// What a person reads: every column's text on every row of the grid, down to the last (the rows read as the grid
// reaches them), in one turn of reading as kelda-host reads them.
std::size_t ReadGrid(const TF_OrdemRecebimento& form) {
  TcxGridDBBandedTableView& view = *form.View_OrdemRecebimento;
  const TReadingTurn turn(form.MainTable);
  std::size_t bytes = 0;
  for (int r = 0; view.FetchRecords(r + 1); ++r)
    for (int c = 0; c < view.ColumnCount(); ++c)
      bytes += view.Columns(c)->DisplayText(r).size();
  return bytes;
}

// The list's query and binds, as the form sends them.
std::pair<std::string, Params> QueryOf(TQuery& list) {
  Params binds;
  for (int i = 0; i < list.ParamCount(); ++i) {
    const TParam* p = list.Params()->Items(i);
    binds.push_back({p->Name(), p->Value()});
  }
  return {list.Text(), std::move(binds)};
}

void ReceivingList(benchmark::State& state) {
  const int orders = std::getenv("KELDA_BENCH_SMOKE") ? 200 : static_cast<int>(state.range(0));
  Plant plant(orders);
  InicializaBiblioteca();
  DBSync(nullptr, plant.session.get(), nullptr);
  F_OrdemRecebimento = Create<TF_OrdemRecebimento>(Application);
  F_OrdemRecebimento->Show();
  const auto [sql, binds] = QueryOf(*F_OrdemRecebimento->MainTable);
  const int listed = F_OrdemRecebimento->MainTable->RecordCount();
  FreeObject(F_OrdemRecebimento);
  const auto showAndRead = [] {
    F_OrdemRecebimento = Create<TF_OrdemRecebimento>(Application);
    F_OrdemRecebimento->Show();
    benchmark::DoNotOptimize(ReadGrid(*F_OrdemRecebimento));
  };
  // The memory rounds stand apart from the timed ones: trimming the heap, resetting the peak and walking the
  // allocator's bins cost the list alone and would count as its time.
  double heldMb = 0, peakMb = 0;
  for (int round = 0; round < 2; ++round) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long startKb = ResidentKb();
    const std::size_t before = mallinfo2().uordblks;
    showAndRead();
    heldMb = static_cast<double>(mallinfo2().uordblks - before) / 1e6;
    peakMb = std::max(peakMb, static_cast<double>(PeakKb() - startKb) / 1024);
    FreeObject(F_OrdemRecebimento);
  }
  std::size_t rows = 0;
  kelda::bench::Interleaved(
      state, "engine",
      [&] {
        Statement st(*plant.session, sql);
        st.Bind(binds);
        rows = 0;
        while (st.Next()) {
          for (int c = 0; c < st.ColumnCount(); ++c)
            benchmark::DoNotOptimize(st.CellAt(c));
          ++rows;
        }
      },
      "list",
      [&] {
        showAndRead();
        FreeObject(F_OrdemRecebimento);
      });
  LibExit();
  if (static_cast<int>(rows) != listed || listed < orders * 9 / 10)
    state.SkipWithError(("the list shows " + std::to_string(listed) + " orders of " + std::to_string(orders)).c_str());
  state.counters["orders"] = listed;
  state.counters["held_MB"] = heldMb;
  state.counters["held_KB_per_order"] = heldMb * 1e3 / std::max(listed, 1);
  state.counters["peak_MB"] = peakMb;
}

// The first screen of the list: the form shown and the first 30 rows of its grid read, at 10 000, 100 000 and
// 1 000 000 orders (bounds at 1 000 000: 2 s and 100 MB of peak), against the engine stepping the first 30 rows
// of the list's query on a connection of its own, timed turn about. The list's rounds count their peak resident
// size above where each started (the heap trimmed first, out of the time). With a second argument of 1 the list
// is shown inside a transaction that has written, where it reads every row at opening (as every list did before
// lists read their rows as they are needed).
void ReceivingListFirstScreen(benchmark::State& state) {
  const int orders = std::getenv("KELDA_BENCH_SMOKE") ? 200 : static_cast<int>(state.range(0));
  const bool whole = state.range(1) != 0;
  Plant plant(orders);
  const int held = plant.session->QueryValue("SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_PRODUTO").AsInteger();
  InicializaBiblioteca();
  DBSync(nullptr, plant.session.get(), nullptr);
  F_OrdemRecebimento = Create<TF_OrdemRecebimento>(Application);
  F_OrdemRecebimento->Show();
  const auto [sql, binds] = QueryOf(*F_OrdemRecebimento->MainTable);
  FreeObject(F_OrdemRecebimento);
  std::vector<double> peaks;
  int shown = 0;
  std::size_t engineRows = 0;
  kelda::bench::Interleaved(
      state, "engine",
      [&] {
        std::unique_ptr<Statement> st = plant.session->PrepareApart(sql);
        st->Bind(binds);
        engineRows = 0;
        while (engineRows < 30 && st->Next()) {
          for (int c = 0; c < st->ColumnCount(); ++c)
            benchmark::DoNotOptimize(st->CellAt(c));
          ++engineRows;
        }
      },
      "first_screen",
      [&] {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        if (whole) {
          plant.session->StartTransaction();
          plant.session->Execute("UPDATE KELDA_VEN.RECEPCAO_PRODUTO SET OBSERVACAO = OBSERVACAO WHERE 1 = 0");
        }
        const long startKb = ResidentKb();
        const auto start = std::chrono::steady_clock::now();
        F_OrdemRecebimento = Create<TF_OrdemRecebimento>(Application);
        F_OrdemRecebimento->Show();
        const TcxGridDBBandedTableView& view = *F_OrdemRecebimento->View_OrdemRecebimento;
        std::size_t bytes = 0;
        for (int r = 0; r < std::min(view.RowCount(), 30); ++r)
          for (int c = 0; c < view.ColumnCount(); ++c)
            bytes += view.Columns(c)->DisplayText(r).size();
        benchmark::DoNotOptimize(bytes);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        peaks.push_back(static_cast<double>(PeakKb() - startKb) / 1024);
        shown = std::min(view.RowCount(), 30);
        FreeObject(F_OrdemRecebimento);
        if (whole)
          plant.session->Rollback();
        return ms;
      });
  LibExit();
  if (held != orders || shown != std::min(orders, 30) || engineRows != static_cast<std::size_t>(shown))
    state.SkipWithError(
        ("the first screen shows " + std::to_string(shown) + " of " + std::to_string(held) + " orders").c_str());
  state.counters["orders"] = held;
  state.counters["peak_MB"] = kelda::bench::Median(peaks);
  state.counters["peak_MB_min"] = peaks.empty() ? 0 : *std::min_element(peaks.begin(), peaks.end());
  state.counters["peak_MB_max"] = peaks.empty() ? 0 : *std::max_element(peaks.begin(), peaks.end());
}

// The descriptors the process holds open.
int OpenDescriptors() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

// A host that keeps the library all day: the list opened modelessly again and again, as the export opens it (a
// turn of reading of its own), its first screen read and the form closed (hidden: it stays until LibExit) before
// the next one; over 1 500 orders, 1 500 openings a round (KELDA_BENCH_OPENINGS sets them). Counters: the openings
// with 1 to 20 forms kept (`opening_first_ms`, their median) and with 1 481 to 1 500 (`opening_last_ms`) and their
// ratio (bound: 2); the modal list shown and closed beside one list kept and beside all of them (`modal_first_ms`,
// `modal_last_ms`); the descriptors after the first opening and after the last; the resident size each kept form
// adds.
void ReceivingListOpenings(benchmark::State& state) {
  const bool smoke = std::getenv("KELDA_BENCH_SMOKE") != nullptr;
  const int orders = smoke ? 600 : 1500;
  const char* asked = std::getenv("KELDA_BENCH_OPENINGS");
  const int openings = asked != nullptr && std::atoi(asked) > 40 ? std::atoi(asked) : smoke ? 60 : 1500;
  const int window = std::min(20, openings / 3);
  Plant plant(orders);
  InicializaBiblioteca();
  DBSync(nullptr, plant.session.get(), nullptr);
  // The modal list beside them, shown and closed by the clerk: its opening with one list kept and with all of them.
  TInteractionScript clerk;
  clerk.OnModal("TF_OrdemRecebimento", [](TCustomForm& form) {
    const TcxGridDBBandedTableView& view = *dynamic_cast<TF_OrdemRecebimento&>(form).View_OrdemRecebimento;
    benchmark::DoNotOptimize(view.RowCount() > 0 ? view.Columns(0)->DisplayText(0) : std::string());
    form.Close();
  });
  const auto modal = [] {
    std::vector<double> ms;
    for (int k = 0; k < 9; ++k) {
      const auto start = std::chrono::steady_clock::now();
      const TReadingTurn turn;
      Ex_F_OrdemRecebimento(nullptr, true);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return kelda::bench::Median(ms);
  };
  std::vector<double> first, last, ratio, modalFirst, modalLast;
  double fdFirst = 0, fdLast = 0, kbPerForm = 0;
  bool read = true;
  for (auto _ : state) {
    std::vector<double> ms;
    long startKb = 0;
    for (int i = 0; i < openings; ++i) {
      if (i == 1)
        modalFirst.push_back(modal());
      const auto start = std::chrono::steady_clock::now();
      {
        const TReadingTurn turn;
        Ex_F_OrdemRecebimento(nullptr, false);
      }
      const TcxGridDBBandedTableView& view = *F_OrdemRecebimento->View_OrdemRecebimento;
      std::size_t bytes = 0;
      for (int r = 0; r < std::min(view.RowCount(), 30); ++r)
        for (int c = 0; c < view.ColumnCount(); ++c)
          bytes += view.Columns(c)->DisplayText(r).size();
      benchmark::DoNotOptimize(bytes);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      read = read && bytes > 0 && F_OrdemRecebimento->MainTable->ReadingPaused();
      F_OrdemRecebimento->Close();
      if (i == 0) {
        fdFirst = OpenDescriptors();
        startKb = ResidentKb();
      }
    }
    modalLast.push_back(modal());
    fdLast = OpenDescriptors();
    kbPerForm = static_cast<double>(ResidentKb() - startKb) / (openings - 1);
    first.push_back(kelda::bench::Median({ms.begin() + 1, ms.begin() + 1 + window}));
    last.push_back(kelda::bench::Median({ms.end() - window, ms.end()}));
    ratio.push_back(last.back() / first.back());
    state.PauseTiming();
    LibExit(); // the forms go with the library, which starts again for the next round
    InicializaBiblioteca();
    DBSync(nullptr, plant.session.get(), nullptr);
    state.ResumeTiming();
  }
  LibExit();
  if (!read)
    state.SkipWithError("a list showed no rows or kept its snapshot after its opening");
  state.counters["openings"] = openings;
  state.counters["opening_first_ms"] = kelda::bench::Median(first);
  state.counters["opening_last_ms"] = kelda::bench::Median(last);
  state.counters["ratio"] = kelda::bench::Median(ratio);
  state.counters["modal_first_ms"] = kelda::bench::Median(modalFirst);
  state.counters["modal_last_ms"] = kelda::bench::Median(modalLast);
  state.counters["fd_first"] = fdFirst;
  state.counters["fd_last"] = fdLast;
  state.counters["KB_per_form"] = kbPerForm;
}

} // namespace

BENCHMARK(ReceivingListOpenings)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivingListFirstScreen)->Args({10000, 0})->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivingListFirstScreen)->Args({100000, 0})->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivingListFirstScreen)->Args({1000000, 0})->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivingListFirstScreen)->Args({100000, 1})->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivingListFirstScreen)->Args({1000000, 1})->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivingList)->Arg(1000)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivingList)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceivingList)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
