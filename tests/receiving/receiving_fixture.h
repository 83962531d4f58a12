#pragma once
// The receiving-order list as the host opens it: the library started and connected through DBSync to an
// in-memory ERP session with the demo plant's base data (companies, registers, layouts and settings: a test
// inserts the orders and imports it asserts on), or the whole demo plant for a test that asks for Semente::Demo,
// the host's current company 1, and the list form shown.

#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "host/U_Biblioteca.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/engine/session.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "receiving/detail/U_OrdemRecebimentoDetalhe.h"
#include "receiving/orders/U_OrdemRecebimento.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelda::testing_receiving {

// What the session holds: the demo plant's base data alone, or the base data and the demo's movements.
enum class Semente { Base, Demo };

// The library connected to a session with the demo plant's base data (the whole plant when a test asks for
// Semente::Demo); no form yet.
class BibliotecaComDemo : public ::testing::Test {
public:
  explicit BibliotecaComDemo(Semente semente = Semente::Base) {
    erp::CreateSchema(session);
    if (semente == Semente::Demo)
      erp::SeedDemo(session);
    else
      erp::SeedBase(session);
    session.SetCurrentCompany(Variant(1));
  }
  void SetUp() override {
    InicializaBiblioteca();
    DBSync(nullptr, &session, nullptr);
  }
  void TearDown() override { LibExit(); }

  void Run(const std::string& sql) { session.Execute(sql); }
  Variant Value(const std::string& sql) { return session.QueryValue(sql); }

  Session session;
  TInteractionScript script;
};

// The list form shown, as F_OrdemRecebimento.
class ListaOrdens : public BibliotecaComDemo {
public:
  using BibliotecaComDemo::BibliotecaComDemo;
  void SetUp() override {
    BibliotecaComDemo::SetUp();
    F_OrdemRecebimento = Create<TF_OrdemRecebimento>(Application);
    form = F_OrdemRecebimento;
    form->Show();
  }
  void TearDown() override {
    FreeObject(F_OrdemRecebimento);
    BibliotecaComDemo::TearDown();
  }

  TQuery& Lista() const { return *form->MainTable; }
  // The order numbers listed, in the list's order.
  std::vector<int> Numeros() const {
    std::vector<int> numeros;
    TQuery& lista = Lista();
    for (lista.First(); !lista.Eof(); lista.Next())
      numeros.push_back(lista.FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger());
    return numeros;
  }
  // Positions the list on the order; fails the test when it is not listed.
  void Posiciona(int numero) { ASSERT_TRUE(Lista().Locate("ID_RECEPCAO_PRODUTO", Variant(numero))) << numero; }
  std::string Campo(const char* nome) const { return Lista().FieldByName(nome)->AsString(); }
  // The last dialog's text, or "" when none was shown.
  std::string UltimaMensagem() const { return script.Dialogs().empty() ? "" : script.Dialogs().back().Text; }

  TF_OrdemRecebimento* form = nullptr;
};

// The list form on the base data alone: each test inserts the orders it asserts on.
class ListaOrdensNaBase : public ListaOrdens {
public:
  ListaOrdensNaBase() : ListaOrdens(Semente::Base) {}
};

} // namespace kelda::testing_receiving
