/*
 * Checks that a folder holds an ERP database, opens a session on it, loads libkelda.so from the
 * executable's folder and calls its exports. RunWithLibrary runs these steps in order: database
 * check, session, routine registration, the optional `prepare`, plug-in load, DBSync with the
 * session, `work`, then LibExit. Every failure is written to err as one line and yields exit code
 * 1.
 */
#include "tools/kelda-host/plugin.h"
#include "tools/kelda-host/folders.h"

#include "erp/routines/routines.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system.h"

#include <dlfcn.h>

#include <filesystem>

namespace kelda::host_tool {

namespace {

using DBSyncProc = void (*)(void*, void*, void*);
using LibExitProc = void (*)();

} // namespace

bool HasErpDatabase(const std::string& folder, std::ostream& err) {
  try {
    // RequireDatabaseFiles raises an Exception when files are missing; the catch chooses between
    // the init hint and that message.
    RequireDatabaseFiles(folder);
    return true;
  } catch (const Exception& e) {
    // An empty folder may be a new database's; one that is not there is a database moved away, not one to make.
    if (HoldsNoDatabase(folder) && std::filesystem::is_directory(folder))
      err << "kelda-host: não há banco de dados ERP em " << folder << " (crie-o com kelda-host init --db " << folder
          << ")\n";
    else
      err << e.Message << '\n';
    return false;
  }
}

SessionOptions ExistingDatabase(const std::string& folder) {
  SessionOptions options;
  options.Folder = folder;
  options.CreateMissing = false;
  if (const std::string user = GetEnvironmentVariable("KELDA_DB_USER"); !user.empty())
    options.UserName = UpperCase(user);
  return options;
}

void CreateOutputFolder(const std::string& file) {
  CreateFolder(std::filesystem::path(file).parent_path());
}

Plugin::Plugin() {
  // The library is looked up beside the executable, not through the loader's search path.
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
  if (!HasErpDatabase(folder, err))
    return 1;
  try {
    // The session is opened and its routines registered before the plug-in can reach it through
    // DBSync.
    Session session(ExistingDatabase(folder));
    erp::RegisterRoutines(session.Routines());
    if (prepare)
      prepare(session);
    Plugin plugin;
    auto dbSync = plugin.Export<DBSyncProc>("DBSync");
    auto libExit = plugin.Export<LibExitProc>("LibExit");
    int code = 0;
    try {
      // The session's address goes as the second argument; the first and third are null.
      dbSync(nullptr, &session, nullptr);
      code = work();
    } catch (const Exception& e) {
      err << e.Message << '\n';
      code = 1;
    } catch (const std::exception& e) {
      err << "kelda-host: " << e.what() << '\n';
      code = 1;
    }
    // Reached after `work` returns or after either inner catch, so LibExit follows a DBSync whose
    // work failed.
    libExit();
    return code;
  } catch (const Exception& e) {
    err << e.Message << '\n';
    return 1;
  } catch (const std::exception& e) {
    err << "kelda-host: " << e.what() << '\n';
    return 1;
  }
}

ExFOrdemRecebimentoProc LoadedReceivingExport(std::ostream& err) {
  // RTLD_NOLOAD yields a handle only when the library is already loaded; the dlclose below drops
  // only the reference this call added.
  void* library = dlopen("libkelda.so", RTLD_NOW | RTLD_NOLOAD);
  auto export_ =
      library != nullptr ? reinterpret_cast<ExFOrdemRecebimentoProc>(dlsym(library, "Ex_F_OrdemRecebimento")) : nullptr;
  if (library != nullptr)
    dlclose(library);
  if (export_ == nullptr)
    err << "kelda-host: libkelda.so não exporta Ex_F_OrdemRecebimento\n";
  return export_;
}

} // namespace kelda::host_tool
