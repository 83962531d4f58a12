// Any bytes as a whole supplier file, imported as the clerk imports it: the import screen opened on a new import
// of the demo plant's supplier 201, the file typed in and added, every question answered Yes. Each of the
// supplier formats reads it (the first byte chooses the layout: the ERP's, CSV, 218 and 251 positions, and the
// layouts of the users' own, delimited by ";" or ",", at fixed positions or JSON), through the structure,
// content and write passes: the boxes are stored or the file is refused with its inconsistencies or the
// screen's own message, never a crash or an exception escaping the screen. What an input stored is removed
// before the next, so each one meets the demo plant as seeded.
#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "host/U_Biblioteca.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/import/U_OrdemRecebimentoImportarProduto.h"
#include "receiving/import/U_OrdemRecebimentoImportarProdutoDetalhe.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace kelda;

struct Format {
  int Layout;
  const char* File; // the extension the format takes
};

constexpr Format kFormats[] = {{1, "ERP.TXT"},  {2, "CSV.CSV"},       {3, "P218.TXT"},
                               {4, "P251.TXT"}, {5, "PONTOVIRG.TXT"}, {6, "VIRGULA.TXT"},
                               {7, "FIXO.TXT"}, {8, "JSON.JSON"},     {11, "BOAVISTA.TXT"}};

// The demo plant in memory, the library started and connected to it once for the whole run.
struct Plant {
  Session session;
  fs::path folder = fs::temp_directory_path() / ("kelda-fuzz-supplier-files-" + std::to_string(::getpid()));
  Plant() {
    erp::CreateSchema(session);
    erp::SeedDemo(session);
    session.SetCurrentCompany(Variant(1));
    InicializaBiblioteca();
    DBSync(nullptr, &session, nullptr);
    fs::create_directories(folder);
  }
};

Plant& ThePlant() {
  static Plant* plant = new Plant; // lives to the end of the process, as the host's session does
  return *plant;
}

void Import(const Format& format, const std::string& file) {
  Plant& plant = ThePlant();
  plant.session.Execute("UPDATE KELDA_MAT.FORNECEDOR SET ID_LAYOUT_ARQUIVO_EXP_REC = " + std::to_string(format.Layout) +
                        " WHERE CODIGO_FORNECEDOR = 201");
  TInteractionOperator clerk;
  auto* list = Create<TF_OrdemRecebimentoImportarProduto>(Application);
  try {
    list->DadosImportacao = {.empresa = 1,
                             .fornecedor = 201,
                             .id_layout_arquivo_exp_rec = static_cast<double>(format.Layout),
                             .documento = 45871,
                             .serie = 1,
                             .origem = "R",
                             .id_entidade = 201};
    TF_OrdemRecebimentoImportarProdutoDetalhe& screen = *F_OrdemRecebimentoImportarProdutoDetalhe;
    screen.DadosArquivoHeader = {1, 201, static_cast<double>(format.Layout), 0, 45871, 1};
    clerk.OnModal("TF_OrdemRecebimentoImportarProdutoDetalhe", [&](TCustomForm&) {
      input::Retype(screen.edtArquivo, file);
      input::Click(screen.btnAdicionaArquivo);
      if (screen.Visible())
        input::Click(screen.B_Sair);
    });
    list->B_LocalizaClick(list);
    list->Novo1Click(list);
  } catch (const EAbort&) {
    // the silent abort of a refused file
  }
  FreeObject(list);
}

// Takes away what the input stored: the imports after the demo's five, their files and boxes.
void Forget() {
  Session& s = ThePlant().session;
  s.Execute("DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN (SELECT "
            "ID_IMPORTACAO_PRODUTO_ARQUIVO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO > 5)");
  s.Execute("DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO > 5");
  s.Execute("DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO > 5");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1)
    return 0;
  const Format& format = kFormats[data[0] % std::size(kFormats)];
  const fs::path file = ThePlant().folder / format.File;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  Import(format, file.string());
  Forget();
  fs::remove(file);
  return 0;
}
