// The shared printing work on the demo load: a guide data block (configuration read, S.I.F. list reopened)
// and the key-list batch marking, each as one layout runs them per page or per print.

#include "erp/demo/demo.h"
#include "framework/U_RotinasBanco.h"
#include "platform/vcl/forms.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_MarcacaoLotes.h"
#include "printing/certificates/U_RotinasInspecao.h"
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

} // namespace

BENCHMARK_MAIN();
