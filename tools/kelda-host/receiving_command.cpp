#include "tools/kelda-host/receiving_command.h"

#include "tools/kelda-host/plugin.h"

#include "platform/engine/session.h"
#include "platform/grid/cxgrid.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dump.h"
#include "receiving/U_OrdemRecebimento.h"

#include <dlfcn.h>

#include <stdexcept>

namespace kelda::host_tool {

namespace {

using ExFOrdemRecebimentoProc = void (*)(void*, bool);

// The list as a person reads it: the form, then the rows of its grid.
void WriteList(const TF_OrdemRecebimento& form, std::ostream& out) {
  out << DumpForm(&form);
  const TcxGridDBBandedTableView& view = *form.View_OrdemRecebimento;
  for (int c = 0; c < view.ColumnCount(); ++c)
    out << (c ? "\t" : "")
        << view.Bands()[static_cast<std::size_t>(
                            static_cast<const TcxGridDBBandedColumn*>(view.Columns(c))->BandIndex())]
               .Caption
        << " / " << view.Columns(c)->Caption();
  out << '\n';
  for (int r = 0; r < view.RowCount(); ++r) {
    for (int c = 0; c < view.ColumnCount(); ++c)
      out << (c ? "\t" : "") << view.Columns(c)->DisplayText(r);
    out << '\n';
  }
}

} // namespace

int RunReceiving(const std::string& folder, bool modal, std::ostream& out, std::ostream& err) {
  auto prepare = [](Session& session) {
    // The ERP's user works in the plant's first company.
    session.SetCurrentCompany(session.QueryValue("SELECT MIN(CODIGO_EMPRESA) FROM KELDA_FIS.EMPRESA"));
  };
  return RunWithLibrary(folder, err, prepare, [&] {
    // The same copy of the library the program links: dlopen finds it loaded.
    void* library = dlopen("libkelda.so", RTLD_NOW | RTLD_NOLOAD);
    auto export_ = library != nullptr
                       ? reinterpret_cast<ExFOrdemRecebimentoProc>(dlsym(library, "Ex_F_OrdemRecebimento"))
                       : nullptr;
    if (library != nullptr)
      dlclose(library);
    if (export_ == nullptr) {
      err << "kelda-host: libkelda.so does not export Ex_F_OrdemRecebimento\n";
      return 1;
    }
    TInteractionScript script;
    bool written = false;
    script.OnModal("TF_OrdemRecebimento", [&](TCustomForm& form) {
      WriteList(dynamic_cast<TF_OrdemRecebimento&>(form), out);
      written = true;
      form.Close();
    });
    // The clock warning, when the library shows it, is answered and reported.
    script.Answer(mrOk);
    try {
      export_(nullptr, modal);
    } catch (const std::logic_error& e) {
      err << "kelda-host: " << e.what() << '\n';
      return 1;
    }
    if (!modal && F_OrdemRecebimento != nullptr) {
      WriteList(*F_OrdemRecebimento, out);
      written = true;
    }
    if (!script.Dialogs().empty()) {
      err << "kelda-host: " << script.Dialogs().back().Text << '\n';
      return 1;
    }
    if (!written) {
      err << "kelda-host: the library showed no receiving-order list\n";
      return 1;
    }
    return 0;
  });
}

int ReceivingMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string folder;
  bool modal = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--db" && i + 1 >= argc) {
      err << "kelda-host: --db needs a folder\n";
      return 2;
    }
    if (arg == "--db") {
      folder = argv[++i];
    } else if (arg == "--modal") {
      modal = true;
    } else {
      err << "kelda-host: receiving does not take '" << arg << "'\n";
      return 2;
    }
  }
  if (folder.empty()) {
    err << "kelda-host: receiving needs --db DIR\n";
    return 2;
  }
  return RunReceiving(folder, modal, out, err);
}

} // namespace kelda::host_tool
