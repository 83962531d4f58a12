// A host built from the installed tree alone (no C++ standard set here: the package carries it). It stands
// where the ERP stands: its database is the ERP stand-in's with the demo plant, its session works in the
// plant's first company, it drives modal forms through the platform's interaction driver, and it builds the
// certificate form a printing export takes.
//
//   print_host DATABASE_FOLDER PDF
//
// It opens the receiving-order list modeless and modal, prints Quelmar's certificate of load 1 to the PDF and
// writes what it saw, a line each; the test compares them.

#include "kelda.h"

#include "erp/demo/demo.h"
#include "erp/routines/routines.h"
#include "erp/schema/schema.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "printing/U_CertificadoInspecao.h"

#include <dlfcn.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <locale>
#include <stdexcept>
#include <string>

namespace {

using namespace kelda;

// The orders a receiving-order list shows, and whether it shows the order given.
std::string Listed(TComponent& list, int order) {
  auto* orders = dynamic_cast<TQuery*>(list.FindComponent("MainTable"));
  if (orders == nullptr)
    return "no MainTable";
  const bool shown = orders->Locate("ID_RECEPCAO_PRODUTO", Variant(order));
  return std::to_string(orders->RecordCount()) + " orders, " + std::to_string(order) +
         (shown ? " listed" : " not listed");
}

TComponent* ModelessList() {
  for (int i = Application->ComponentCount() - 1; i >= 0; --i)
    if (std::string(Application->Components(i)->ClassName()) == "TF_OrdemRecebimento")
      return Application->Components(i);
  return nullptr;
}

int Run(const std::string& folder, const std::string& pdf) {
  std::printf("erp files: %s\n", erp::ErpFolder().c_str());
  Session session(folder);
  erp::CreateSchema(session);
  erp::SeedDemo(session);
  // What the ERP leaves for the plug-in: its company, and the language among the connection parameters.
  session.SetCurrentCompany(session.QueryValue("SELECT MIN(CODIGO_EMPRESA) FROM KELDA_FIS.EMPRESA"));
  session.Execute("INSERT INTO KELDA.KELDA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*LANGUAGE', 1, '1')");

  void* plugin = dlopen(KELDA_PLUGIN, RTLD_NOW | RTLD_LOCAL);
  if (plugin == nullptr) {
    std::fprintf(stderr, "print_host: %s\n", dlerror());
    return 1;
  }
  auto dbSync = reinterpret_cast<KeldaDBSyncProc>(dlsym(plugin, "DBSync"));
  auto libExit = reinterpret_cast<KeldaLibExitProc>(dlsym(plugin, "LibExit"));
  auto list = reinterpret_cast<KeldaExFOrdemRecebimentoProc>(dlsym(plugin, "Ex_F_OrdemRecebimento"));
  auto print = reinterpret_cast<KeldaPrintingExportProc>(dlsym(plugin, "ex_impressao_certificado_sanitario_quelmar"));
  int code = 0;
  try {
    dbSync(nullptr, &session, nullptr);

    list(nullptr, false);
    TComponent* modeless = ModelessList();
    std::printf("modeless: %s\n", modeless == nullptr ? "no list" : Listed(*modeless, 501).c_str());

    {
      // A modal form is shown through the interaction driver: the person at the screen, here a script.
      TInteractionScript person;
      std::string seen = "no list";
      person.OnModal("TF_OrdemRecebimento", [&](TCustomForm& form) {
        seen = Listed(form, 521);
        form.Close();
      });
      list(nullptr, true);
      std::printf("modal: %s\n", seen.c_str());
    }

    // The certificate form as the host prepares it: the orders of load 1 of the company, the report sized for
    // every position the layouts print at, the next document number.
    Owned<TF_CertificadoInspecao> form(Create<TF_CertificadoInspecao>(nullptr));
    for (TRDprint* report : {form->RDprint1, form->RDprint2}) {
      report->TamanhoQteLinhas = 51;
      report->TamanhoQteColunas = 156;
      report->AmpliaPagina = true;
    }
    form->AdrockRadioGroup1->SetItemIndex(1);
    const int empresa =
        session.QueryValue("SELECT CODIGO_EMPRESA FROM KELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001").AsInteger();
    const int romaneio =
        session.QueryValue("SELECT SEQUENCIAL_ROMANEIO FROM KELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001")
            .AsInteger();
    form->PreparaImpressao(empresa, romaneio, {5001, 5002, 5003}, 77, *form->RDprint1);
    const std::string first = form->Q_Relatorio->FieldByName("DESCRICAO")->AsString();
    form->RDprint2->Open();
    TF_CertificadoInspecao* variable = form.get();
    print(&variable);
    form->RDprint1->Close();
    form->RDprint2->Close();
    form->RDprint1->SaveToPDF(pdf);
    std::printf("pages: %d\n", form->RDprint1->PageCount());
    // The first item line of an edible certificate: line 16, the description at column 8.
    const std::vector<std::string> lines = form->RDprint1->PageLines(1);
    const std::string line16 = lines.size() >= 16 ? lines[15] : std::string();
    std::printf("line 16: %s\n", line16.compare(0, 7 + first.size(), std::string(7, ' ') + first) == 0
                                     ? "the first product at column 8"
                                     : line16.c_str());
    std::printf("batches marked: %s\n",
                session
                    .QueryValue("SELECT COUNT(*) FROM KELDA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'C' AND "
                                "NUMERO_DOCUMENTO = 77")
                    .AsString()
                    .c_str());
  } catch (const Exception& e) {
    std::fprintf(stderr, "print_host: %s\n", e.Message.c_str());
    code = 1;
  }
  libExit();
  dlclose(plugin);
  return code;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: print_host DATABASE_FOLDER PDF\n");
    return 2;
  }
  // As a host does at start: the user's language from the environment (under pt_BR a decimal comma).
  std::setlocale(LC_ALL, "");
  try {
    std::locale::global(std::locale(""));
  } catch (const std::runtime_error&) {
  }
  try {
    return Run(argv[1], argv[2]);
  } catch (const kelda::Exception& e) {
    std::fprintf(stderr, "print_host: %s\n", e.Message.c_str());
    return 1;
  }
}
