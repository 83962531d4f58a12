// A supplier's ERP-format file of 50 000 boxes imported into an order through the import screen's routine
// (every pass, every check, the write), against the same rows written by one prepared, bound insert in one
// transaction. Counters: the file's size, the import's peak memory over the file's size, and the pages it
// touched for the first time (each a page fault: on a virtual machine these cost as much as the inserts).

#include "arquivos_fornecedor.h"
#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "host/U_Biblioteca.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "receiving/U_OrdemRecebimentoImportarProduto.h"
#include "receiving/U_OrdemRecebimentoImportarProdutoDetalhe.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace kelda;
using namespace kelda::testing_fornecedor;

namespace {

int Caixas() {
  return std::getenv("KELDA_BENCH_SMOKE") ? 500 : 50000;
}

long RssAtualKb() {
  std::ifstream statm("/proc/self/statm");
  long total = 0, residente = 0;
  statm >> total >> residente;
  return residente * (sysconf(_SC_PAGESIZE) / 1024);
}

// The process's peak resident size since the last ResetaPico: the lifetime peak where the kernel cannot reset it.
long Faltas() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_minflt;
}

long PicoKb() {
  std::ifstream status("/proc/self/status");
  for (std::string linha; std::getline(status, linha);)
    if (linha.rfind("VmHWM:", 0) == 0)
      return std::atol(linha.c_str() + 6);
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;
}

// Each round's peak is its own: the one of the round before (or of the set-up) would hide it.
void ResetaPico() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The demo plant in database files of a folder of its own, the library connected to it, and the file.
struct Ambiente {
  std::filesystem::path pasta =
      std::filesystem::temp_directory_path() / ("kelda-bench-importacao-" + std::to_string(::getpid()));
  std::string arquivo;
  std::unique_ptr<Session> session;

  Ambiente() {
    std::filesystem::create_directories(pasta);
    session = std::make_unique<Session>((pasta / "erp").string());
    session->SetTraceEnabled(false);
    erp::CreateSchema(*session);
    erp::SeedDemo(*session);
    session->SetCurrentCompany(Variant(1));
    arquivo = (pasta / "SERRA_ALTA.TXT").string();
    GeraArquivo(arquivo, TFormato::ERP, Caixas(), TCaixa{}, 1000000);
    InicializaBiblioteca();
    DBSync(nullptr, session.get(), nullptr);
  }
  ~Ambiente() {
    LibExit();
    session.reset();
    std::filesystem::remove_all(pasta);
  }
};

Ambiente& Compartilhado() {
  static Ambiente ambiente;
  return ambiente;
}

void ImportaArquivoERP(benchmark::State& state) {
  Ambiente& a = Compartilhado();
  TInteractionOperator operador;
  auto* lista = Create<TF_OrdemRecebimentoImportarProduto>(Application);
  lista->DadosImportacao = {.empresa = 1, .fornecedor = 201, .id_layout_arquivo_exp_rec = 1, .origem = "R"};
  lista->B_LocalizaClick(lista);
  TF_OrdemRecebimentoImportarProdutoDetalhe& tela = *F_OrdemRecebimentoImportarProdutoDetalhe;
  tela.DadosArquivoHeader = {1, 201, 1, 0, 45871, 1};
  tela.MainTable = lista->MainTable;
  const double tamanho = static_cast<double>(std::filesystem::file_size(a.arquivo));
  long pico = 0, faltas = 0;
  for (auto _ : state) {
    lista->MainTable->Insert();
    tela.Grava();
    ResetaPico();
    const long antes = RssAtualKb(), faltasAntes = Faltas();
    tela.ImportaArquivoLayoutERP(a.arquivo);
    pico = std::max(pico, PicoKb() - antes);
    faltas += Faltas() - faltasAntes;
    state.PauseTiming();
    const int itens = a.session
                          ->QueryValue("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM I, "
                                       "KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO "
                                       "= A.ID_IMPORTACAO_PRODUTO_ARQUIVO AND A.ID_IMPORTACAO_PRODUTO = " +
                                       lista->MainTable->FieldByName("ID_IMPORTACAO_PRODUTO")->AsString())
                          .AsInteger();
    if (itens != Caixas())
      state.SkipWithError(("the import stored " + std::to_string(itens) + " boxes").c_str());
    // The next round imports the same boxes into the same tables as this one did: this one's rows go, as the
    // raw inserts' do (cancelled copies piling up round after round would slow the box rule's look-up).
    a.session->Execute("DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN (SELECT "
                       "ID_IMPORTACAO_PRODUTO_ARQUIVO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO)");
    a.session->Execute("DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO");
    a.session->Execute("UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'C'");
    state.ResumeTiming();
  }
  state.counters["boxes"] = Caixas();
  state.counters["file_MB"] = tamanho / 1e6;
  state.counters["peak_over_file"] = static_cast<double>(pico) * 1024 / tamanho;
  state.counters["page_faults"] = benchmark::Counter(static_cast<double>(faltas), benchmark::Counter::kAvgIterations);
  FreeObject(lista);
}

void InsercaoPreparada(benchmark::State& state) {
  Ambiente& a = Compartilhado();
  const TDateTime producao = EncodeDate(2026, 12, 1), validade = EncodeDate(2026, 12, 31);
  long faltas = 0;
  for (auto _ : state) {
    const long faltasAntes = Faltas();
    a.session->StartTransaction();
    auto insere = a.session->Prepare(
        "INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, "
        "CODIGO_PRODUTO_ARQUIVO, SEQUENCIAL_PRODUTO, SEQUENCIA_PESAGEM, NUMERO_CAIXA, DATA_PRODUCAO, DATA_VALIDADE, "
        "QUANTIDADE, PESO_BRUTO, PESO_LIQUIDO, TARA_INTERNA, TARA_EXTERNA, TARA_TOTAL, SERIE, NUMERO_DOCUMENTO, "
        "CODIGO_SIF) VALUES (KELDA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM.NEXTVAL, :ARQUIVO, :CODIGO, :PRODUTO, :PESAGEM, "
        ":CAIXA, :PRODUCAO, :VALIDADE, :QUANTIDADE, :BRUTO, :LIQUIDO, :INTERNA, :EXTERNA, :TOTAL, :SERIE, "
        ":DOCUMENTO, :SIF)");
    for (int i = 0; i < Caixas(); ++i) {
      insere->Reset();
      insere->Bind("ARQUIVO", Variant(-1));
      insere->Bind("CODIGO", Variant("000000001001"));
      insere->Bind("PRODUTO", Variant(1));
      insere->Bind("PESAGEM", Variant(1));
      insere->Bind("CAIXA", Variant(Zeros(2000000 + i, 10)));
      insere->Bind("PRODUCAO", Variant::FromDateTime(producao));
      insere->Bind("VALIDADE", Variant::FromDateTime(validade));
      insere->Bind("QUANTIDADE", Variant(1.0));
      insere->Bind("BRUTO", Variant(20.6));
      insere->Bind("LIQUIDO", Variant(20.0));
      insere->Bind("INTERNA", Variant(0.1));
      insere->Bind("EXTERNA", Variant(0.5));
      insere->Bind("TOTAL", Variant(0.6));
      insere->Bind("SERIE", Variant(1));
      insere->Bind("DOCUMENTO", Variant(45871));
      insere->Bind("SIF", Variant("2345"));
      insere->Execute();
    }
    a.session->Commit();
    faltas += Faltas() - faltasAntes;
    state.PauseTiming();
    a.session->Execute("DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = -1");
    state.ResumeTiming();
  }
  state.counters["boxes"] = Caixas();
  state.counters["page_faults"] = benchmark::Counter(static_cast<double>(faltas), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(ImportaArquivoERP)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(InsercaoPreparada)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
