#pragma once
// The detail form of one receiving order: it edits the list form's own header dataset (its controls are bound
// to F_OrdemRecebimento->DS_MainTable) and saves through the detail base form. This form holds the header's
// fields and the tabs that the header rules focus; the item, return, traceability and state screens build on
// it.

#include "framework/C_DetailGrid5.h"
#include "platform/sys/variant.h"

#include <string>

namespace kelda {

class TDataSource;
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBText;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TTabSheet;

class TF_OrdemRecebimentoDetalhe : public TF_DetailGrid5 {
public:
  // The owner is the list form, whose header dataset the controls edit.
  explicit TF_OrdemRecebimentoDetalhe(TComponent* AOwner);
  ~TF_OrdemRecebimentoDetalhe() override;
  const char* ClassName() const override { return "TF_OrdemRecebimentoDetalhe"; }

  TQuery* Q_Tipo_Ordem_Recebimento;
  TDataSource* DS_Tipo_Ordem_Recebimento;
  TPanel* pnlTopo;
  TLabel* lblOrdemRecebimento;
  TDBEdit* DBEdt_OrdemRecebimento;
  TLabel* lblTipo;
  TDBLookupComboBox* DBLookupComboBox1;
  TDBText* DBText_SituacaoRecebimento;
  TPanel* pnlRecepcao;
  TLabel* lblEntidade;
  TDBEdit* DBEdt_Entidade;
  TDBText* DBText_NomeEntidade;
  TLabel* lblOrdemCompra;
  TDBEdit* DBEdt_OrdemCompraAno;
  TDBEdit* DBEdt_OrdemCompra;
  TLabel* lblChaveAcessoNFe;
  TDBEdit* DBEdt_ChaveAcessoNFe;
  TLabel* lblDocumento;
  TDBEdit* DBEdt_Documento;
  TLabel* lblSerie;
  TDBEdit* DBEdt_Serie;
  TLabel* lblDataRecepcao;
  TDBEdit* DBEdt_DataRecepcao;
  TPageControl* PageControl1;
  TTabSheet* TbS_ItensReceber;
  TLabel* lblAlmoxarifadoPadrao;
  TDBEdit* DBEdt_AlmoxarifadoPadrao;
  TDBText* DBText_NomeAlmoxarifado;
  TDBCheckBox* DBCkBPaletizar;
  TTabSheet* TbSOutrasInformacoes;
  TLabel* lblTransportadora;
  TDBEdit* DBEdt_Transportadora;
  TDBText* DBText_RazaoTransportadora;
  TLabel* lblPlacaVeiculo;
  TDBEdit* DBEdt_PlacaVeiculo;
  TLabel* lblObservacoes;
  TDBEdit* DBEdt_Observacoes;
  TTabSheet* TbSRastreabilidade;
  TLabel* lblHabilitacao;
  TDBEdit* DBEdt_Habilitacao;
  TDBText* DBText_Procedencia;

  void FormShow(TObject* Sender) override;
  // The entity check: its name, its activity and its sanitary data.
  virtual void DBEdt_EntidadeExit(TObject* Sender);
  virtual void DBEdt_ChaveAcessoNFeExit(TObject* Sender);
  virtual void DBLookupComboBox1CloseUp(TObject* Sender);
  // The supplier's S.I.F., sanitary body and CNPJ copied into the header where they differ.
  void AtualizaDadosSanitariosEntidade(const Variant& CodigoEntidade);
  // Refuses to leave "Paletizar" unticked while programmed items of the order must be palletised.
  void VerificaPaletizacaoObrigatoria();
};

// The detail form the list form has open; null otherwise.
extern TF_OrdemRecebimentoDetalhe* F_OrdemRecebimentoDetalhe;

} // namespace kelda
