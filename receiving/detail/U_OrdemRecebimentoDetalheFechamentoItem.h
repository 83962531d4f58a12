#pragma once
// The boxes received of one product and destination of a receiving order, with the returned items of the
// product: a read-only list whose bottom panel shows the current row's part totals and averages. The detail
// form sets both queries' parameters, opens them and shows the form modally.

#include "framework/C_DetailGrid5.h"

namespace kelda {

class TcxGrid;
class TcxGridDBTableView;
class TDataSet;
class TDataSource;
class TDBText;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;

class TF_OrdemRecebimentoDetalheFechamentoItem : public TF_DetailGrid5 {
public:
  explicit TF_OrdemRecebimentoDetalheFechamentoItem(TComponent* AOwner);
  const char* ClassName() const override { return "TF_OrdemRecebimentoDetalheFechamentoItem"; }

  // Design.
  TQuery* Q_Item_Recepcao;
  TDataSource* DS_Item_Recepcao;
  TQuery* Q_Parametros;
  TSpeedButton* B_Altera;
  TPanel* pnlProduto;
  TLabel* lblProduto;
  TDBText* DBText_Produto;
  TcxGrid* Grid_ProdutosRecepcionados;
  TcxGridDBTableView* View_ProdutosRecpcionados;
  TPanel* pnlTotais;
  TLabel* lblQuantidadeCaixaTotal;
  TDBText* DBText_QuantidadeCaixaTotal;
  TLabel* lblQuantidadeVolumeTotal;
  TDBText* DBText_QuantidadeVolumeTotal;
  TLabel* lblPesoTotal;
  TDBText* DBText_PesoTotal;
  TLabel* lblPesoMedioCaixa;
  TDBText* DBText_PesoMedioCaixa;
  TLabel* lblPesoMedioVolume;
  TDBText* DBText_PesoMedioVolume;

  void FormShow(TObject* Sender) override;
  virtual void Q_Item_RecepcaoAfterOpen(TDataSet* DataSet);
};

} // namespace kelda
