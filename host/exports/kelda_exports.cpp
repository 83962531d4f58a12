// The shared object's C-linkage exports with the names the host calls, and what runs when the host loads
// and unloads it. Exceptions pass to the host unchanged.

#include "bank_slips/bkRegistroBancos.h"
#include "host/U_Biblioteca.h"
#include "platform/sys/exceptions.h"
#include "services/RegisterServices.h"

#include <cstdio>

extern "C" {

__attribute__((visibility("default"))) void DBSync(void* Reservado1, void* Handle, void* Reservado2) {
  kelda::DBSync(Reservado1, Handle, Reservado2);
}

__attribute__((visibility("default"))) void LibExit() {
  kelda::LibExit();
}

} // extern "C"

namespace {

// The modules' finalization at unload. Built once the registrations have run, so that it goes before the
// runtime's registries do, whether the host unloads the library or the process ends with it loaded.
struct DescargaBiblioteca {
  ~DescargaBiblioteca() { kelda::services::FinalizeServices(); }
};

// Every module's own initialization first (the service contracts and the bank modules register), then the
// library's start-up.
__attribute__((constructor)) void CarregaBiblioteca() {
  kelda::services::RegisterServices();
  kelda::RegistrarModulosBanco();
  static DescargaBiblioteca descarga;
  try {
    kelda::InicializaBiblioteca();
  } catch (const kelda::Exception& e) {
    // Nothing may escape a load routine (it would end the host's process): the host hears of it at DBSync.
    kelda::RegistraFalhaInicio(e.Message);
    std::fprintf(stderr, "kelda: a biblioteca não foi iniciada: %s\n", e.Message.c_str());
  }
}

} // namespace
