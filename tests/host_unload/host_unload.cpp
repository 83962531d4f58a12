// A host as the ERP is one: a program that links neither libkelda.so nor its own copy of the library's code. It
// loads the plug-in with dlopen, hands it its session with DBSync, calls exports, releases it with LibExit (or
// not), closes its session, unloads it and carries on with its own exception handler until it exits. Whatever the
// library left in the platform's objects would run unloaded code then: the program exits 0 only when nothing did.
//
//   test_host_unload STEP...
//
// The steps run in the order given:
//   load        dlopen libkelda.so (RTLD_NOW | RTLD_LOCAL)
//   load-global-lazy, load-deepbind  the same with RTLD_LAZY | RTLD_GLOBAL, or RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND
//   dbsync      DBSync with the host's session
//   modeless    Ex_F_OrdemRecebimento(nullptr, false): the receiving-order list shown modelessly, left open
//   print       a printing export given no form: its refusal reaches the host
//   thread      an export called from a second thread: refused, nothing done
//   libexit     LibExit
//   close       the host closes its session
//   dlclose     dlclose; the library's mappings must be gone from /proc/self/maps
//   own-db      point the library's own settings (read at the load) at the host's database (KELDA_DB_SERVER ...)
//   no-db       point them at a folder that does not exist
//   refused     Ex_F_OrdemRecebimento must fail on that folder and leave nothing behind
//   released    after LibExit, the exports refuse, saying the library was released and what to do
//   gone        after the host closed its session, the list refuses, saying the session is gone
//   bad-settings  the settings file (KELDA_SETTINGS) holds a line that is no NAME=VALUE (before the load)
//   unstarted   the start-up failed: the exports refuse, naming the settings file's line
// The host's database is a folder of its own with the ERP's schema and demo plant; its routines are registered on
// a registry of the host's, as a host that keeps its own does.

#include "erp/demo/demo.h"
#include "erp/routines/routines.h"
#include "erp/schema/schema.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/application.h"
#include "tests/fixtures/host_locale.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kelda;

struct Failure {
  std::string Why;
};

[[noreturn]] void Fail(const std::string& why) {
  throw Failure{why};
}

bool Mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos)
      return true;
  return false;
}

// What an export lets escape, as the host catches it.
std::string Raised(const std::function<void()>& call) {
  try {
    call();
  } catch (const Exception& e) {
    return e.Message.empty() ? "(no message)" : e.Message;
  }
  return {};
}

class Host {
public:
  explicit Host(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::remove_all(folder_);
    SessionOptions options;
    options.Folder = folder_.string();
    options.Routines = &routines_;
    session_ = std::make_unique<Session>(options);
    erp::CreateSchema(*session_);
    erp::SeedDemo(*session_);
    session_->SetCurrentCompany(session_->QueryValue("SELECT MIN(CODIGO_EMPRESA) FROM KELDA_FIS.EMPRESA"));
    session_->Execute("INSERT INTO KELDA.KELDA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*LANGUAGE', 1, '2')");
    Application->OnException = [this](TObject*, Exception& e) { handled_.push_back(e.Message); };
    owned_ = Application->ComponentCount();
  }

  ~Host() {
    Application->OnException = nullptr;
    session_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    std::filesystem::remove(folder_.string() + ".ini", ec);
  }

  void Run(const std::string& step) {
    static const std::map<std::string, void (Host::*)()> steps = {{"load", &Host::Load},
                                                                  {"dbsync", &Host::DBSync},
                                                                  {"modeless", &Host::Modeless},
                                                                  {"print", &Host::Print},
                                                                  {"thread", &Host::Thread},
                                                                  {"libexit", &Host::LibExit},
                                                                  {"close", &Host::CloseSession},
                                                                  {"dlclose", &Host::Unload},
                                                                  {"own-db", &Host::OwnDatabase},
                                                                  {"no-db", &Host::NoDatabase},
                                                                  {"refused", &Host::Refused},
                                                                  {"released", &Host::Released},
                                                                  {"gone", &Host::Gone},
                                                                  {"bad-settings", &Host::BadSettings},
                                                                  {"unstarted", &Host::Unstarted},
                                                                  {"load-global-lazy", &Host::LoadGlobalLazy},
                                                                  {"load-deepbind", &Host::LoadDeepBind}};
    auto found = steps.find(step);
    if (found == steps.end())
      Fail("unknown step '" + step + "'");
    (this->*found->second)();
  }

  // After the steps, once the library is released or unloaded: the host's own exception reaches the host's
  // handler, and the application holds only what the host put in it (everything of the library's was freed, at
  // LibExit or at the unload).
  void Finish() {
    // Connected, the library's error dialog is the application's exception handler (DBSync made it so).
    if (connected_)
      return;
    try {
      throw EDatabaseError("falha do host");
    } catch (...) {
      Application->HandleException(nullptr);
    }
    if (handled_ != std::vector<std::string>{"falha do host"})
      Fail("the host's exception did not reach the host's handler (" + std::to_string(handled_.size()) + " handled)");
    if (Application->ComponentCount() != owned_)
      Fail("the application still owns " + std::to_string(Application->ComponentCount() - owned_) +
           " objects after the release");
  }

private:
  template <class F> F* Export(const char* name) {
    if (library_ == nullptr)
      Fail(std::string("the library is not loaded for ") + name);
    auto* address = reinterpret_cast<F*>(dlsym(library_, name));
    if (address == nullptr)
      Fail(std::string("the library lacks ") + name);
    return address;
  }

  void Load() { LoadWith(RTLD_NOW | RTLD_LOCAL); }
  void LoadGlobalLazy() { LoadWith(RTLD_LAZY | RTLD_GLOBAL); }
  void LoadDeepBind() { LoadWith(RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND); }
  void LoadWith(int flags) {
    library_ = dlopen(KELDA_LIBRARY, flags);
    if (library_ == nullptr)
      Fail(dlerror());
  }

  void DBSync() {
    Export<void(void*, void*, void*)>("DBSync")(nullptr, session_.get(), nullptr);
    connected_ = true;
    if (session_->QueryValue("SELECT COUNT(*) FROM KELDA.KELDA_SESSION").AsInteger() != 0)
      Fail("DBSync left the host's parameters in the session table");
  }

  void Modeless() {
    const int before = Application->ComponentCount();
    if (std::string e = Raised([&] { Export<void(void*, bool)>("Ex_F_OrdemRecebimento")(nullptr, false); }); !e.empty())
      Fail("the modeless receiving-order list failed: " + e);
    if (Application->ComponentCount() != before + 1 ||
        std::string(Application->Components(before)->ClassName()) != "TF_OrdemRecebimento")
      Fail("the receiving-order list is not among the application's forms");
  }

  void Print() {
    const std::string e = Raised([&] { Export<void(void*)>("ex_impressao_certificado_sanitario_quelmar")(nullptr); });
    if (e != "Formulário de impressão não informado.")
      Fail("a printing export given no form answered '" + e + "'");
  }

  void Thread() {
    auto* modeless = Export<void(void*, bool)>("Ex_F_OrdemRecebimento");
    const int before = Application->ComponentCount();
    std::string e;
    std::thread([&] { e = Raised([&] { modeless(nullptr, false); }); }).join();
    if (e.find("Ex_F_OrdemRecebimento") == std::string::npos ||
        e.find("linha de execução principal") == std::string::npos)
      Fail("a call from a second thread answered '" + e + "'");
    if (Application->ComponentCount() != before)
      Fail("a call from a second thread created forms");
  }

  void LibExit() {
    Export<void()>("LibExit")();
    connected_ = false;
  }

  void CloseSession() { session_.reset(); }

  void Unload() {
    if (dlclose(library_) != 0)
      Fail(dlerror());
    library_ = nullptr;
    connected_ = false;
    if (Mapped("/libkelda.so"))
      Fail("libkelda.so is still mapped after dlclose");
  }

  void OwnDatabase() {
    setenv("KELDA_DB_SERVER", folder_.c_str(), 1);
    setenv("KELDA_DB_USER", "KELDA", 1);
    setenv("KELDA_ROLE_PASSWORD", "kelda", 1);
  }

  std::filesystem::path Missing() const { return folder_.string() + "-missing"; }

  void NoDatabase() {
    setenv("KELDA_DB_SERVER", Missing().c_str(), 1);
    setenv("KELDA_ROLE_PASSWORD", "kelda", 1);
  }

  void Refused() {
    const std::string e = Raised([&] { Export<void(void*, bool)>("Ex_F_OrdemRecebimento")(nullptr, false); });
    if (e.find("ORA-12154") == std::string::npos)
      Fail("a connection to a folder without a database answered '" + e + "'");
    if (std::filesystem::exists(Missing()))
      Fail("the connection created " + Missing().string());
  }

  // What the list and a printing export answer now.
  std::string ListAnswer() {
    return Raised([&] { Export<void(void*, bool)>("Ex_F_OrdemRecebimento")(nullptr, false); });
  }
  std::string PrintAnswer() {
    return Raised([&] { Export<void(void*)>("ex_impressao_certificado_sanitario_quelmar")(nullptr); });
  }

  void Released() {
    const std::string list = ListAnswer();
    if (list != "Ex_F_OrdemRecebimento: a biblioteca já foi liberada por LibExit; chame DBSync para iniciá-la de "
                "novo ou carregue-a outra vez")
      Fail("the list after LibExit answered '" + list + "'");
    if (PrintAnswer().find("ex_impressao_certificado_sanitario_quelmar: a biblioteca já foi liberada") != 0)
      Fail("a printing export after LibExit answered '" + PrintAnswer() + "'");
  }

  void Gone() {
    const std::string list = ListAnswer();
    if (list.find("a sessão do host a que estava ligado foi fechada") == std::string::npos)
      Fail("the list after the host closed its session answered '" + list + "'");
  }

  void BadSettings() {
    const std::filesystem::path settings = folder_.string() + ".ini";
    std::ofstream(settings) << "KELDA_DB_SERVER " << folder_.string() << "\n";
    setenv("KELDA_SETTINGS", settings.c_str(), 1);
  }

  void Unstarted() {
    const std::string expected = "Ex_F_OrdemRecebimento: a biblioteca não foi iniciada: A linha 1 do arquivo de "
                                 "configurações " +
                                 folder_.string() + ".ini (KELDA_SETTINGS) não tem a forma NOME=VALOR";
    if (ListAnswer().find(expected) != 0)
      Fail("the list after a failed start-up answered '" + ListAnswer() + "'");
    unsetenv("KELDA_SETTINGS");
  }

  std::filesystem::path folder_;
  RoutineRegistry routines_;
  std::unique_ptr<Session> session_;
  void* library_ = nullptr;
  std::vector<std::string> handled_;
  int owned_ = 0;
  bool connected_ = false;
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: test_host_unload STEP...\n");
    return 2;
  }
  if (!kelda::testing_locale::TakeHostLocale())
    return 1;
  try {
    Host host(std::filesystem::current_path() / ("host-db-" + std::to_string(getpid())));
    for (int i = 1; i < argc; ++i)
      host.Run(argv[i]);
    host.Finish();
  } catch (const Failure& f) {
    std::fprintf(stderr, "test_host_unload: %s\n", f.Why.c_str());
    return 1;
  } catch (const Exception& e) {
    std::fprintf(stderr, "test_host_unload: %s\n", e.Message.c_str());
    return 1;
  }
  return 0;
}
