#include "tools/kelda-host/plugin.h"

#include "erp/routines/routines.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/system.h"

#include <dlfcn.h>

#include <filesystem>

namespace kelda::host_tool {

namespace {

using DBSyncProc = void (*)(void*, void*, void*);
using LibExitProc = void (*)();

} // namespace

Plugin::Plugin() {
  const std::string path = (std::filesystem::path(ExecutableFileName()).parent_path() / "libkelda.so").string();
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr)
    throw EInOutError(std::string("Não foi possível carregar a biblioteca: ") + dlerror());
}

Plugin::~Plugin() {
  dlclose(handle_);
}

void* Plugin::Symbol(const char* name) const {
  void* symbol = dlsym(handle_, name);
  if (symbol == nullptr)
    throw EInOutError(std::string("A biblioteca não exporta ") + name);
  return symbol;
}

int RunWithLibrary(const std::string& folder, std::ostream& err, const std::function<void(Session&)>& prepare,
                   const std::function<int()>& work) {
  if (!std::filesystem::is_directory(folder)) {
    err << "kelda-host: no ERP database in " << folder << " (create it with kelda-host init --db " << folder << ")\n";
    return 1;
  }
  try {
    Session session(folder);
    erp::RegisterRoutines(session.Routines());
    if (prepare)
      prepare(session);
    Plugin plugin;
    auto dbSync = plugin.Export<DBSyncProc>("DBSync");
    auto libExit = plugin.Export<LibExitProc>("LibExit");
    int code = 0;
    try {
      dbSync(nullptr, &session, nullptr);
      code = work();
    } catch (const Exception& e) {
      err << e.Message << '\n';
      code = 1;
    }
    libExit();
    return code;
  } catch (const Exception& e) {
    err << e.Message << '\n';
    return 1;
  }
}

} // namespace kelda::host_tool
