// The shared printing work on the demo load: a guide data block (configuration read, S.I.F. list reopened)
// and the key-list batch marking, each as one layout runs them per page or per print. And the Quelmar
// certificate of a load of 200 report rows, beside the same queries run without printing (the host's
// report query, the product check, the marking of every row): printing should cost at most three times
// the queries alone. Then how a print grows, loads printed in turns: with its items (200, 2 000 and 4 000,
// for the Quelmar certificate of family A, the Zembrato certificate of family S and the Quelmar transit
// guide; bounds: 2 000 at most 11 times 200, 4 000 at most 2.2 times 2 000) and with the plant's history
// (200 items with a million older batches on record against none; bound: at most twice).

#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "framework/U_RotinasBanco.h"
#include "platform/vcl/forms.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_ImpressaoCertificadoSanitarioZembrato.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar.h"
#include "printing/certificates/U_MarcacaoLotes.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/certificates/U_VerificaProdutos.h"
#include "printing/transit_guides/U_Impressao_Guia_Transito_Quelmar.h"
#include "tests/fixtures/erp_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kelda;

struct Impressao {
  Impressao() {
    erp::SeedDemo(erp.session);
    erp.session.SetTraceEnabled(false);
    for (int pedido : {5001, 5002, 5003})
      InsereClausulaIn(0, pedido);
    form.reset(Create<TF_CertificadoInspecao>(nullptr));
    form->Q_Relatorio->Open();
    form->Q_Empresa->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
    form->Q_Empresa->Open();
    form->RDprint1->Open();
  }
  fixtures::ErpDatabase erp;
  Owned<TF_CertificadoInspecao> form;
};

void GuiaDataBlock(benchmark::State& state) {
  Impressao p;
  // A page a block, as a guide prints it: a block printed over another would cover its numbers.
  for (auto _ : state) {
    ImprimeDadosGuia(*p.form);
    p.form->RDprint1->NewPage();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GuiaDataBlock);

void KeyListMarking(benchmark::State& state) {
  Impressao p;
  for (auto _ : state)
    MarcaLotesClausulaIn(*p.form);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(KeyListMarking);

// Load 3 of the head office: one order of `itens` products, each invoiced and fed by one batch of its S.I.F.;
// with `antigos` batches of older orders of the same products on record (a plant's history).
void SemeiaCarga(Session& session, int itens, int antigos) {
  erp::SeedDemo(session);
  session.SetTraceEnabled(false);
  const std::string gerador =
      "WITH N AS (SELECT 1 I FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < " + std::to_string(itens) + ") ";
  session.Execute("INSERT INTO KELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, NUMERO_LACRE) "
                  "VALUES (3, 1, 'IKS4B21', '0046000')");
  session.Execute("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) VALUES (6001, 1, 36001, 101, 3, 1)");
  session.Execute(
      "INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, "
      "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, DATA_EMISSAO, SITUACAO) "
      "VALUES (8001, 1, 130001, 101, 6001, 3, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 'I')");
  session.Execute("INSERT INTO KELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_CERTIFICADO, "
                  "ESPECIE_VOLUME, COMESTIVEL) " +
                  gerador + "SELECT 1000 + I, TO_CHAR(9000 + I), 'PRODUTO ' || I, 'CAIXAS', 1 FROM N");
  session.Execute("INSERT INTO KELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, PESO) " +
                  gerador + "SELECT 60000 + I, 6001, 1000 + I, 1 + MOD(I, 50), 12.5 * I FROM N");
  session.Execute("INSERT INTO KELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) " + gerador +
                  "SELECT 6000 + I, 60000 + I FROM N");
  session.Execute("INSERT INTO KELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) " + gerador +
                  "SELECT 16000 + I, 6000 + I, '1234' FROM N");
  session.Execute("INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                  "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) " +
                  gerador + "SELECT 80000 + I, 8001, 1000 + I, 1 + MOD(I, 50), 12.5 * I FROM N");
  if (antigos == 0)
    return;
  // Older orders of 100 items each, one batch an item, of the same products and S.I.F. (native text: a
  // million rows of set-up are not what is measured).
  const std::string historico =
      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + std::to_string(antigos) + ") ";
  session.ExecNative(
      "INSERT INTO \"KELDA_VEN.PEDIDO\" (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE) " +
      historico + "SELECT 100000 + I, 1, 200000 + I, 101 FROM N WHERE I <= " + std::to_string((antigos + 99) / 100));
  session.ExecNative("INSERT INTO \"KELDA_VEN.ITEM_PEDIDO\" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                     "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) " +
                     historico + "SELECT 10000000 + I, 100001 + (I - 1) / 100, 1000 + 1 + (I - 1) % " +
                     std::to_string(itens) + ", 1, 10 FROM N");
  session.ExecNative("INSERT INTO \"KELDA_VEN.ITEM_PEDIDO_LOTE\" (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) " +
                     historico + "SELECT 10000000 + I, 10000000 + I FROM N");
  session.ExecNative("INSERT INTO \"KELDA_PCP.LOTE_ENTRADA\" (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) " +
                     historico + "SELECT 10000000 + I, 10000000 + I, '1234' FROM N");
}

struct Carga200 {
  Carga200() {
    SemeiaCarga(erp.session, 200, 0);
    form.reset(Create<TF_CertificadoInspecao>(nullptr));
    form->Memo1->SetText("PRODUTOS RESFRIADOS MANTIDOS ENTRE 0 E 4 GRAUS.");
  }
  // The host's part before the call: key 0, its queries open, the report begun.
  void Prepara() { form->PreparaImpressao(1, 3, {6001}, 42, *form->RDprint1); }

  fixtures::ErpDatabase erp;
  Owned<TF_CertificadoInspecao> form;
};

void QuelmarCertificate200Rows(benchmark::State& state) {
  Carga200 c;
  for (auto _ : state) {
    c.Prepara();
    ImprimeCertificadoSanitarioQuelmar(*c.form);
  }
  state.counters["pages"] = c.form->RDprint1->PageCount();
  state.SetItemsProcessed(state.iterations() * c.form->Q_Relatorio->RecordCount());
}
BENCHMARK(QuelmarCertificate200Rows)->Unit(benchmark::kMillisecond);

void QuelmarQueriesAlone200Rows(benchmark::State& state) {
  Carga200 c;
  for (auto _ : state) {
    c.Prepara();
    TQuery& relatorio = *c.form->Q_Relatorio;
    benchmark::DoNotOptimize(VerificaProdutosPedido(*c.form));
    for (relatorio.First(); !relatorio.Eof(); relatorio.Next())
      MarcaLotesPedidoProduto(*c.form);
  }
  state.SetItemsProcessed(state.iterations() * c.form->Q_Relatorio->RecordCount());
}
BENCHMARK(QuelmarQueriesAlone200Rows)->Unit(benchmark::kMillisecond);

// Certificates of several loads (each its own database), printed in turns by one form, the database
// component handed from one session to the next as a host would. Each round prints every load once, in
// turn, so that what the machine does meanwhile falls on every side alike.
using Impressora = void (*)(TF_CertificadoInspecao&);

struct Cargas {
  explicit Cargas(const std::vector<std::pair<int, int>>& cargas,
                  Impressora imprime = ImprimeCertificadoSanitarioQuelmar)
      : Imprimir(imprime) {
    for (auto [itens, antigos] : cargas) {
      sessoes.push_back(std::make_unique<Session>());
      erp::CreateSchema(*sessoes.back());
      SemeiaCarga(*sessoes.back(), itens, antigos);
    }
    banco.SetDatabaseName("Data_Base");
    banco.SetHandle(sessoes.front().get());
    form.reset(Create<TF_CertificadoInspecao>(nullptr));
    form->Memo1->SetText("PRODUTOS RESFRIADOS MANTIDOS ENTRE 0 E 4 GRAUS.");
  }
  double Imprime(std::size_t carga) {
    banco.SetHandle(sessoes[carga].get());
    const auto inicio = std::chrono::steady_clock::now();
    form->PreparaImpressao(1, 3, {6001}, 42, *form->RDprint1);
    Imprimir(*form);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
  }
  // Per load, the time of each round in milliseconds.
  std::vector<std::vector<double>> Rodadas(int rodadas) {
    std::vector<std::vector<double>> tempos(sessoes.size());
    for (std::size_t c = 0; c < sessoes.size(); ++c) // a first print of each, not counted: prepared statements
      Imprime(c);
    for (int r = 0; r < rodadas; ++r)
      for (std::size_t c = 0; c < sessoes.size(); ++c)
        tempos[c].push_back(Imprime(c));
    return tempos;
  }

  Impressora Imprimir;
  std::vector<std::unique_ptr<Session>> sessoes;
  TDatabase banco{nullptr};
  Owned<TF_CertificadoInspecao> form;
};

// The test suite's quick run: every path, small loads.
bool Fumaca() {
  return std::getenv("KELDA_BENCH_SMOKE") != nullptr;
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Each side's median and spread (lowest and highest round), and the ratio of two sides per round.
void Relata(benchmark::State& state, const std::vector<std::vector<double>>& tempos,
            const std::vector<std::string>& nomes, std::size_t num, std::size_t den) {
  for (std::size_t c = 0; c < tempos.size(); ++c) {
    state.counters[nomes[c] + "_ms"] = Mediana(tempos[c]);
    state.counters[nomes[c] + "_min"] = *std::min_element(tempos[c].begin(), tempos[c].end());
    state.counters[nomes[c] + "_max"] = *std::max_element(tempos[c].begin(), tempos[c].end());
  }
  std::vector<double> razoes;
  for (std::size_t r = 0; r < tempos[num].size(); ++r)
    razoes.push_back(tempos[num][r] / tempos[den][r]);
  state.counters["ratio"] = Mediana(razoes);
  state.counters["ratio_min"] = *std::min_element(razoes.begin(), razoes.end());
  state.counters["ratio_max"] = *std::max_element(razoes.begin(), razoes.end());
}

// Growth with the items: 200, 2 000 and 4 000 report rows. Bounds: 2 000 items at most 11 times 200 ("ratio"),
// 4 000 at most 2.2 times 2 000 ("ratio_4000").
void Crescimento(benchmark::State& state, Impressora imprime) {
  const int f = Fumaca() ? 20 : 1;
  Cargas cargas({{200 / f, 0}, {2000 / f, 0}, {4000 / f, 0}}, imprime);
  for (auto _ : state) {
    const auto tempos = cargas.Rodadas(Fumaca() ? 1 : 7);
    Relata(state, tempos, {"items200", "items2000", "items4000"}, 1, 0);
    std::vector<double> razoes;
    for (std::size_t r = 0; r < tempos[2].size(); ++r)
      razoes.push_back(tempos[2][r] / tempos[1][r]);
    state.counters["ratio_4000"] = Mediana(razoes);
    state.counters["ratio_4000_min"] = *std::min_element(razoes.begin(), razoes.end());
    state.counters["ratio_4000_max"] = *std::max_element(razoes.begin(), razoes.end());
  }
}
void QuelmarCertificateGrowth(benchmark::State& state) {
  Crescimento(state, ImprimeCertificadoSanitarioQuelmar);
}
void ZembratoCertificateGrowth(benchmark::State& state) {
  Crescimento(state, ImprimeCertificadoSanitarioZembrato);
}
void QuelmarTransitGuideGrowth(benchmark::State& state) {
  Crescimento(state, ImprimeGuiaTransitoQuelmar);
}
BENCHMARK(QuelmarCertificateGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ZembratoCertificateGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(QuelmarTransitGuideGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// 200 items with a million older batches on record beside none. Bound: at most twice ("ratio").
void QuelmarCertificateHistory(benchmark::State& state) {
  Cargas cargas({{200, 0}, {200, Fumaca() ? 1000 : 1000000}});
  for (auto _ : state)
    Relata(state, cargas.Rodadas(Fumaca() ? 1 : 11), {"none", "history"}, 1, 0);
}
BENCHMARK(QuelmarCertificateHistory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
