/*
 * Tests the report preview form against a report over a ten-row dataset. The fixture builds a
 * dataset with one integer field N holding 1 to 10, a report with one detail band printing N, and
 * the form, all given dono as owner. Mostra registers a one-time handler for the form's next modal
 * showing, runs the test's action inside it, and sends Escape so that Execute returns. Most tests
 * are scripted this way, which covers keyboard paging, page buttons, zoom choices and printing;
 * one test checks the form's design-time properties without showing it.
 */
#include "framework/U_Preview.h"

#include "framework/U_NumEdit.h"
#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/sys/printers.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace kelda;

namespace {

class Preview : public ::testing::Test {
protected:
  // With a detail band 300 high and ten rows, the tests expect the laid-out report to have 4
  // pages.
  Preview() {
    dados = new TClientDataSet(&dono);
    dados->FieldDefs().Add("N", ftInteger);
    // CreateDataSet has to follow the field definitions and come before the first Append.
    dados->CreateDataSet();
    for (int i = 1; i <= 10; ++i) {
      dados->Append();
      dados->FieldByName("N")->SetAsInteger(i);
      dados->Post();
    }
    relatorio = new TReport(&dono);
    relatorio->DataSet = dados;
    TReportBand* detalhe = relatorio->CreateBand(TBandType::Detail, "Detalhe", 300);
    auto* texto = new TRDBText(detalhe);
    texto->DataSet = dados;
    texto->DataField = "N";
    F_Preview = Create<TF_Preview>(&dono);
  }
  // F_Preview is not a fixture member, and the form it points to was created with dono as owner,
  // so the pointer is cleared here.
  ~Preview() override { F_Preview = nullptr; }

  // Runs the preview with the action as what the person does while it shows.
  void Mostra(std::function<void(TF_Preview& f, TReportViewer& v)> acao) {
    // The handler has to be registered before Execute, because Execute does not return while the
    // form is modal.
    script.OnModalOnce("TF_Preview", [acao](TCustomForm& form) {
      auto& f = static_cast<TF_Preview&>(form);
      acao(f, *f.ppViewer1);
      // Escape triggers the Sair1 shortcut checked in the design test and closes the form; without
      // it Execute would not return.
      input::Key(&f, VK_ESCAPE);
    });
    F_Preview->Execute(relatorio);
  }

  TInteractionScript script;
  TComponent dono{nullptr};
  TClientDataSet* dados;
  TReport* relatorio;
};

// Page generation happens when NumEdit1 first receives focus. After the pages are cleared, moving
// the focus away and back must not generate them again, which is why Prepared is expected to be
// false.
TEST_F(Preview, GeneratesOnceWhenThePageBoxFirstTakesTheFocus) {
  int paginas = 0;
  Mostra([&](TF_Preview& f, TReportViewer& v) {
    EXPECT_TRUE(f.Executed);
    EXPECT_EQ(f.ActiveControl(), f.NumEdit1);
    paginas = v.PageCount();
    EXPECT_EQ(v.AbsolutePageNo(), 1);
    EXPECT_EQ(f.NumEdit1->Value(), 1);
    EXPECT_EQ(f.L_Status->Caption(), "Página 1 de " + std::to_string(paginas));
    EXPECT_EQ(f.AdrockComboBox1->Text(), "Largura da Página");
    EXPECT_EQ(v.ZoomSetting(), TZoomSetting::zsPageWidth);
    relatorio->ClearPages(); // a second generation would lay the report out again
    input::Focus(f.AdrockComboBox1);
    input::Focus(f.NumEdit1);
    EXPECT_FALSE(relatorio->Prepared());
  });
  EXPECT_EQ(paginas, 4);
  EXPECT_EQ(F_Preview->Caption(), "Visualização");
}

TEST_F(Preview, PageUpAndPageDownAtThePageEdges) {
  Mostra([&](TF_Preview& f, TReportViewer& v) {
    // The page must be taller than ten scroll steps, because one PageDown moves 10 * ScrollStep
    // and must not reach the bottom.
    ASSERT_GT(v.MaxVert(), 10 * v.ScrollStep);
    input::Key(&f, VK_PRIOR); // top of the first page: nothing above
    EXPECT_EQ(v.AbsolutePageNo(), 1);
    EXPECT_TRUE(v.AtTop());

    input::Key(&f, VK_NEXT);
    EXPECT_EQ(v.AbsolutePageNo(), 1);
    EXPECT_EQ(v.VertPosition(), 10 * v.ScrollStep);
    input::Key(&f, VK_END);
    EXPECT_TRUE(v.AtBottom());
    input::Key(&f, VK_NEXT); // bottom of page 1: top of page 2
    EXPECT_EQ(v.AbsolutePageNo(), 2);
    EXPECT_TRUE(v.AtTop());
    EXPECT_EQ(f.NumEdit1->Value(), 2);
    input::Key(&f, VK_PRIOR); // top of page 2: bottom of page 1
    EXPECT_EQ(v.AbsolutePageNo(), 1);
    EXPECT_TRUE(v.AtBottom());
    input::Key(&f, VK_PRIOR);
    // From the bottom of page 1, PageUp moves back ten steps within the same page.
    EXPECT_EQ(v.VertPosition(), v.MaxVert() - 10 * v.ScrollStep);

    // Ctrl+End jumps to the last page and Ctrl+Home to the first; End and Home without Ctrl stay
    // on the current page.
    input::Key(&f, VK_END, ssCtrl);
    EXPECT_EQ(v.AbsolutePageNo(), 4);
    input::Key(&f, VK_END);
    input::Key(&f, VK_NEXT); // bottom of the last page: nothing below
    EXPECT_EQ(v.AbsolutePageNo(), 4);
    EXPECT_TRUE(v.AtBottom());
    input::Key(&f, VK_HOME);
    EXPECT_TRUE(v.AtTop());
    input::Key(&f, VK_HOME, ssCtrl);
    EXPECT_EQ(v.AbsolutePageNo(), 1);
    input::Key(&f, VK_DOWN);
    EXPECT_EQ(v.VertPosition(), v.ScrollStep);
    input::Key(&f, VK_UP);
    EXPECT_EQ(v.VertPosition(), 0);
  });
}

TEST_F(Preview, TypedPageButtonsAndMenus) {
  Mostra([&](TF_Preview& f, TReportViewer& v) {
    // The Enter at the end commits the typed page number.
    input::Type(f.NumEdit1, "3\r");
    EXPECT_EQ(v.AbsolutePageNo(), 3);
    input::Click(f.B_Primeira);
    EXPECT_EQ(v.AbsolutePageNo(), 1);
    input::Click(f.B_Proxima);
    EXPECT_EQ(v.AbsolutePageNo(), 2);
    input::Click(f.B_Ultima);
    EXPECT_EQ(v.AbsolutePageNo(), 4);
    input::Click(f.B_Anterior);
    EXPECT_EQ(v.AbsolutePageNo(), 3);
    EXPECT_EQ(f.L_Status->Caption(), "Página 3 de 4");
    // The Ctrl+Z and Ctrl+G menu shortcuts move the focus to the zoom box and the page box.
    input::Key(&f, 'Z', ssCtrl);
    EXPECT_EQ(f.ActiveControl(), f.AdrockComboBox1);
    input::Key(&f, 'G', ssCtrl);
    EXPECT_EQ(f.ActiveControl(), f.NumEdit1);
  });
}

TEST_F(Preview, ZoomChoices) {
  Mostra([&](TF_Preview& f, TReportViewer& v) {
    // After any zoom choice, the focus goes back to the page box.
    input::Choose(f.AdrockComboBox1, "Tamanho Normal");
    const double normal = v.ZoomPercentage();
    EXPECT_EQ(f.ActiveControl(), f.NumEdit1);
    input::Choose(f.AdrockComboBox1, "100%");
    EXPECT_EQ(v.ZoomPercentage(), normal);
    EXPECT_EQ(normal, 100);
    input::Choose(f.AdrockComboBox1, "25%");
    EXPECT_EQ(v.ZoomPercentage(), 25);
    input::Choose(f.AdrockComboBox1, "Página Inteira");
    EXPECT_EQ(v.ZoomSetting(), TZoomSetting::zsWholePage);
    EXPECT_EQ(f.ActiveControl(), f.NumEdit1);
  });
}

TEST(PreviewDesign, HintsZoomItemsAndMenus) {
  // This test is not on the fixture, so the form is created without an owner and without a report.
  auto f = CreateOwned<TF_Preview>(nullptr);
  EXPECT_EQ(f->WindowState(), wsMaximized);
  EXPECT_EQ(f->ppViewer1->DeadSpace, 30);
  EXPECT_EQ(f->ppViewer1->ZoomSetting(), TZoomSetting::zsPageWidth);
  EXPECT_EQ(f->B_Sair->Hint(), "Fechar a janela");
  EXPECT_EQ(f->B_Imprime->Hint(), "Imprimir o relatório");
  EXPECT_EQ(f->B_Primeira->Hint(), "Primeira página");
  EXPECT_EQ(f->B_Anterior->Hint(), "Página anterior");
  EXPECT_EQ(f->B_Proxima->Hint(), "Próxima página");
  EXPECT_EQ(f->B_Ultima->Hint(), "Última página");
  EXPECT_EQ(f->NumEdit1->Hint(), "Ir para a página ...");
  EXPECT_EQ(f->NumEdit1->Decimals(), 0);
  EXPECT_EQ(f->NumEdit1->Alignment(), taCenter);
  EXPECT_EQ(f->NumEdit1->PaintText(), "1");
  EXPECT_EQ(f->AdrockComboBox1->Items().Lines(),
            (std::vector<std::string>{"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%",
                                      "75%", "100%", "150%"}));
  EXPECT_EQ(f->Imprime1->ShortCut(), TextToShortCut("Ctrl+P"));
  EXPECT_EQ(f->IrParaPagina1->Caption(), "Ir para página ...");
  EXPECT_EQ(f->IrParaPagina1->ShortCut(), TextToShortCut("Ctrl+G"));
  EXPECT_EQ(f->Zoom1->ShortCut(), TextToShortCut("Ctrl+Z"));
  EXPECT_EQ(f->Sair1->ShortCut(), TextToShortCut("Esc"));
}

TEST_F(Preview, PrintSendsTheReportToItsPrinter) {
  // The process id in the folder name keeps concurrent runs apart; the test expects each job sent
  // to the Expedicao printer to land as one file in that subfolder.
  const auto spool = std::filesystem::temp_directory_path() / ("kelda_preview_spool_" + std::to_string(::getpid()));
  std::filesystem::create_directories(spool / "Expedicao");
  ::setenv("KELDA_PRINT_SPOOL", spool.string().c_str(), 1);
  // Refresh is called after setting the variable so the printer list reflects the spool folder.
  Printer().Refresh();
  relatorio->PrinterName = "Expedicao";
  Mostra([&](TF_Preview& f, TReportViewer&) {
    // Ctrl+P and the print button each print once, giving the two files counted below.
    input::Key(&f, 'P', ssCtrl);
    input::Click(f.B_Imprime);
  });
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(spool / "Expedicao"), std::filesystem::directory_iterator()),
      2);
  ::unsetenv("KELDA_PRINT_SPOOL");
  // Refreshing again after the variable is removed restores the usual printer list.
  Printer().Refresh();
  std::filesystem::remove_all(spool);
}

} // namespace
