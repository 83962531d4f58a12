#pragma once
// libkelda.so as the ERP drives it: loaded by name from the program's own folder and handed the session.

#include <functional>
#include <ostream>
#include <string>

namespace kelda {
class Session;
struct SessionOptions;
} // namespace kelda

namespace kelda::host_tool {

// Whether the folder holds every file of an ERP database (made by "kelda-host init"); when not, tells so on err,
// naming the files missing. Only init makes database files: every other command checks first.
bool HasErpDatabase(const std::string& folder, std::ostream& err);

// A session on the database already in the folder: one missing a file is refused, nothing is made. Its user is the
// one KELDA_DB_USER names (upper case, as the ERP keeps user names), else the ERP's own user KELDA.
SessionOptions ExistingDatabase(const std::string& folder);

// Creates the folder an output file goes to; raises EInOutError, in one line, when it cannot.
void CreateOutputFolder(const std::string& file);

// libkelda.so loaded from the program's folder (once per process: a second load shares the first) and its
// exports by name.
class Plugin {
public:
  Plugin();
  ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // The export's address; EInOutError when the library has no such export.
  void* Symbol(const char* name) const;
  template <class F> F Export(const char* name) const { return reinterpret_cast<F>(Symbol(name)); }

private:
  void* handle_ = nullptr;
};

// Opens the ERP database in the folder, lets `prepare` leave what the ERP leaves for the plug-in, loads
// libkelda.so, hands it the session through DBSync and runs `work`; LibExit follows DBSync whatever happened.
// Errors, the library's or any other, are written to err in one line. Answers the exit code: work's, or 1 on
// an error.
int RunWithLibrary(const std::string& folder, std::ostream& err, const std::function<void(Session&)>& prepare,
                   const std::function<int()>& work);

// The receiving workflow's export of the copy of libkelda.so already in the process (the program links it, so
// dlopen finds it loaded); null, told on err, when the library lacks it.
using ExFOrdemRecebimentoProc = void (*)(void*, bool);
ExFOrdemRecebimentoProc LoadedReceivingExport(std::ostream& err);

} // namespace kelda::host_tool
