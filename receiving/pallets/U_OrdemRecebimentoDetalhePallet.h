#pragma once
// Generating the pallets of a receiving order before its goods arrive: the products of the order's programmed
// items with the invoice's quantities and a suggested number of pallets for the chosen model, how many to
// generate per product, and one label per pallet printed from the model's label layout on a printer chosen
// by name. The detail form opens it modally; the order is the list form's current row.
//
// The pallets of one generation and their labels are one unit: the label layout and the printer are checked
// before anything is written, the pallets are inserted in one transaction, every label is filled before the
// first is sent, and the transaction commits only when every label reached the printer. A failed label
// rolls the pallets back and names, by pallet, the labels that were not sent (and those already printed).

#include "framework/C_Single_Form5.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"

#include <string>
#include <vector>

namespace kelda {

class TComboBox;
class TcxGrid;
class TcxGridDBTableView;
class TDataSet;
class TDataSource;
class TDBLookupComboBox;
class TLabel;
class TListaOrdemRecebimento;
class TPanel;
class TQuery;
class TSpeedButton;
class TUpdateSQL;

class KELDA_EXPORT TF_OrdemRecebimentoDetalhePallet : public TF_Single_Form5 {
public:
  // The order is the current row of the list's header.
  TF_OrdemRecebimentoDetalhePallet(TComponent* AOwner, TListaOrdemRecebimento& Lista);
  const char* ClassName() const override { return "TF_OrdemRecebimentoDetalhePallet"; }

  // Design.
  TSpeedButton* btnGerar;
  TPanel* pnlOpcoes;
  TLabel* lblImpressora;
  TComboBox* cmbImpressora;
  TLabel* lblModeloPallet;
  TDBLookupComboBox* cmbModeloPallet;
  TSpeedButton* b_SelecionarTodos;
  TSpeedButton* b_DesmarcarTodos;
  TcxGrid* grdProdutosPallet;
  TcxGridDBTableView* grdProdutosPalletView;
  TQuery* Q_Modelo;
  TDataSource* DS_Modelo;
  TQuery* Q_ProdutosPallet;
  TUpdateSQL* updProdutosPallets;
  TDataSource* DS_ProdutosPallet;
  TQuery* Q_LayoutExp;
  TQuery* Q_EtiquetaZPL;

  // Handlers.
  void FormShow(TObject* Sender) override;
  virtual void cmbModeloPalletCloseUp(TObject* Sender);
  virtual void cmbModeloPalletExit(TObject* Sender);
  virtual void b_SelecionarTodosClick(TObject* Sender);
  virtual void b_DesmarcarTodosClick(TObject* Sender);
  virtual void btnGerarClick(TObject* Sender);
  virtual void Q_ProdutosPalletAfterOpen(TDataSet* DataSet);

  // Routines.
  // Reopens the products for the current model and the order's invoice; ticks and typed quantities are lost.
  void CarregaProdutos();
  // `gerar` of the product row of every grid record, found by the record's product code.
  void MarcaProdutos(int Valor);

  // The model's values a pallet takes (the current row of Q_Modelo).
  struct TModeloPallet {
    Variant Id, QuantidadePadrao, QuantidadeMinima, QuantidadeMaxima, CodigoCliente, TaraPallet, TaraRack, TaraStretch,
        TaraCantoneira, DesmontarPallet, IdLayoutPallet, IdLayoutCaixa;
  };
  TModeloPallet ModeloAtual() const;
  // Inserts one pallet of the product into the caller's transaction; answers its id.
  double InserePallet(const TModeloPallet& Modelo, const Variant& SequencialProduto, const Variant& CodigoAlmoxarifado,
                      const std::string& NomeTerminal);
  // The labels of one pallet, one per row of the layout's query: the layout's template with every
  // "<<" field ">>" (any letter case) replaced by the row's value; unknown placeholders stay. No layout row
  // whose NOVO_LAYOUT is 1: no label.
  std::vector<std::string> MontaEtiquetas(const std::string& IdPallet, const std::string& IdLayout);
  // Fills and sends the labels of one pallet, one print job each.
  void ImprimeEtiquetaPallet(const std::string& IdPallet, const std::string& IdLayout, const std::string& Impressora);
  // One text print job on the first installed printer of exactly that name (which becomes the application's
  // printer; with none, the current printer stays): the text and a line break.
  void EnviaImpressora(const std::string& Impressora, const std::string& Texto);
  // The pallets the last generation of this form stored (their ids); none after a failed one.
  const std::vector<std::string>& PalletsGerados() const { return FPalletsGerados; }

private:
  TListaOrdemRecebimento& FLista;
  std::vector<std::string> FPalletsGerados;
  TQuery& Ordem() const;
  bool AbreLayout(const std::string& IdLayout);
  void Gera();
};

} // namespace kelda
