#pragma once
// The file-layout register shown, as a maintenance user opens it: the list on the active layouts of the base data
// (layouts are registers: no movement of the demo is needed), the field editor created with it, and the helpers
// that read back what was stored.

#include "receiving_fixture.h"

#include "platform/classes/owned.h"
#include "platform/grid/cxgrid.h"
#include "platform/grid/grid_input.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/input.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcao.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoDetalhe.h"

#include <functional>
#include <string>
#include <vector>

namespace kelda::testing_receiving {

class Layouts : public BibliotecaComDemo {
public:
  Layouts() : BibliotecaComDemo(Semente::Base) {}
  void SetUp() override {
    BibliotecaComDemo::SetUp();
    F_LayoutArquivoExpedicaoRecepcao = Create<TF_LayoutArquivoExpedicaoRecepcao>(Application);
    lista = F_LayoutArquivoExpedicaoRecepcao;
    lista->Show();
  }
  void TearDown() override {
    FreeAndNil(F_LayoutArquivoExpedicaoRecepcao);
    BibliotecaComDemo::TearDown();
  }

  TQuery& Lista() const { return *lista->MainTable; }
  TF_LayoutArquivoExpedicaoRecepcaoDetalhe& Editor() const { return *F_LayoutArquivoExpedicaoRecepcaoDetalhe; }

  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (Lista().First(); !Lista().Eof(); Lista().Next())
      ids.push_back(Lista().FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->AsInteger());
    return ids;
  }
  void Posiciona(int id) { ASSERT_TRUE(Lista().Locate("ID_LAYOUT_ARQUIVO_EXP_REC", Variant(id))) << id; }

  // The stored fields of a layout in file order, "CAMPO MASK ORDER" each.
  std::vector<std::string> Campos(int layout) {
    auto q = MakeOwned<TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    q->SQL()->Add("SELECT CAMPO, NVL(FORMATO, '-') FORMATO, ORDEM FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS "
                  "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :L ORDER BY ORDEM, ID_LAYOUT_EXP_REC_CAMPOS");
    q->ParamByName("L")->SetAsInteger(layout);
    q->Open();
    std::vector<std::string> campos;
    for (; !q->Eof(); q->Next())
      campos.push_back(q->FieldByName("CAMPO")->AsString() + " " + q->FieldByName("FORMATO")->AsString() + " " +
                       q->FieldByName("ORDEM")->AsString());
    return campos;
  }
  int Conta(const std::string& sql) { return Value(sql).AsInteger(); }

  // Opens the editor on the layout through the list's change button, runs the action and leaves with
  // "&Sair" unless the action closed the editor.
  void Edita(int id, const std::function<void(TF_LayoutArquivoExpedicaoRecepcaoDetalhe&)>& acao) {
    Posiciona(id);
    script.OnModalOnce("TF_LayoutArquivoExpedicaoRecepcaoDetalhe", [&](TCustomForm& f) {
      acao(Editor());
      if (f.ModalResult() == 0)
        input::Click(Editor().B_Sair);
    });
    input::Click(lista->B_Altera);
  }

  // The row of the available fields' grid that offers the field.
  int LinhaDisponivel(const std::string& campo) const {
    TcxGridDBTableView& v = *Editor().cxGrid_CampoDBTableView;
    for (int row = 0; row < v.RowCount(); ++row)
      if (v.DataController().Values(v.RowRecordIndex(row), 1).AsString() == campo)
        return row;
    ADD_FAILURE() << campo << " is not offered";
    return 0;
  }
  // Selects the available fields in that order (Ctrl+click).
  void Seleciona(const std::vector<std::string>& campos) {
    for (std::size_t i = 0; i < campos.size(); ++i)
      input::ClickCell(Editor().cxGrid_CampoDBTableView, LinhaDisponivel(campos[i]), 0, i == 0 ? 0 : ssCtrl);
  }
  // Selects the available fields and presses ">".
  void Adiciona(const std::vector<std::string>& campos) {
    Seleciona(campos);
    input::Click(Editor().BTN_MoverDireita);
  }
  // The row of the selected fields' grid that holds the field (its first occurrence).
  int LinhaSelecionada(const std::string& campo) const {
    TQuery& q = *Editor().Q_CamposSelecionados;
    TcxGridDBTableView& v = *Editor().cxGridDBTableViewSelecionado;
    for (int row = 0; row < v.RowCount(); ++row) {
      q.SetRecNo(v.RowRecordIndex(row) + 1);
      if (q.FieldByName("CAMPO")->AsString() == campo)
        return row;
    }
    ADD_FAILURE() << campo << " is not in the layout";
    return 0;
  }

  TF_LayoutArquivoExpedicaoRecepcao* lista = nullptr;
};

} // namespace kelda::testing_receiving
