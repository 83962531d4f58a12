// The shared printing work on the demo load: a guide data block (configuration read, S.I.F. list reopened)
// and the key-list batch marking, each as one layout runs them per page or per print. And the Quelmar
// certificate of a load of 200 report rows, beside the same queries run without printing (the host's
// report query, the product check, the marking of every row): printing should cost at most three times
// the queries alone.

#include "erp/demo/demo.h"
#include "framework/U_RotinasBanco.h"
#include "platform/vcl/forms.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar.h"
#include "printing/certificates/U_MarcacaoLotes.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/certificates/U_VerificaProdutos.h"
#include "tests/fixtures/erp_database.h"

#include <benchmark/benchmark.h>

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
  for (auto _ : state) {
    ImprimeDadosGuia(*p.form);
    if (p.form->RDprint1->Page(p.form->RDprint1->PageCount()).Items.size() > 2000)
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

// Load 3 of the head office: one order of 200 products, each invoiced and fed by one batch of its S.I.F.
struct Carga200 {
  Carga200() {
    erp::SeedDemo(erp.session);
    erp.session.SetTraceEnabled(false);
    const char* gerador = "WITH N AS (SELECT 1 I FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 200) ";
    erp.Run("INSERT INTO KELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, NUMERO_LACRE) "
            "VALUES (3, 1, 'IKS4B21', '0046000')");
    erp.Run("INSERT INTO KELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
            "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) VALUES (6001, 1, 36001, 101, 3, 1)");
    erp.Run("INSERT INTO KELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, "
            "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, DATA_EMISSAO, SITUACAO) "
            "VALUES (8001, 1, 130001, 101, 6001, 3, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 'I')");
    erp.Run(std::string("INSERT INTO KELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_CERTIFICADO, "
                        "ESPECIE_VOLUME, COMESTIVEL) ") +
            gerador + "SELECT 1000 + I, TO_CHAR(9000 + I), 'PRODUTO ' || I, 'CAIXAS', 1 FROM N");
    erp.Run(std::string("INSERT INTO KELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                        "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) ") +
            gerador + "SELECT 60000 + I, 6001, 1000 + I, I, 12.5 * I FROM N");
    erp.Run(std::string("INSERT INTO KELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) ") +
            gerador + "SELECT 6000 + I, 60000 + I FROM N");
    erp.Run(std::string("INSERT INTO KELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) ") +
            gerador + "SELECT 16000 + I, 6000 + I, '1234' FROM N");
    erp.Run(std::string("INSERT INTO KELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                        "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) ") +
            gerador + "SELECT 80000 + I, 8001, 1000 + I, I, 12.5 * I FROM N");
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

} // namespace

BENCHMARK_MAIN();
