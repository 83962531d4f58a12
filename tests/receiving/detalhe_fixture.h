#pragma once
// The detail form open on one order of the demo plant, as the list form's "&Altera" leaves it: the header in
// edit and the form shown.

#include "receiving_fixture.h"

#include "platform/sys/exceptions.h"

#include <string>

namespace kelda::testing_receiving {

class DetalheAberto : public ListaOrdens {
public:
  using ListaOrdens::ListaOrdens;
  void TearDown() override {
    FreeObject(F_OrdemRecebimentoDetalhe);
    ListaOrdens::TearDown();
  }

  // Lists the orders again (after the test changed the database) and opens the detail form on one.
  TF_OrdemRecebimentoDetalhe& Abre(int ordem) {
    FreeObject(F_OrdemRecebimentoDetalhe);
    form->Q_Parametros->Close();
    form->Q_Parametros->Open();
    Lista().Close();
    Lista().Open();
    Posiciona(ordem);
    F_OrdemRecebimentoDetalhe = Create<TF_OrdemRecebimentoDetalhe>(form, *form);
    detalhe = F_OrdemRecebimentoDetalhe;
    detalhe->MainTable = form->MainTable;
    Lista().Edit();
    detalhe->Show();
    return *detalhe;
  }
  int Conta(const std::string& sql) { return Value(sql).AsInteger(); }
  std::string Texto(const std::string& sql) {
    const Variant v = Value(sql);
    return v.IsNullOrEmpty() ? "" : v.AsString();
  }
  std::string DaOrdem(int ordem, const char* coluna) {
    return Texto(std::string("SELECT ") + coluna +
                 " FROM KELDA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = " + std::to_string(ordem));
  }

  TF_OrdemRecebimentoDetalhe* detalhe = nullptr;
};

} // namespace kelda::testing_receiving
