#include "tools/kelda-host/listing_command.h"
#include "tools/kelda-host/usage_errors.h"

#include "tools/kelda-host/plugin.h"
#include "tools/kelda-host/same_file.h"
#include "tools/kelda-host/screen_press.h"

#include "framework/C_EntryGrid5.h"
#include "framework/U_Componentes.h"
#include "framework/U_Erro.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/report/report.h"
#include "platform/sys/system.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/input.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace kelda::host_tool {

namespace {

// The width in the listing's pixels of a value in a data line and of the title in the bold column header.
int WidthFor(const std::string& widest, const std::string& title) {
  TRFont title_font;
  title_font.Bold = true;
  const double width =
      std::max(report_detail::TextWidth(widest, TRFont{}), report_detail::TextWidth(title, title_font));
  return static_cast<int>(std::ceil(width));
}

// The products of the plant as a browse list of the library shows them.
class TF_ListaProdutos : public TF_EntryGrid5 {
public:
  explicit TF_ListaProdutos(TComponent* owner) : TF_EntryGrid5(owner) {
    SetName("F_ListaProdutos");
    SetCaption("Produtos");
    for (const char* line : {"SELECT * FROM (", "SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO,",
                             "       ESPECIE_VOLUME, EMBALAGEM, SIF", "  FROM KELDA_VEN.PRODUTO", ")",
                             "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY CODIGO_PRODUTO"})
      MainTable->SQL()->Add(line);
    DBGrid1 = NovoComponente<TDBGrid>(this, this, "DBGrid1");
    DBGrid1->SetDataSource(DS_MainTable);
    // A number or a code column is as wide as the widest value its table column holds (and its title), so the
    // listing prints every one whole; the texts keep their widths and end at them.
    struct {
      const char* field;
      const char* title;
      const char* widest;
      int width;
    } columns[] = {{"SEQUENCIAL_PRODUTO", "Seq.", "-9999999999", 0},        // NUMBER(10)
                   {"CODIGO_PRODUTO", "Código", "00000000000000000000", 0}, // VARCHAR2(20), the digits of a code
                   {"DESCRICAO_FATURAMENTO", "Descrição", nullptr, 260},
                   {"ESPECIE_VOLUME", "Espécie", nullptr, 80},
                   {"EMBALAGEM", "Embalagem", nullptr, 110},
                   {"SIF", "SIF", "-999999", 0}}; // NUMBER(6)
    for (const auto& column : columns)
      DBGrid1->AddColumn(column.field, column.title)
          ->SetWidth(column.widest != nullptr ? WidthFor(column.widest, column.title) : column.width);
    Grid = DBGrid1;
  }
  const char* ClassName() const override { return "TF_ListaProdutos"; }
  TDBGrid* DBGrid1;
};

} // namespace

int RunListing(const std::string& folder, const std::string& pdf, std::ostream& out, std::ostream& err) {
  return RunWithLibrary(folder, err, nullptr, [&] {
    // The person's part: the preview the list opens is written to the file.
    TInteractionScript script;
    int pages = 0;
    std::string write_error;
    script.OnPreview([&](const PreviewRequest& request) {
      // A file that cannot be written is the host's failure, not the list's: it must not reach the list's
      // error message.
      try {
        auto* report = static_cast<TReport*>(request.Report);
        CreateOutputFolder(pdf);
        report->SaveToPDF(pdf);
        pages = report->PageCount();
      } catch (const Exception& e) {
        write_error = e.Message;
      }
    });
    // What the library refused printing (a number its column cannot hold whole) is the error its form shows.
    std::string refusal;
    script.OnModal("TF_Erro", [&](TCustomForm& form) {
      refusal = UmaLinha(dynamic_cast<TF_Erro&>(form).Memo1->Lines().Text());
      form.Close();
    });
    auto list = CreateOwned<TF_ListaProdutos>(nullptr);
    list->Show();
    input::Click(list->B_Print);
    list->Close();
    if (refusal.empty() && !script.Dialogs().empty())
      refusal = UmaLinha(script.Dialogs().back().Text);
    if (!refusal.empty()) {
      err << "kelda-host: " << refusal << '\n';
      return 1;
    }
    if (!write_error.empty()) {
      err << write_error << '\n';
      return 1;
    }
    if (pages == 0) {
      err << "kelda-host: a lista não imprimiu nenhuma página\n";
      return 1;
    }
    out << pdf << ": " << list->MainTable->RecordCount() << " products, " << pages << " page(s)\n";
    return 0;
  });
}

int ListingMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string folder;
  std::string pdf = "out/listagem-produtos.pdf";
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--db" || arg == "--out") && i + 1 >= argc) {
      err << OpcaoSemValor(arg);
      return 2;
    }
    if (arg == "--db") {
      folder = argv[++i];
    } else if (arg == "--out") {
      pdf = argv[++i];
    } else {
      err << NaoAceita("listing", arg);
      return 2;
    }
  }
  if (folder.empty()) {
    err << FaltaOpcao("listing", "--db DIR");
    return 2;
  }
  RefuseOutputOverDatabase(pdf, "--out", folder);
  return RunListing(folder, pdf, out, err);
}

} // namespace kelda::host_tool
