#include "host/U_Biblioteca.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobalXE.h"
#include "framework/U_Erro.h"
#include "host/U_DataModuleLibrary.h"
#include "platform/db/database.h"
#include "platform/engine/session.h"
#include "platform/grid/cxlocalizer.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/silang.h"

#include <unistd.h>

#include <string>
#include <utility>

namespace kelda {
namespace {

std::string& FalhaInicio() {
  static std::string falha;
  return falha;
}

// Released by LibExit and not started again since.
bool& Liberada() {
  static bool liberada = false;
  return liberada;
}

bool Iniciada() {
  return DataModule_Library != nullptr && F_Erro != nullptr;
}

// Why the library cannot serve a call, and what the host does about it; DBSync is itself the call that starts a
// released library again, so it is not what it is told to do.
std::string NaoIniciada(const std::string& Inicio, bool PeloDBSync) {
  if (!FalhaInicio().empty())
    return Inicio + " biblioteca não foi iniciada: " + FalhaInicio() +
           "; corrija a causa e carregue a biblioteca de novo";
  if (Liberada())
    return Inicio + " biblioteca já foi liberada por LibExit; " +
           (PeloDBSync ? "carregue-a de novo" : "chame DBSync para iniciá-la de novo ou carregue-a outra vez");
  return Inicio + " biblioteca não foi iniciada; carregue-a de novo";
}

// The application object belongs to the platform and outlives the library: the handler DBSync puts into it is
// the library's code, so the host's own goes back when the library is released.
void TrataExcecao(TObject* Sender, Exception& E) {
  if (F_Erro != nullptr)
    F_Erro->Translate(Sender, E);
  else
    Application->ShowException(E);
}

struct TManipuladorHost {
  bool Guardado = false;
  TExceptionEvent Anterior;
};

TManipuladorHost& ManipuladorHost() {
  static TManipuladorHost manipulador;
  return manipulador;
}

bool ManipuladorDaBiblioteca() {
  auto* alvo = Application->OnException.target<void (*)(TObject*, Exception&)>();
  return alvo != nullptr && *alvo == &TrataExcecao;
}

void InstalaManipulador() {
  TManipuladorHost& host = ManipuladorHost();
  if (!ManipuladorDaBiblioteca()) {
    host.Anterior = std::move(Application->OnException);
    host.Guardado = true;
  }
  Application->OnException = &TrataExcecao;
}

// A handler the host set after DBSync is its own and stays.
void DevolveManipulador() {
  TManipuladorHost& host = ManipuladorHost();
  if (host.Guardado && ManipuladorDaBiblioteca())
    Application->OnException = std::move(host.Anterior);
  host.Anterior = nullptr;
  host.Guardado = false;
}

// Takes the object out of its global first, so that code run while it is freed sees the global empty.
template <class T> void LiberaGlobal(T*& global) {
  T* objeto = global;
  global = nullptr;
  FreeObject(objeto);
}

} // namespace

void ExigeLinhaPrincipal(const char* Export) {
  // The host's main thread is the process's first one: its thread id is the process id.
  if (gettid() != getpid())
    throw EInvalidOperation(std::string(Export) +
                            ": chamada recusada fora da linha de execução principal do host; a biblioteca atende a "
                            "uma chamada por vez, na linha principal");
}

void ExigeBibliotecaIniciada(const char* Export) {
  if (!Iniciada())
    throw EInvalidOperation(std::string(Export) + ": " + NaoIniciada("a", false));
}

void InicializaBiblioteca() {
  // Made before the unload's finalization is, so that it is still there when the unload releases the library.
  ManipuladorHost();
  FalhaInicio().clear();
  Liberada() = false;
  dxInitialize();
  F_PesquisaGlobal = Create<TF_PesquisaGlobal>(Application);
  F_PesquisaGlobal2 = Create<TF_PesquisaGlobal2>(Application);
  F_PesquisaGlobal5 = Create<TF_PesquisaGlobal5>(Application);
  F_PesquisaGlobalXE = Create<TF_PesquisaGlobalXE>(Application);
  F_Erro = Create<TF_Erro>(Application);
  DataModule_Library = Create<TDataModule_Library>(Application);
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
}

void RegistraFalhaInicio(const std::string& Mensagem) {
  FalhaInicio() = Mensagem;
}

void DBSync(void*, void* Handle, void*) {
  if (!Iniciada())
    throw EInvalidOperation(NaoIniciada("A", true));
  Application->CreateHandle();
  InstalaManipulador();
  TDatabase* database = DataModule_Library->Database1;
  database->CloseDataSets();
  database->Close();
  database->SetHandle(Handle);
  std::string parametros;
  ParametrosSessaoBDE(parametros);
  database->SetHandle(static_cast<Session*>(nullptr));
  database->Params()->SetText(parametros);
  database->SetHandle(Handle);
  int idioma = 1;
  if (!TryStrToInt(Trim(database->Params()->Values("LANGUAGE")), idioma))
    idioma = 1;
  DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(idioma);
}

void LibExit() {
  DevolveManipulador();
  LiberaGlobal(F_PesquisaGlobal);
  LiberaGlobal(F_PesquisaGlobal2);
  LiberaGlobal(F_PesquisaGlobal5);
  LiberaGlobal(F_PesquisaGlobalXE);
  LiberaGlobal(F_Erro);
  LiberaGlobal(DataModule_Library);
  dxFinalize();
  Liberada() = true;
}

void LiberaBiblioteca(const void* Modulo) {
  Application->FreeComponentsOfModule(
      Modulo, {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobalXE, F_Erro, DataModule_Library});
  LibExit();
  // What their freeing created.
  Application->FreeComponentsOfModule(Modulo);
}

} // namespace kelda
