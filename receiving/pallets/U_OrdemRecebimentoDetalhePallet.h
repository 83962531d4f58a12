#pragma once
// Generating the pallets of a receiving order before its goods arrive: the products of the order's programmed
// items with the invoice's quantities and a suggested number of pallets for the chosen model, how many to
// generate per product, and one label per pallet printed from the model's label layout on a printer chosen
// by name. The detail form opens it modally; the order is the list form's current row.
//
// The pallets of one generation and their labels are one unit: the label layout and the printer are checked
// before anything is written, the pallets are inserted in one transaction, every label is filled before the
// first is written, and the labels wait, whole, out of the printer's reach (THeldPrintJobs) until the transaction
// commits; only then are they released to the printer. A label that cannot be written rolls the pallets back and
// leaves no label. A generation stopped after its commit (a process killed, a printer that refused the release)
// leaves its labels held: the form's next opening, or the next generation on that printer, sends the labels of
// the pallets the database holds and withdraws any other. On a printer of the print server the generation is one
// job, made (and so refused, naming the printer and the server's reason) before anything is stored and sent whole
// after the commit. Messages name the pallets in ranges.

#include "framework/C_Single_Form5.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"

#include <optional>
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
class THeldPrintJobs;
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
  // "<<" field ">>" (any letter case) replaced by the row's value, printed as its text (PreencheEtiquetaZPL);
  // unknown placeholders stay. No layout row whose NOVO_LAYOUT is 1: no label.
  std::vector<std::string> MontaEtiquetas(const std::string& IdPallet, const std::string& IdLayout);
  // Fills the labels of one pallet into the generation's jobs, one print job each.
  void ImprimeEtiquetaPallet(const std::string& IdPallet, const std::string& IdLayout, THeldPrintJobs& Etiquetas);
  // One text print job of the pallet among the generation's: the label and a line break.
  void EnviaImpressora(THeldPrintJobs& Etiquetas, const std::string& IdPallet, const std::string& Etiqueta);
  // Completes or withdraws what stopped generations left held for the printer: the labels of the pallets this
  // database holds are sent (and the clerk told which), any other withdrawn. Answers the pallets sent.
  std::vector<std::string> RecuperaEtiquetas(const std::string& Impressora);
  // The pallets the last generation of this form stored (their ids); none after a failed one.
  const std::vector<std::string>& PalletsGerados() const { return FPalletsGerados; }

private:
  TListaOrdemRecebimento& FLista;
  std::vector<std::string> FPalletsGerados;
  TQuery& Ordem() const;
  bool AbreLayout(const std::string& IdLayout);
  void Gera();
  // The database a generation's held labels belong to, kept with them.
  std::string NotaEtiquetas() const;
  std::optional<std::vector<bool>> DecideEtiquetas(const std::string& Nota, const std::vector<std::string>& Ids);
  void RecuperaTodasEtiquetas();
};

} // namespace kelda
