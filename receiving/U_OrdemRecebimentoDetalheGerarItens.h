#pragma once
// Bulk generation of a receiving order's programmed items: one item for each product line of the order's NF-e
// or return bulletin (the detail form's Q_BuscaItens), all with the warehouse, destination, category,
// production order, entry form, quantities, label and hook-rack settings the user fills once in a template.
// The template is a row inserted into the detail form's Q_RecepcaoItemProgramado, to which the controls are
// bound; it becomes the first item, and every later line gets its values through the same exits the user's
// typing runs. Every row is posted (with the item checks) and applied in one transaction: a failure on any
// row leaves none of them.

#include "framework/C_Single_Form5.h"
#include "host/exports/library_export.h"
#include "platform/sys/variant.h"

#include <string>

namespace kelda {

class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TDBText;
class TField;
class TLabel;
class TQuery;
class TSpeedButton;

class KELDA_EXPORT TF_OrdemRecebimentoDetalheGerarItens : public TF_Single_Form5 {
public:
  // The owner is the detail form, whose item dataset and product lines the form works on.
  explicit TF_OrdemRecebimentoDetalheGerarItens(TComponent* AOwner);
  const char* ClassName() const override { return "TF_OrdemRecebimentoDetalheGerarItens"; }

  // Design.
  TQuery* Q_Transacao;
  TSpeedButton* btnGerar;
  TDBRadioGroup* rgFormaEntrada;
  TLabel* lblAlmoxarifado;
  TDBEdit* DBEdt_Almoxarifado;
  TSpeedButton* Btn_Almoxarifado;
  TDBText* DBText_Almoxarifado;
  TLabel* lblDestino;
  TDBEdit* DBEdt_Destino;
  TSpeedButton* Btn_Destino;
  TDBText* DBText_Destino;
  TLabel* lblCamara;
  TDBText* DBText_Camara;
  TLabel* lblEndereco;
  TDBText* DBText_Endereco;
  TLabel* lblCategoriaPesagem;
  TDBEdit* DBEdt_CategoriaPesagem;
  TSpeedButton* Btn_CategoriaPesagem;
  TDBText* DBText_CategoriaPesagem;
  TLabel* lblOrdemProducao;
  TDBEdit* DBEdt_OrdemProducao;
  TSpeedButton* Btn_OrdemProducao;
  TDBText* DBText_OrdemProducao;
  TDBCheckBox* DBCkBQuantidadeProgramada;
  TDBEdit* DBEdt_QuantidadeProgramada;
  TDBCheckBox* DBCkBImprimeEtiqueta;
  TDBCheckBox* DBCkBGancheira;
  TDBEdit* DBEdt_QuantidadeGancheira;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  virtual void btnGerarClick(TObject* Sender);
  virtual void rgFormaEntradaClick(TObject* Sender);
  virtual void DBCkBGancheiraClick(TObject* Sender);
  virtual void DBCkBQuantidadeProgramadaClick(TObject* Sender);
  virtual void Btn_AlmoxarifadoClick(TObject* Sender);
  virtual void Btn_DestinoClick(TObject* Sender);
  virtual void Btn_CategoriaPesagemClick(TObject* Sender);
  virtual void Btn_OrdemProducaoClick(TObject* Sender);
  virtual void DBEdt_AlmoxarifadoExit(TObject* Sender);
  virtual void DBEdt_DestinoExit(TObject* Sender);
  virtual void DBEdt_CategoriaPesagemExit(TObject* Sender);
  virtual void DBEdt_OrdemProducaoExit(TObject* Sender);
  void DBEdt_AlmoxarifadoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void DBEdt_DestinoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void DBEdt_CategoriaPesagemKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
  // What every generated item takes from the template (numbers 0 when empty) and from the order.
  struct TModelo {
    std::string FormaEntrada;
    double Almoxarifado = 0;
    double Destino = 0;
    double Categoria = 0;
    double OrdemProducao = 0;
    double QuantidadeProgramada = 0;
    double ProgramaQuantidade = 0;
    Variant ImprimirEtiqueta;
    Variant Gancheira;
    double QuantidadeGancheira = 0;
    Variant Paletizar;
    Variant TipoPallet;
    Variant IdModeloPallet;
  };

  void HabilitaOrdemProducao(bool Habilita);
  void AplicaFormaEntrada(const std::string& Forma);
  void HabilitaQuantidadeProgramada(bool Habilita);
  void HabilitaQuantidadeGancheira(bool Habilita);

  TQuery& Item() const;
  TField* Campo(const char* Nome) const;
  bool ItemEmEdicao() const;
  TField* Ordem(const char* Nome) const;
  void Limpa(std::initializer_list<const char*> Campos);
  void Foca(TWinControl* Controle);
  // The lookup dialog: the chosen value goes into the field and the edit's exit runs.
  void Pesquisa(TDBEdit* Edit, const std::string& Sql, int Resultado, int CampoPadrao, int Operador,
                const char* NomeCampo, void (TF_OrdemRecebimentoDetalheGerarItens::*Saida)(TObject*));
  TModelo LeModelo();
  void AplicaModelo(const TModelo& Modelo);
};

} // namespace kelda
