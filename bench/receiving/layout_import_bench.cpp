// Boa Vista's semicolon file of 10 000 pieces (thirteen fields: dates, weights, slaughter data, the tax number)
// read by the supplier's own layout through the import screen's routine: every pass, every check, the write.
// Counter: lines per second.

#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "host/U_Biblioteca.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/sys/textfile.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "receiving/import/U_OrdemRecebimentoImportarProduto.h"
#include "receiving/import/U_OrdemRecebimentoImportarProdutoDetalhe.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace kelda;

namespace {

// The smoke run's 200 pieces also set the count that each import is checked against below.
int Pecas() {
  return std::getenv("KELDA_BENCH_SMOKE") ? 200 : 10000;
}

// The pieces of the file, numbered from `primeira`, in the demo layout 11.
std::vector<std::string> LinhasBoaVista(int primeira) {
  std::vector<std::string> linhas;
  char linha[160];
  for (int i = 0; i < Pecas(); ++i) {
    // Each line holds thirteen fields, about 94 characters, within the 160-byte buffer. For
    // example, i = 5 from 1 000 000 gives "0001000005;MC01;…;105.005;107.005;1;
    // ;15/12/2026;00003;2;M;…". Two pieces in a row share the number i / 2 + 1.
    std::snprintf(linha, sizeof linha,
                  "%010d;%s;15/12/2026;14/01/2027;%d.%03d;%d.%03d;1;  ;15/12/2026;%05d;%d;%s;78901234000165",
                  primeira + i, i % 3 == 0 ? "QT02" : "MC01", 100 + i % 50, i % 1000, 102 + i % 50, i % 1000, i / 2 + 1,
                  i % 2 + 1, i % 4 < 2 ? "M" : "F");
    linhas.emplace_back(linha);
  }
  return linhas;
}

void ImportaArquivoPontoVirgula(benchmark::State& state) {
  const std::filesystem::path pasta =
      std::filesystem::temp_directory_path() / ("kelda-bench-layout-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  Session session;
  session.SetTraceEnabled(false);
  erp::CreateSchema(session);
  erp::SeedDemo(session);
  session.SetCurrentCompany(Variant(1));
  InicializaBiblioteca();
  DBSync(nullptr, &session, nullptr);
  {
    TInteractionOperator operador;
    auto* lista = Create<TF_OrdemRecebimentoImportarProduto>(Application);
    lista->DadosImportacao = {.empresa = 1, .fornecedor = 203, .id_layout_arquivo_exp_rec = 11, .origem = "R"};
    lista->B_LocalizaClick(lista);
    TF_OrdemRecebimentoImportarProdutoDetalhe& tela = *F_OrdemRecebimentoImportarProdutoDetalhe;
    // The detail screen shares the list's MainTable, so the header it writes goes into that
    // table's row.
    tela.DadosArquivoHeader = {1, 203, 11, 0, 9120, 2};
    tela.MainTable = lista->MainTable;
    int rodada = 0;
    for (auto _ : state) {
      state.PauseTiming();
      // Round n numbers its pieces from n × 1 000 000, so with 10 000 pieces a round no two rounds
      // share a piece number.
      const std::string arquivo = (pasta / ("BOA_VISTA_" + std::to_string(++rodada) + ".TXT")).string();
      WriteTextFile(arquivo, LinhasBoaVista(rodada * 1000000));
      // A new header row is inserted and saved out of the timing in each round, so the count below
      // sees only this round's import.
      lista->MainTable->Insert();
      tela.Grava();
      state.ResumeTiming();
      // Only the reading of the file is timed.
      tela.ImportaArquivoPontoVirgula(arquivo, 11);
      state.PauseTiming();
      // This counts the items of every file under the header saved this round, using the list's
      // current ID_IMPORTACAO_PRODUTO.
      const int itens = session
                            .QueryValue("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM I, "
                                        "KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO "
                                        "= A.ID_IMPORTACAO_PRODUTO_ARQUIVO AND A.ID_IMPORTACAO_PRODUTO = " +
                                        lista->MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsString())
                            .AsInteger();
      // A wrong count marks the run as failed, but the remaining rounds still run.
      if (itens != Pecas())
        state.SkipWithError(("the import stored " + std::to_string(itens) + " pieces").c_str());
      state.ResumeTiming();
    }
    // kIsRate divides by the timed seconds, so two rounds of 10 000 pieces count 20 000 lines over
    // the time of the two imports.
    state.counters["lines_per_s"] = benchmark::Counter(
        static_cast<double>(Pecas()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The form is freed before LibExit.
    FreeObject(lista);
  }
  LibExit();
  std::filesystem::remove_all(pasta);
}

} // namespace

BENCHMARK(ImportaArquivoPontoVirgula)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
