// The "Layout" button of the receiving order's consistency tab: the report of the supplier's file layout.
#include "detalhe_fixture.h"
#include "linhas.h"

#include "framework/U_Preview.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/input.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcao.h"

#include <gmock/gmock.h>

namespace kelda::testing_receiving {
namespace {

// Serra Alta's open order 501 and Boa Vista's 502, neither naming a layout of its own.
class LayoutFornecedor : public DetalheAberto {
public:
  // Both orders are seeded with layout 0, so the button has to use the supplier's layout. Order
  // 502 belongs to supplier 203, with series "2" and way "B".
  LayoutFornecedor() : DetalheAberto(Semente::Base) {
    Insere(session, LinhaOrdem{.id = 501, .entidade = 201, .nota = 45871, .layout = 0});
    Insere(session, LinhaOrdem{.id = 502, .entidade = 203, .nota = 9120, .serie = "2", .layout = 0, .forma = "B"});
  }
  void ClicaLayout(TF_OrdemRecebimentoDetalhe& d) {
    // Unlike the import helper, the result of selecting the tab is not checked here.
    input::SelectTab(d.PageControl1, d.TbSConsistenciaLeitura);
    input::Click(d.btn_layoutExp);
  }
};

TEST_F(LayoutFornecedor, ASupplierWithoutALayoutIsRefused) {
  // Supplier 203 loses its layout, so the click should give one error dialog and open no preview.
  Run("UPDATE KELDA_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = NULL WHERE CODIGO_FORNECEDOR = 203");
  TF_OrdemRecebimentoDetalhe& d = Abre(502);
  script.Answer(mrOk, "É Necessário configurar um layout de arquivo no cadastro do fornecedor!");
  ClicaLayout(d);
  ASSERT_EQ(script.Dialogs().size(), 1U);
  EXPECT_EQ(script.Dialogs()[0].Type, mtError);
  EXPECT_TRUE(script.ModalForms().empty()) << "no preview";
}

TEST_F(LayoutFornecedor, PreviewsTheReportOfTheSuppliersLayout) {
  // Supplier 201 is given layout 7, whose report the preview should show.
  Run("UPDATE KELDA_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = 7 WHERE CODIGO_FORNECEDOR = 201");
  TF_OrdemRecebimentoDetalhe& d = Abre(501);
  std::vector<std::string> textos;
  script.OnModalOnce("TF_Preview", [&](TCustomForm& f) {
    EXPECT_EQ(f.Owner(), &d) << "owned by the detail form";
    auto& preview = static_cast<TF_Preview&>(f);
    preview.ppViewer1->Generate();
    // The texts are read while the preview is open, because the layout form and the preview are
    // both released after the click.
    textos = F_LayoutArquivoExpedicaoRecepcao->RelLayoutEtiqExpedRecp->Page(1).Texts();
    preview.Close();
  });
  ClicaLayout(d);
  EXPECT_THAT(textos, ::testing::IsSupersetOf({"Serra Alta - Texto Fixo", "Texto Fixo", "Brancos", "XX"}));
  EXPECT_EQ(F_LayoutArquivoExpedicaoRecepcao, nullptr) << "the layout form is disposed of";
  EXPECT_EQ(F_Preview, nullptr);
}

} // namespace

} // namespace kelda::testing_receiving
