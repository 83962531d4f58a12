// A host as the ERP is one: it links the platform library, loads libkelda.so with dlopen, hands it its session
// with DBSync, releases it with LibExit (or not), unloads it and carries on with its own exception handler until
// it exits. Whatever the library left in the platform's objects would run unloaded code then: the program exits 0
// only when nothing did.
//
//   test_host_unload --libexit | --no-libexit

#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/application.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int Fails(const std::string& why) {
  std::fprintf(stderr, "test_host_unload: %s\n", why.c_str());
  return 1;
}

template <class F> F* Export(void* library, const char* name) {
  return reinterpret_cast<F*>(dlsym(library, name));
}

// The rows a host leaves in the session table for the plug-in to read at DBSync.
void PrepareSession(kelda::Session& session) {
  session.Execute("CREATE GLOBAL TEMPORARY TABLE KELDA.KELDA_SESSION (NAME VARCHAR2(100) NOT NULL, N_VALUE NUMBER, "
                  "C_VALUE VARCHAR2(4000)) ON COMMIT PRESERVE ROWS");
  session.Execute("INSERT INTO KELDA.KELDA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*LANGUAGE', 1, '2')");
}

int Run(bool libExit) {
  using namespace kelda;
  Session session;
  PrepareSession(session);
  std::vector<std::string> handled;
  Application->OnException = [&handled](TObject*, Exception& e) { handled.push_back(e.Message); };
  const int owned = Application->ComponentCount();

  void* library = dlopen(KELDA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr)
    return Fails(dlerror());
  auto* dbSync = Export<void(void*, void*, void*)>(library, "DBSync");
  auto* release = Export<void()>(library, "LibExit");
  if (dbSync == nullptr || release == nullptr)
    return Fails("the library lacks DBSync or LibExit");
  dbSync(nullptr, &session, nullptr);
  if (session.QueryValue("SELECT COUNT(*) FROM KELDA.KELDA_SESSION").AsInteger() != 0)
    return Fails("DBSync left the host's parameters in the session table");
  if (libExit)
    release();
  if (dlclose(library) != 0)
    return Fails(dlerror());
  // A build whose objects carry GCC's unique symbols stays loaded until the exit (the sanitizer build): its
  // unload's finalization has not run, so without LibExit the library is still connected, its code still there.
  if (void* resident = dlopen(KELDA_LIBRARY, RTLD_NOW | RTLD_NOLOAD)) {
    dlclose(resident);
    std::printf("libkelda.so stayed loaded after dlclose\n");
    if (!libExit) {
      Application->OnException = nullptr;
      return 0;
    }
  }

  // The host's own exception, after the unload, reaches the host's handler.
  try {
    throw EDatabaseError("falha do host");
  } catch (...) {
    Application->HandleException(nullptr);
  }
  if (handled != std::vector<std::string>{"falha do host"})
    return Fails("the host's exception did not reach the host's handler (" + std::to_string(handled.size()) +
                 " handled)");
  if (Application->ComponentCount() != owned)
    return Fails("the application still owns " + std::to_string(Application->ComponentCount() - owned) +
                 " of the library's objects");
  Application->OnException = nullptr;
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const std::string way = argc == 2 ? argv[1] : "";
  if (way != "--libexit" && way != "--no-libexit")
    return Fails("usage: test_host_unload --libexit | --no-libexit");
  return Run(way == "--libexit");
}
