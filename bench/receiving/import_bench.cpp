// Supplier files of 50 000 boxes imported into an order through the import screen's routine (every pass, every
// check, the write): the ERP format against the same rows written by one prepared, bound insert in one
// transaction, the same boxes as CSV and as JSON, and a damaged file (a megabyte of blank lines) refused. One
// round a repetition; counters: the file's size, the round's peak resident memory above the process's own size
// (in MB and over the file's size), and the pages it touched for the first time (each a page fault: on a virtual
// machine these cost as much as the inserts). ImportaERPContraInsercao times the ERP import and the raw inserts
// turn about in one run: the ratio's median and spread (bound: at most 2).

#include "arquivos_fornecedor.h"
#include "bench/common/interleaved.h"
#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "host/U_Biblioteca.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "receiving/import/U_OrdemRecebimentoImportarProduto.h"
#include "receiving/import/U_OrdemRecebimentoImportarProdutoDetalhe.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace kelda;
using namespace kelda::testing_fornecedor;

namespace {

// 50 000 boxes; KELDA_BENCH_BOXES sets another count (5 000 or 500 000: how the import grows with its file).
int Caixas() {
  if (const char* caixas = std::getenv("KELDA_BENCH_BOXES"))
    return std::max(1, std::atoi(caixas));
  return std::getenv("KELDA_BENCH_SMOKE") ? 500 : 50000;
}

long RssAtualKb() {
  std::ifstream statm("/proc/self/statm");
  long total = 0, residente = 0;
  statm >> total >> residente;
  return residente * (sysconf(_SC_PAGESIZE) / 1024);
}

// The minor page faults of the process so far.
long Faltas() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_minflt;
}

// The process's peak resident size since the last ResetaPico: the lifetime peak where the kernel cannot reset it.
long PicoKb() {
  std::ifstream status("/proc/self/status");
  for (std::string linha; std::getline(status, linha);)
    if (linha.rfind("VmHWM:", 0) == 0)
      return std::atol(linha.c_str() + 6);
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;
}

// Each round starts from the process's own size: what the rounds before freed goes back to the system (else
// the round reuses it, and neither its peak nor its page faults show), and the peak is reset to the present.
// False when the kernel kept the old peak: the round's own peak cannot be told then.
bool IniciaRodada() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  return PicoKb() <= RssAtualKb() + 1024;
}

using TCamposLayout = std::vector<std::pair<const char*, const char*>>;

// A layout of the format with its fields (code, mask) in file order.
void CriaLayout(Session& session, int id, const char* formato, const TCamposLayout& campos) {
  session.Execute("INSERT INTO KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, "
                  "RECEPCAO, FORMATO, ATIVO, USO_INTERNO) VALUES (" +
                  std::to_string(id) + ", 'Bench', 0, 1, '" + formato + "', 1, 0)");
  int ordem = 0;
  for (const auto& [campo, mascara] : campos) {
    ++ordem;
    session.Execute("INSERT INTO KELDA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, "
                    "ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) VALUES (" +
                    std::to_string(id * 100 + ordem) + ", " + std::to_string(id) + ", '" + campo + "', '" + mascara +
                    "', " + std::to_string(ordem) + ")");
  }
}

// The JSON layout: the fields of the CSV file, in its order, read by position.
constexpr int LayoutJson = 990;
const TCamposLayout CamposJson = {
    {"NUMERO_CAIXA", "X"}, {"CODIGO_PRODUTO", "X"},     {"DATA_PRODUCAO", "DDMMYYYY"}, {"DATA_VALIDADE", "DDMMYYYY"},
    {"PESO", "0.000"},     {"TARA_EMBALAGEM", "0.000"}, {"TARA_CAIXA", "0.000"},       {"PESO_BRUTO", "0.000"},
    {"QTDE_PC_CX", "X"},   {"CODIGO_SIF", "X"}};

// The boxes of the CSV file as a JSON array, one object a line, the CSV fields as its members.
void GeraJson(const std::string& caminho, int n, long primeira) {
  std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
  arquivo << "[\r\n";
  TCaixa c;
  for (int i = 0; i < n; ++i) {
    c.caixa = Zeros(primeira + i, 10);
    arquivo << "{\"caixa\": \"" << c.caixa << "\", \"produto\": \"" << c.produto << "\", \"producao\": \"" << c.producao
            << "\", \"validade\": \"" << c.validade << "\", \"liquido\": " << c.liquido / 1000 << "."
            << Zeros(c.liquido % 1000, 3) << ", \"interna\": 0." << Zeros(c.taraInterna, 3) << ", \"externa\": 0."
            << Zeros(c.taraExterna, 3) << ", \"bruto\": " << c.bruto / 1000 << "." << Zeros(c.bruto % 1000, 3)
            << ", \"pecas\": \"" << c.quantidade / 1000 << "\", \"sif\": \"" << c.sif << "\"}" << (i + 1 < n ? "," : "")
            << "\r\n";
  }
  arquivo << "]\r\n";
}

// The damaged file: a megabyte of blank lines, each failing every check of this fixed layout.
constexpr int LayoutFixo = 991;
const TCamposLayout CamposFixo = {{"NUMERO_CAIXA", "XXXXXXXXXX"}, {"CODIGO_PRODUTO", "XXXXXXXXXXXX"},
                                  {"DATA_PRODUCAO", "DDMMYYYY"},  {"DATA_VALIDADE", "DDMMYYYY"},
                                  {"PESO", "000000.000"},         {"QTDE_PC_CX", "000000"}};

// The demo plant in database files of a folder of its own, the library connected to it, and the files: the same
// 50 000 boxes as the ERP, CSV and JSON formats write them, and the damaged file.
struct Ambiente {
  std::filesystem::path pasta =
      std::filesystem::temp_directory_path() / ("kelda-bench-importacao-" + std::to_string(::getpid()));
  std::string erp, csv, json, danificado;
  std::unique_ptr<Session> session;

  Ambiente() {
    std::filesystem::create_directories(pasta);
    session = std::make_unique<Session>((pasta / "erp").string());
    session->SetTraceEnabled(false);
    erp::CreateSchema(*session);
    erp::SeedDemo(*session);
    CriaLayout(*session, LayoutJson, "J", CamposJson);
    CriaLayout(*session, LayoutFixo, "F", CamposFixo);
    session->SetCurrentCompany(Variant(1));
    erp = (pasta / "SERRA_ALTA.TXT").string();
    GeraArquivo(erp, TFormato::ERP, Caixas(), TCaixa{}, 1000000);
    csv = (pasta / "SERRA_ALTA.CSV").string();
    GeraArquivo(csv, TFormato::CSV, Caixas(), TCaixa{}, 1000000);
    json = (pasta / "SERRA_ALTA.JSON").string();
    GeraJson(json, Caixas(), 1000000);
    danificado = (pasta / "DANIFICADO.TXT").string();
    std::ofstream(danificado, std::ios::binary)
        << std::string(std::getenv("KELDA_BENCH_SMOKE") ? 20000 : 1 << 20, '\n');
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

// The boxes the screen's import stored; then this round's rows go, as the raw inserts' do: the next round
// imports the same boxes into the same tables (cancelled copies piling up round after round would slow the box
// rule's look-up).
int ConfereEApaga(Ambiente& a, TDataSet& importacao) {
  const int itens = a.session
                        ->QueryValue("SELECT COUNT(*) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM I, "
                                     "KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO "
                                     "= A.ID_IMPORTACAO_PRODUTO_ARQUIVO AND A.ID_IMPORTACAO_PRODUTO = " +
                                     importacao.FieldByName("ID_IMPORTACAO_PRODUTO")->AsString())
                        .AsInteger();
  a.session->Execute("DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN (SELECT "
                     "ID_IMPORTACAO_PRODUTO_ARQUIVO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO)");
  a.session->Execute("DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO");
  a.session->Execute("UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'C'");
  return itens;
}

using TImporta = std::function<void(TF_OrdemRecebimentoImportarProdutoDetalhe&, const Ambiente&)>;

// One file imported through the import screen's routine each round (every pass, every check, the write),
// into a new import of Serra Alta's; the round's own peak over the file's size and its page faults. A file
// that must be refused stores nothing; one that must be read stores every box.
void Importa(benchmark::State& state, const std::string& arquivo, bool recusado, const TImporta& importa) {
  Ambiente& a = Compartilhado();
  TInteractionOperator operador;
  auto* lista = Create<TF_OrdemRecebimentoImportarProduto>(Application);
  lista->DadosImportacao = {.empresa = 1, .fornecedor = 201, .id_layout_arquivo_exp_rec = 1, .origem = "R"};
  lista->B_LocalizaClick(lista);
  TF_OrdemRecebimentoImportarProdutoDetalhe& tela = *F_OrdemRecebimentoImportarProdutoDetalhe;
  tela.DadosArquivoHeader = {1, 201, 1, 0, 45871, 1};
  tela.MainTable = lista->MainTable;
  const double tamanho = static_cast<double>(std::filesystem::file_size(arquivo));
  long pico = 0, faltas = 0, rodadas = 0;
  bool medido = true;
  for (auto _ : state) {
    state.PauseTiming();
    lista->MainTable->Insert();
    tela.Grava();
    medido = IniciaRodada() && medido;
    state.ResumeTiming();
    const long antes = RssAtualKb(), faltasAntes = Faltas();
    importa(tela, a);
    pico = std::max(pico, PicoKb() - antes);
    faltas += Faltas() - faltasAntes;
    ++rodadas;
    state.PauseTiming();
    const int itens = ConfereEApaga(a, *lista->MainTable);
    if (itens != (recusado ? 0 : Caixas()))
      state.SkipWithError(("the import stored " + std::to_string(itens) + " boxes").c_str());
    state.ResumeTiming();
  }
  state.counters["boxes"] = recusado ? 0 : Caixas();
  state.counters["file_MB"] = tamanho / 1e6;
  if (medido) {
    state.counters["peak_MB"] = static_cast<double>(pico) / 1024;
    state.counters["peak_over_file"] = static_cast<double>(pico) * 1024 / tamanho;
  } else {
    state.SetLabel("peak not measured: the kernel does not reset it");
  }
  state.counters["page_faults"] = static_cast<double>(faltas) / static_cast<double>(std::max(rodadas, 1L));
  FreeObject(lista);
}

void ImportaArquivoERP(benchmark::State& state) {
  Importa(state, Compartilhado().erp, false, [](TF_OrdemRecebimentoImportarProdutoDetalhe& tela, const Ambiente& a) {
    tela.ImportaArquivoLayoutERP(a.erp);
  });
}

void ImportaArquivoCSV(benchmark::State& state) {
  Importa(state, Compartilhado().csv, false,
          [](TF_OrdemRecebimentoImportarProdutoDetalhe& tela, const Ambiente& a) { tela.ImportaArquivoCSV(a.csv); });
}

void ImportaArquivoJSON(benchmark::State& state) {
  Importa(state, Compartilhado().json, false, [](TF_OrdemRecebimentoImportarProdutoDetalhe& tela, const Ambiente& a) {
    tela.ImportaArquivoJSON(a.json, LayoutJson);
  });
}

void ImportaArquivoDanificado(benchmark::State& state) {
  Importa(state, Compartilhado().danificado, true,
          [](TF_OrdemRecebimentoImportarProdutoDetalhe& tela, const Ambiente& a) {
            tela.ImportaArquivoFixo(a.danificado, LayoutFixo);
          });
}

// The anchor: the file's rows written by one prepared, bound insert in one transaction; its milliseconds,
// what it stored then deleted untimed.
double InsereLinhas(Ambiente& a) {
  const TDateTime producao = EncodeDate(2026, 12, 1), validade = EncodeDate(2026, 12, 31);
  const auto inicio = std::chrono::steady_clock::now();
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
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
  a.session->Execute("DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = -1");
  return ms;
}

void InsercaoPreparada(benchmark::State& state) {
  Ambiente& a = Compartilhado();
  long faltas = 0, rodadas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    IniciaRodada();
    state.ResumeTiming();
    const long faltasAntes = Faltas();
    ++rodadas;
    const double ms = InsereLinhas(a);
    faltas += Faltas() - faltasAntes;
    state.SetIterationTime(ms / 1000);
  }
  state.counters["boxes"] = Caixas();
  state.counters["page_faults"] = static_cast<double>(faltas) / static_cast<double>(std::max(rodadas, 1L));
}

// The ERP file through the import screen's routine and the raw inserts of its rows, turn about in one run: each
// side times its own work, the new import row before it and the rows deleted after it left out.
void ImportaERPContraInsercao(benchmark::State& state) {
  Ambiente& a = Compartilhado();
  TInteractionOperator operador;
  auto* lista = Create<TF_OrdemRecebimentoImportarProduto>(Application);
  lista->DadosImportacao = {.empresa = 1, .fornecedor = 201, .id_layout_arquivo_exp_rec = 1, .origem = "R"};
  lista->B_LocalizaClick(lista);
  TF_OrdemRecebimentoImportarProdutoDetalhe& tela = *F_OrdemRecebimentoImportarProdutoDetalhe;
  tela.DadosArquivoHeader = {1, 201, 1, 0, 45871, 1};
  tela.MainTable = lista->MainTable;
  bool falhou = false;
  auto importa = [&]() -> double {
    lista->MainTable->Insert();
    tela.Grava();
    const auto inicio = std::chrono::steady_clock::now();
    tela.ImportaArquivoLayoutERP(a.erp);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    falhou = ConfereEApaga(a, *lista->MainTable) != Caixas() || falhou;
    return ms;
  };
  auto insere = [&]() -> double { return InsereLinhas(a); };
  kelda::bench::Interleaved(state, "inserts", insere, "import", importa);
  if (falhou)
    state.SkipWithError("the import did not store every box");
  state.counters["boxes"] = Caixas();
  FreeObject(lista);
}

} // namespace

// One round a repetition: each prints its own peak and page faults.
BENCHMARK(ImportaArquivoERP)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(ImportaArquivoCSV)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(ImportaArquivoJSON)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(ImportaArquivoDanificado)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(InsercaoPreparada)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2)->UseManualTime();
// Five turns of each side (one in the test suite's quick run): the ratio's median and spread.
BENCHMARK(ImportaERPContraInsercao)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(std::getenv("KELDA_BENCH_SMOKE") ? 1 : 5);

BENCHMARK_MAIN();
