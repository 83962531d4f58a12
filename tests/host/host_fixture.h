#pragma once
// The library as the host drives it: started as at load, connected through DBSync to an in-memory ERP
// session, and released by LibExit at the end of each test (unless the test released it itself).

#include "erp/schema/schema.h"
#include "host/U_Biblioteca.h"
#include "host/U_DataModuleLibrary.h"
#include "platform/db/database.h"
#include "platform/engine/session.h"
#include "platform/sys/variant.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kelda::testing_host {

// Sets an environment variable for the life of the object and restores what it was.
class VariavelAmbiente {
public:
  VariavelAmbiente(const char* nome, const std::string& valor) : FNome(nome) {
    if (const char* antes = std::getenv(nome)) {
      FAntes = antes;
      FTinha = true;
    }
    ::setenv(nome, valor.c_str(), 1);
  }
  // Unset for the life of the object.
  explicit VariavelAmbiente(const char* nome) : VariavelAmbiente(nome, "") { ::unsetenv(nome); }
  ~VariavelAmbiente() {
    if (FTinha)
      ::setenv(FNome, FAntes.c_str(), 1);
    else
      ::unsetenv(FNome);
  }

private:
  const char* FNome;
  std::string FAntes;
  bool FTinha = false;
};

class Biblioteca : public ::testing::Test {
protected:
  Biblioteca() { erp::CreateSchema(session); }

  void SetUp() override { InicializaBiblioteca(); }
  void TearDown() override {
    if (!liberada)
      LibExit();
  }

  // A parameter row the host leaves in the session table.
  void LinhaSessao(const std::string& nome, double ordem, const Variant& valor) {
    session.Execute("INSERT INTO kelda.kelda_session (name, n_value, c_value) VALUES (:n, :o, :v)",
                    Params{{"n", Variant(nome)}, {"o", Variant(ordem)}, {"v", valor}});
  }

  void Conecta() { DBSync(nullptr, &session, nullptr); }
  void Libera() {
    LibExit();
    liberada = true;
  }

  TDatabase* Database1() const { return DataModule_Library->Database1; }
  std::vector<std::string> Parametros() const { return Database1()->Params()->Lines(); }

  // The statements run on the session since the last ClearTrace, masked as the trace keeps them.
  std::vector<std::string> Instrucoes() const {
    std::vector<std::string> texto;
    for (const TraceEntry& e : session.Trace())
      texto.push_back(*e.Sql);
    return texto;
  }

  Session session;
  bool liberada = false;
};

} // namespace kelda::testing_host
