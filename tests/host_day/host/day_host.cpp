// A host that keeps the plug-in all day, as a program of its own: it links the platform library and the ERP
// stand-in, loads libkelda.so with dlopen, hands it its session on FOLDER and opens the receiving-order list
// modelessly LISTS times. After each opening it reads the list's first screen from its grid (every column's text
// of its first 30 rows) and closes every list but the last, as a clerk who leaves it (the form is hidden: it stays
// until LibExit). Then it waits, as a host waits on its clerks, until a line arrives on its standard input.
//
//   test_host_day_host FOLDER LISTS
//
// It prints, one a line:
//   first-descriptors N   the descriptors it holds open after the first opening
//   last-descriptors N    and after the last
//   ready                 it waits for its line
//   rows N                after the line: the rows the shown list's grid gives, read again up to the 60th
// and exits 0 once LibExit and dlclose have run; 1 with the reason on its standard error when a list showed no
// rows or an export failed.

#include "erp/routines/routines.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/grid/cxgrid.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace kelda;

struct Failure {
  std::string Why;
};

[[noreturn]] void Fail(const std::string& why) {
  throw Failure{why};
}

int OpenDescriptors() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

// The text of every column on the grid's first `rows` rows (read as the grid reaches them): how many rows it gave.
int ReadScreen(TcxGridDBBandedTableView& view, int rows) {
  std::size_t bytes = 0;
  int read = 0;
  for (; read < rows && view.FetchRecords(read + 1); ++read)
    for (int c = 0; c < view.ColumnCount(); ++c)
      bytes += view.Columns(c)->DisplayText(read).size();
  if (read > 0 && bytes == 0)
    Fail("the list's rows show no text");
  return read;
}

class Host {
public:
  explicit Host(const std::string& folder) {
    erp::RegisterRoutines(routines_);
    SessionOptions options;
    options.Folder = folder;
    options.Routines = &routines_;
    session_ = std::make_unique<Session>(options);
    session_->SetTraceEnabled(false);
    session_->SetCurrentCompany(session_->QueryValue("SELECT MIN(CODIGO_EMPRESA) FROM KELDA_FIS.EMPRESA"));
    session_->Execute("INSERT INTO KELDA.KELDA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*LANGUAGE', 1, '2')");
    library_ = dlopen(KELDA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr)
      Fail(dlerror());
    Export<void(void*, void*, void*)>("DBSync")(nullptr, session_.get(), nullptr);
  }

  ~Host() {
    if (library_ != nullptr) {
      Export<void()>("LibExit")();
      dlclose(library_);
    }
  }

  // The list opened modelessly, its first screen read; the form it made.
  TCustomForm& Open() {
    const int before = Application->ComponentCount();
    try {
      Export<void(void*, bool)>("Ex_F_OrdemRecebimento")(nullptr, false);
    } catch (const Exception& e) {
      Fail("the modeless list failed: " + e.Message);
    }
    if (Application->ComponentCount() != before + 1)
      Fail("the list is not among the application's forms");
    auto* form = dynamic_cast<TCustomForm*>(Application->Components(before));
    if (form == nullptr)
      Fail("the application's new component is no form");
    if (ReadScreen(View(*form), 30) < 30)
      Fail("the list's first screen shows fewer than 30 orders");
    return *form;
  }

  static TcxGridDBBandedTableView& View(TCustomForm& form) {
    auto* view = dynamic_cast<TcxGridDBBandedTableView*>(form.FindComponent("View_OrdemRecebimento"));
    if (view == nullptr)
      Fail("the list has no grid view");
    return *view;
  }

private:
  template <class F> F* Export(const char* name) {
    auto* address = reinterpret_cast<F*>(dlsym(library_, name));
    if (address == nullptr)
      Fail(std::string("the library lacks ") + name);
    return address;
  }

  RoutineRegistry routines_;
  std::unique_ptr<Session> session_;
  void* library_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[2]) < 1) {
    std::fprintf(stderr, "usage: test_host_day_host FOLDER LISTS\n");
    return 2;
  }
  const int lists = std::atoi(argv[2]);
  try {
    Host host(argv[1]);
    TCustomForm* shown = nullptr;
    for (int i = 0; i < lists; ++i) {
      shown = &host.Open();
      if (i == 0)
        std::cout << "first-descriptors " << OpenDescriptors() << std::endl;
      if (i + 1 < lists)
        shown->Close();
    }
    std::cout << "last-descriptors " << OpenDescriptors() << std::endl;
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    std::cout << "rows " << ReadScreen(Host::View(*shown), 60) << std::endl;
  } catch (const Failure& f) {
    std::fprintf(stderr, "test_host_day_host: %s\n", f.Why.c_str());
    return 1;
  } catch (const Exception& e) {
    std::fprintf(stderr, "test_host_day_host: %s\n", e.Message.c_str());
    return 1;
  }
  return 0;
}
