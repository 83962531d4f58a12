// The shared object's C-linkage exports with the names the host calls, and what runs when the host loads
// and unloads it. Exceptions pass to the host unchanged.

#include "host/exports/kelda.h"

#include "bank_slips/model/U_MapeamentoDadosRegistraBoleto.h"
#include "bank_slips/registry/bkRegistroBancos.h"
#include "host/U_Biblioteca.h"
#include "platform/db/dataset.h"
#include "platform/sys/build_identity.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/export.h"
#include "receiving/orders/U_ExportaOrdemRecebimento.h"
#include "services/RegisterServices.h"

namespace kelda {
namespace {

bool LiberadaPeloHost = false;

void Libera() {
  LiberaBiblioteca(reinterpret_cast<const void*>(&Libera));
  LiberadaPeloHost = true;
}

void IniciaBiblioteca() {
  try {
    InicializaBiblioteca();
  } catch (const Exception& e) {
    // Nothing may escape a load routine (it would end the host's process), nor be written on the host's
    // streams: the host hears of it from the first export it calls.
    RegistraFalhaInicio(e.Message);
  }
}

} // namespace
} // namespace kelda

extern "C" {

KELDA_EXPORT void DBSync(void* Reservado1, void* Handle, void* Reservado2) {
  kelda::ExigeLinhaPrincipal("DBSync");
  // Opened again after LibExit but never unloaded (the host links the library, or another handle holds it): no
  // new start-up ran at the load, so this one starts it again, as a load does.
  if (kelda::LiberadaPeloHost) {
    kelda::LiberadaPeloHost = false;
    kelda::IniciaBiblioteca();
  }
  kelda::DBSync(Reservado1, Handle, Reservado2);
}

// The receiving-order list; the first argument is not read, the second asks for a modal display.
KELDA_EXPORT void Ex_F_OrdemRecebimento(void* Reservado, bool Modal) {
  kelda::ExigeLinhaPrincipal("Ex_F_OrdemRecebimento");
  kelda::ExigeBibliotecaIniciada("Ex_F_OrdemRecebimento");
  const kelda::TReadingTurn turn; // the host has the control back once it ends: no reading keeps its snapshot
  kelda::Ex_F_OrdemRecebimento(Reservado, Modal);
}

KELDA_EXPORT void LibExit() {
  kelda::ExigeLinhaPrincipal("LibExit");
  if (!kelda::LiberadaPeloHost)
    kelda::Libera();
}

} // extern "C"

namespace {

// The modules' finalization at unload. Built once the start-up has run, so that it goes before the
// runtime's registries and the platform's objects do, whether the host unloads the library or the process
// ends with it loaded. A host that never called LibExit still gets the library's objects freed while their
// code is loaded: the application object that owns them belongs to the platform and outlives the library.
// Nothing of the host's is touched then: a host session closed before the unload already took the library's
// statements on it with it.
struct DescargaBiblioteca {
  ~DescargaBiblioteca() {
    if (!kelda::LiberadaPeloHost)
      kelda::Libera();
    kelda::FinalizarMapeamentoRegistraBoleto();
    kelda::services::FinalizeServices();
  }
};

// Every module's own initialization first (the service contracts and the bank modules register, the
// slip-registration mapping is built), then the library's start-up.
__attribute__((constructor)) void CarregaBiblioteca() {
  kelda::RequirePlatformOfThisBuild();
  kelda::services::RegisterServices();
  kelda::RegistrarModulosBanco();
  kelda::InicializarMapeamentoRegistraBoleto();
  kelda::IniciaBiblioteca();
  static DescargaBiblioteca descarga;
}

} // namespace
