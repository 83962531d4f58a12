#pragma once
// The row editor of a traced item: one slaughter piece (type "A") or finished-product batch (type "P") of the
// traceability tab's dataset, which it edits in place; it shows the blocks of fields the order's type and
// identification mode call for, looks up product, species, age band and breed, and after a save can make
// copies of the row with the following slaughter sequences.

#include "framework/C_DetailGrid5.h"
#include "platform/sys/variant.h"

#include <array>
#include <string>

namespace kelda {

class TDataSource;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBText;
class TLabel;
class TNumEdit;
class TOrdemRecebimentoDetalheRastreabilidade;
class TPanel;
class TQuery;
class TSpeedButton;

class TF_OrdemRecebimentoDetalheRastreabilidadeAbate : public TF_DetailGrid5 {
public:
  TF_OrdemRecebimentoDetalheRastreabilidadeAbate(TComponent* AOwner,
                                                 TOrdemRecebimentoDetalheRastreabilidade* Rastreabilidade);
  ~TF_OrdemRecebimentoDetalheRastreabilidadeAbate() override;
  const char* ClassName() const override { return "TF_OrdemRecebimentoDetalheRastreabilidadeAbate"; }

  // Design.
  TDataSource* DS_Cabecalho;
  TPanel* pnlTop;
  TLabel* lblSequencial;
  TDBEdit* DBEdt_Sequencial;
  TLabel* lblBanda;
  TDBEdit* DBEdt_Banda;
  TPanel* Pnl_GeraCopias;
  TLabel* lblGerar;
  TNumEdit* DBEdt_GerarCopia;
  TLabel* lblCopias;
  TPanel* pnlProduto;
  TLabel* lblProduto;
  TDBEdit* DBEdt_CodigoProduto;
  TSpeedButton* Btn_Produto;
  TDBText* DBText_DescricaoProduto;
  TLabel* lblOrgaoSanitario;
  TDBEdit* DBEdt_OrgaoSanitario;
  TDBEdit* DBEdt_Sif;
  TPanel* pnlRastreabAbate;
  TLabel* lblDataAbate;
  TDBDateEdit* DBEdt_DataAbate;
  TLabel* lblEspecie;
  TDBEdit* DBEdt_Especie;
  TSpeedButton* Btn_Especie;
  TDBText* DBText_Especie;
  TLabel* lblSexo;
  TDBText* DBText_Sexo;
  TLabel* lblIdade;
  TDBEdit* DBEdt_Idade;
  TSpeedButton* Btn_Idade;
  TDBText* DBText_Idade;
  TLabel* lblRaca;
  TDBEdit* DBEdt_Raca;
  TSpeedButton* Btn_Raca;
  TDBText* DBText_Raca;
  TLabel* lblDia;
  TDBEdit* DBEdt_Dia;
  TLabel* lblPh;
  TDBEdit* DBEdt_Ph;
  TLabel* lblMaturacao;
  TDBEdit* DBEdt_Maturacao;
  TPanel* pnlRastreabProduto;
  TLabel* lblDocumento;
  TDBComboBox* DBCmb_TipoDocumento;
  TDBEdit* DBEdt_Documento;
  TLabel* lblSifProduto;
  TDBEdit* DBEdt_SifProduto;
  TLabel* lblDataProducao;
  TDBDateEdit* DBEdt_DataProducao;
  TLabel* lblDataValidade;
  TDBDateEdit* DBEdt_DataValidade;
  TLabel* lblLote;
  TDBEdit* DBEdt_Lote;
  TLabel* lblVolumes;
  TDBEdit* DBEdt_Volumes;
  TLabel* lblQuantidade;
  TDBEdit* DBEdt_Quantidade;
  TDBText* DBText_Unidade;

  void FormShow(TObject* Sender) override;
  void B_GravaClick(TObject* Sender) override;
  void Btn_ProdutoClick(TObject* Sender);
  void Btn_EspecieClick(TObject* Sender);
  void Btn_IdadeClick(TObject* Sender);
  void Btn_RacaClick(TObject* Sender);
  void DBEdt_CodigoProdutoExit(TObject* Sender);
  void DBEdt_EspecieExit(TObject* Sender);
  void DBEdt_IdadeExit(TObject* Sender);
  void DBEdt_RacaExit(TObject* Sender);
  // F3 clicks the edit's lookup button.
  void DBEdt_CodigoProdutoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void DBEdt_EspecieKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void DBEdt_IdadeKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void DBEdt_RacaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

  // Copies of the saved row with the next slaughter sequences, all in one transaction; a sequence the order
  // already holds for the row's band refuses them all.
  void GeraCopiasRegistro(int Copias, TQuery* Rastreabilidade);

private:
  // The lookup dialog on the statement; the chosen value goes into the field and the exit handler runs.
  void Pesquisa(TDBEdit* Edit, const std::string& Sql, const char* Campo,
                void (TF_OrdemRecebimentoDetalheRastreabilidadeAbate::*Saida)(TObject*));
  // A register looked up by the code in the edit: its description, and its key when the code is not the key.
  struct TRegistroPesquisa {
    const char* Tabela;
    const char* CampoCodigo;
    const char* ColunaCodigo;
    const char* CampoDescricao;
    const char* CampoChave;            // the row's key field, filled by the column of the same name
    std::array<const char*, 2> Extras; // other fields cleared with the code
    const char* Mensagem;
  };
  // The exit of a code edit: an empty text clears the register's fields; a code not found warns (see
  // NaoLocalizado). True when a register was found and filled.
  bool SaidaRegistro(TDBEdit* Edit, const TRegistroPesquisa& Registro);
  // The warning of a code not found, the focus kept on the edit (the exit refused).
  [[noreturn]] void NaoLocalizado(TDBEdit* Edit, const char* Mensagem);
  TOrdemRecebimentoDetalheRastreabilidade* FRastreabilidade;
};

// The row editor the traceability tab has open; null otherwise.
extern TF_OrdemRecebimentoDetalheRastreabilidadeAbate* F_OrdemRecebimentoDetalheRastreabilidadeAbate;

} // namespace kelda
