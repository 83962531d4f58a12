// The import screen's "&Layout": the report of the layout the receiving order handed in.
#include "importacao_fixture.h"

#include "framework/U_Preview.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcao.h"

#include <gmock/gmock.h>

namespace kelda::testing_receiving {
namespace {

TEST_F(ImportacaoNaBase, TheLayoutButtonPreviewsTheOrdersLayout) {
  Dados(202, 5);
  NaTela(0, [&](TF_OrdemRecebimentoImportarProdutoDetalhe& tela) {
    input::Click(tela.B_Layout);
    EXPECT_EQ(F_LayoutArquivoExpedicaoRecepcao, nullptr) << "the layout form is disposed of";
    EXPECT_EQ(F_Preview, nullptr);
  });
  EXPECT_EQ(Previews(), 1);
}

} // namespace

} // namespace kelda::testing_receiving
