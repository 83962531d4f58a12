#include "tools/kelda-host/certificate_command.h"
#include "tools/kelda-host/usage_errors.h"

#include "tools/kelda-host/host_form.h"
#include "tools/kelda-host/plugin.h"
#include "tools/kelda-host/same_file.h"

#include "platform/classes/owned.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/sys/drawing_fonts.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/system.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_RotinasInspecao.h"
#include "printing/certificates/U_VerificaProdutos.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>

namespace kelda::host_tool {

namespace {

constexpr const char* kSemProdutos = "Não há produtos para imprimir!";

struct Bloco {
  const char* Nome;
  void (*Imprime)(TF_CertificadoInspecao&);
};

constexpr Bloco kBlocos[] = {
    {"ImprimeDadosGuia", ImprimeDadosGuia},
    {"ImprimeDadosGuiaRenvolt", ImprimeDadosGuiaRenvolt},
    {"ImprimeDadosGuiaCompacto", ImprimeDadosGuiaCompacto},
    {"ImprimeDadosGuiaLacre", ImprimeDadosGuiaLacre},
    {"ImprimeDadosCertificado", ImprimeDadosCertificado},
};

// The host's part: its form prepared for the orders, the blocks printed, the report ended and written.
void ImprimeCertificado(const std::vector<int>& orders, const std::filesystem::path& out_folder, std::ostream& out,
                        std::ostream& err) {
  const Carga carga = CargaDosPedidos(orders);
  Owned<TF_CertificadoInspecao> form(Create<TF_CertificadoInspecao>(nullptr));
  TRDprint& relatorio = *form->RDprint1;
  relatorio.OnError = [&](TObject*, int, const std::string& mensagem) {
    err << "kelda-host: page " << relatorio.PageCount() << ": " << mensagem << '\n';
  };
  // The host sizes the report for every position the blocks print at (the seal block's year stands at
  // column 143, past the form's stored 136), with page pictures that hold the whole page.
  relatorio.TamanhoQteLinhas = std::max(relatorio.TamanhoQteLinhas, kLayoutLines);
  relatorio.TamanhoQteColunas = std::max(relatorio.TamanhoQteColunas, kLayoutColumns);
  relatorio.AmpliaPagina = true;
  // No document number is issued: the blocks do not print it and no batch is marked.
  form->PreparaImpressao(carga.Empresa, carga.Romaneio, orders, 0, relatorio);

  {
    // The person at the host acknowledges the product check's message.
    TInteractionScript pessoa;
    pessoa.Answer(mrOk, kSemProdutos);
    VerificaProdutosClausulaIn();
  }
  if (form->Q_Relatorio->IsEmpty()) // invoices in no printable state
    Abort();
  // The consignee and destination stay as the host prepared them: comparing rows (VerificaDiversos) is the
  // layouts' part, as they walk the report.
  TotaisDaImpressao(*form);

  for (std::size_t i = 0; i < std::size(kBlocos); ++i) {
    if (i > 0)
      relatorio.NewPage();
    kBlocos[i].Imprime(*form);
  }
  relatorio.Close();

  // Neither file is written when the PDF could not show the pages in their faces.
  RequireDrawingFaces();
  CreateOutputFolder((out_folder / "certificate.txt").string());
  const std::filesystem::path text = out_folder / "certificate.txt";
  const std::filesystem::path pdf = out_folder / "certificate.pdf";
  GravaTexto(text, relatorio.ReportText());
  relatorio.SaveToPDF(pdf.string());

  out << text.string() << "\n"
      << pdf.string() << ": " << relatorio.PageCount() << " pages, company " << carga.Empresa << ", load "
      << carga.Romaneio << ", " << form->Q_Relatorio->RecordCount() << " report rows\n";
  for (std::size_t i = 0; i < std::size(kBlocos); ++i)
    out << "page " << i + 1 << ": " << kBlocos[i].Nome << '\n';
}

} // namespace

bool ParseOrders(const std::string& text, std::vector<int>& orders) {
  orders.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    int order = 0;
    const auto [stop, ec] = std::from_chars(text.data() + start, text.data() + end, order);
    if (ec != std::errc() || stop != text.data() + end || order <= 0)
      return false;
    orders.push_back(order);
    if (comma == std::string::npos)
      return true;
    start = comma + 1;
  }
}

int RunCertificate(const std::string& folder, const std::vector<int>& orders, const std::string& out_folder,
                   std::ostream& out, std::ostream& err) {
  return RunWithLibrary(folder, err, nullptr, [&] {
    try {
      ImprimeCertificado(orders, out_folder, out, err);
      return 0;
    } catch (const EAbort&) {
      // The silent abort after the product check: what the user was told is the reason.
      err << kSemProdutos << '\n';
    } catch (const UnexpectedInteraction& e) {
      err << "kelda-host: " << e.what() << '\n';
    }
    return 1;
  });
}

int CertificateMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string folder;
  std::string out_folder = "out";
  std::vector<int> orders;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--db" || arg == "--orders" || arg == "--out") && i + 1 >= argc) {
      err << OpcaoSemValor(arg);
      return 2;
    }
    if (arg == "--db") {
      folder = argv[++i];
    } else if (arg == "--out") {
      out_folder = argv[++i];
    } else if (arg == "--orders") {
      const std::string value = argv[++i];
      if (!ParseOrders(value, orders)) {
        err << "kelda-host: a opção --orders recebe números de pedido separados por vírgulas, não '" << value << "'\n";
        return 2;
      }
    } else {
      err << NaoAceita("certificate", arg);
      return 2;
    }
  }
  if (folder.empty() || orders.empty()) {
    err << FaltaOpcao("certificate", "--db DIR e --orders N[,N...]");
    return 2;
  }
  RefuseOutputOverDatabase(out_folder, "--out", folder);
  return RunCertificate(folder, orders, out_folder, out, err);
}

} // namespace kelda::host_tool
