#pragma once
// The boxes the supplier's file announces for one product of a receiving order against the boxes read: a
// banded read-only list whose footer counts the expected boxes and sums both sides. The detail form sets the
// query's parameters, opens it and shows the form modally.

#include "framework/C_Single_Form5.h"

namespace kelda {

class TcxGrid;
class TcxGridDBBandedTableView;
class TDataSet;
class TDataSource;
class TDBText;
class TLabel;
class TListaOrdemRecebimento;
class TPanel;
class TQuery;

class TF_OrdemRecebimentoDetalheConsistenciaItem : public TF_Single_Form5 {
public:
  // The list gives the measured bands its header colours.
  TF_OrdemRecebimentoDetalheConsistenciaItem(TComponent* AOwner, TListaOrdemRecebimento& Lista);
  const char* ClassName() const override { return "TF_OrdemRecebimentoDetalheConsistenciaItem"; }

  // Design.
  TQuery* Q_Item_Recepcao;
  TDataSource* DS_Item_Recepcao;
  // The company's reception parameters, kept by the design and not opened.
  TQuery* Q_Parametros;
  TPanel* pnlProduto;
  TLabel* lblProduto;
  TDBText* DBText_Produto;
  TcxGrid* Grid_ConsistenciaLeitura;
  TcxGridDBBandedTableView* View_ConsistenciaLeitura;

  void B_SairClick(TObject* Sender) override;
  virtual void Q_Item_RecepcaoAfterOpen(TDataSet* DataSet);

  TListaOrdemRecebimento& Lista() const { return FLista; }

private:
  TListaOrdemRecebimento& FLista;
};

} // namespace kelda
