// The ERP's side of a host written in C: its database and package routines, which a real ERP has in its
// database server, are C++ here, so the C host loads them as a module of their own. They give a folder the
// ERP's schema and demo plant (once), register the routines in the process registry the library's own
// connection reads (and take them out again when unloaded), and count the forms the application holds by class, so that
// the host can see what an export opened.

#include "erp/demo/demo.h"
#include "erp/routines/routines.h"
#include "erp/schema/schema.h"
#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"
#include "platform/vcl/application.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The routines are this module's code: they leave the process registry when the module is unloaded.
struct Routines {
  kelda::RoutineRegistry Registered;
  ~Routines() {
    for (const std::string& name : Registered.Names())
      kelda::RoutineRegistry::Global().Unregister(name);
  }
};

Routines routines;

} // namespace

extern "C" {

// 0 when the folder holds the ERP database and the routines are registered; else 1, the reason on stderr.
__attribute__((visibility("default"))) int erp_server_start(const char* folder) {
  try {
    if (!std::filesystem::exists(std::filesystem::path(folder) / "kelda.db")) {
      kelda::Session session(folder);
      kelda::erp::CreateSchema(session);
      kelda::erp::SeedDemo(session);
    }
    kelda::erp::RegisterRoutines(routines.Registered);
    return 0;
  } catch (const kelda::Exception& e) {
    std::fprintf(stderr, "erp_server: %s\n", e.Message.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "erp_server: %s\n", e.what());
  }
  return 1;
}

// How many components of the class the application owns.
__attribute__((visibility("default"))) int erp_server_forms(const char* className) {
  int count = 0;
  for (int i = 0; i < kelda::Application->ComponentCount(); ++i)
    if (std::string(kelda::Application->Components(i)->ClassName()) == className)
      ++count;
  return count;
}

} // extern "C"
