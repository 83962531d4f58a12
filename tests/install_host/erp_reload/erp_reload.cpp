// A host that keeps the platform loaded and loads the ERP stand-in, registers its routines, unloads it, and does it
// again: each registration replaces nothing of an unloaded library's, and each unload leaves no routine of it in
// the process registry. A session opened while the routines are there calls one; one opened after the unload is
// refused the routine by name.
//
//   erp_reload
//
// It writes what each round saw, a line each; the test compares them.

#include "erp/kelda_erp.h"
#include "platform/engine/routines.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr const char* kRoutineQuery = "SELECT KELDA.PKG_ERRO.MENSAGEM_ERRO('ORA-20001: Pedido bloqueado') FROM DUAL";

bool Mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(name) != std::string::npos)
      return true;
  return false;
}

std::string Query() {
  try {
    kelda::Session session;
    return session.QueryValue(kRoutineQuery).AsString();
  } catch (const kelda::Exception& e) {
    return e.Message;
  }
}

} // namespace

int main() {
  for (int round = 1; round <= 2; ++round) {
    void* erp = dlopen(KELDA_ERP, RTLD_NOW | RTLD_LOCAL);
    if (erp == nullptr) {
      std::fprintf(stderr, "erp_reload: %s\n", dlerror());
      return 1;
    }
    auto registerRoutines = reinterpret_cast<KeldaErpRegisterRoutinesProc>(dlsym(erp, "KeldaErpRegisterRoutines"));
    if (const char* failure = registerRoutines()) {
      std::fprintf(stderr, "erp_reload: %s\n", failure);
      return 1;
    }
    std::printf("round %d loaded: %s\n", round, Query().c_str());
    if (dlclose(erp) != 0 || Mapped("/libkelda_erp.so")) {
      std::fprintf(stderr, "erp_reload: libkelda_erp.so stayed loaded\n");
      return 1;
    }
    std::printf("round %d unloaded: %zu routines, %s\n", round, kelda::RoutineRegistry::Global().Names().size(),
                Query().c_str());
  }
  return 0;
}
