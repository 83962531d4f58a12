#pragma once
// The editors of a receiving order's items, opened by the item buttons of the detail form on its datasets:
// the programmed item (a product with where and how it is received) and the entry form (where and how
// products that were not programmed may be received). Both are one design: the entry form is the programmed
// item less the product, the date and the standard-weight exemption, plus "Paletizar", and every point where
// it behaves otherwise is a field of TVarianteEditorItem. The bulk generation's template form is the same
// design again, on the single-record base form.

#include "framework/C_DetailGrid5.h"
#include "framework/C_Single_Form5.h"
#include "platform/sys/export.h"
#include "platform/sys/variant.h"
#include "platform/vcl/form_design.h"

#include <span>
#include <string>

namespace kelda {

class TDataSource;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBRadioGroup;
class TDBText;
class TField;
class TF_OrdemRecebimentoDetalhe;
class TLabel;
class TListaOrdemRecebimento;
class TQuery;
class TSpeedButton;
class TWinControl;

// What an entry-form code does to the editor's controls: one row of the editor's AplicaFormaEntrada table.
struct TRegraFormaEntrada {
  const char* Formas; // the codes of the row ("LMP"); nullptr: any other code
  bool Categoria;     // the category edit and button enabled
  bool Gancheira;     // "Gancheira" enabled (when disabled it is also unticked)
  bool QuantidadeGancheira;
  enum class TPaletizar { SemEfeito, Habilita, Desabilita, HabilitaDesmarca } Paletizar;
  bool LimpaCategoriaEGancheira; // a category and a hook-rack quantity already entered are cleared
};

// Where the two editors differ.
struct TVarianteEditorItem {
  const char* NomeFormulario;
  const char* Caption;
  // The detail form's dataset and data source of the editor's rows.
  TQuery* TF_OrdemRecebimentoDetalhe::*Itens;
  TDataSource* TF_OrdemRecebimentoDetalhe::*Fonte;
  bool DestinoPelaVisaoNoTipoI; // the BRC view in the destination lookup and exit for an order of type I
  const char* CategoriaNaoLocalizada;
  const char* OrdemProducaoNaoLocalizada;
  // The radio click: true puts the row into edit and writes FORMA_ENTRADA; false writes the caption into
  // DESCRICAO_FORMA_ENTRADA (the binding writes FORMA_ENTRADA).
  bool CliqueGravaForma;
  std::span<const TRegraFormaEntrada> FormasEntrada;
  bool F3NaOrdemProducao = true; // F3 in the production-order edit opens its lookup
};

// The design a form builds: the programmed item's, or the programmed item's without the product, the
// reception date and the standard-weight exemption, its label box captioned "Imprime Etiqueta".
enum class TDesenhoItem { ComProduto, SemProduto };

// The part the item editors share: the entry form, warehouse, destination, category, production order,
// quantity, label and hook-rack controls with their look-ups, exits and enabling routines. It is built on the
// detail base form for the two editors here and on the single-record base form for the bulk generation.
template <class TBase> class KELDA_EXPORT TEditorItemRecepcao : public TBase {
public:
  const char* ClassName() const override { return "TF_OrdemRecebimentoDetalheItem"; }

  // Design.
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

  void FormShow(TObject* Sender) override;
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
  // F3 clicks the edit's lookup button when it is enabled.
  void DBEdt_AlmoxarifadoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void DBEdt_DestinoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void DBEdt_CategoriaPesagemKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void DBEdt_OrdemProducaoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

  void HabilitaOrdemProducao(bool Habilita);
  void HabilitaQuantidadeGancheira(bool Habilita);
  void HabilitaQuantidadeProgramada(bool Habilita);
  void AplicaFormaEntrada(const std::string& Forma);

protected:
  // The list is the one whose header the detail form edits: the order the items belong to.
  TEditorItemRecepcao(TComponent* AOwner, TListaOrdemRecebimento& Lista, const TVarianteEditorItem& Variante);
  // The design with the form's own differences laid over it; then the controls bound to the detail form's
  // data source and the handlers wired.
  void Constroi(TDesenhoItem Desenho, std::span<const TComponenteDesenho> Diferencas = {});

  const TVarianteEditorItem& Variante() const { return FVariante; }
  TF_OrdemRecebimentoDetalhe& Detalhe() const;
  TListaOrdemRecebimento& Lista() const { return FLista; }
  TQuery& Item() const;
  TField* Campo(const char* Nome) const;
  bool ItemEmEdicao() const;
  // The order (the list form's header) and its type, trimmed.
  TField* Ordem(const char* Nome) const;
  std::string TipoRecepcao() const;
  std::string Empresa() const;
  void Limpa(std::initializer_list<const char*> Campos);
  // The warehouse edit and button disabled while the order's default warehouse is used.
  void HabilitaAlmoxarifado();
  // The production order and the entry form's controls as the row being edited has them.
  void HabilitaLinha();
  // The controls the read-only display disables.
  virtual void DesabilitaTudo();
  // A "Paletizar" of the variant (the entry form's); nullptr for the programmed item.
  virtual TDBCheckBox* Paletizar() const { return nullptr; }
  // The lookup dialog: the chosen value goes into the field and the edit's exit runs.
  void Pesquisa(TDBEdit* Edit, const std::string& Sql, int Resultado, int Campo_, int Operador, const char* NomeCampo,
                void (TEditorItemRecepcao::*Saida)(TObject*));

private:
  TListaOrdemRecebimento& FLista;
  const TVarianteEditorItem& FVariante;
  void Prepara();
};

extern template class TEditorItemRecepcao<TF_DetailGrid5>;
extern template class TEditorItemRecepcao<TF_Single_Form5>;
using TF_OrdemRecebimentoDetalheItem = TEditorItemRecepcao<TF_DetailGrid5>;

// What the bulk generation's template form does as the programmed item does, and where it differs: the
// destination always from the table, the radio click writing the caption, no F3 on the production order.
extern const TVarianteEditorItem VarianteGeracaoItens;

// The programmed-item editor.
class KELDA_EXPORT TF_OrdemRecebimentoDetalheItemProgramado : public TF_OrdemRecebimentoDetalheItem {
public:
  TF_OrdemRecebimentoDetalheItemProgramado(TComponent* AOwner, TListaOrdemRecebimento& Lista);
  ~TF_OrdemRecebimentoDetalheItemProgramado() override;
  const char* ClassName() const override { return "TF_OrdemRecebimentoDetalheItemProgramado"; }

  // Design: what the entry-form editor has not.
  TLabel* lblDataRecepcao;
  TDBDateEdit* DBEdt_DataRecepcao;
  TLabel* lblProduto;
  TDBEdit* DBEdt_CodigoProduto;
  TSpeedButton* Btn_Produto;
  TDBText* DBText_Produto;
  TDBCheckBox* chkIgnorarPesoPadrao;

  // The product code last processed: leaving the product edit without a change does nothing.
  std::string vCodigoProdutoOLD;

  void FormShow(TObject* Sender) override;
  void FormActivate(TObject* Sender) override;
  virtual void DBCkBImprimeEtiquetaClick(TObject* Sender);
  virtual void Btn_ProdutoClick(TObject* Sender);
  virtual void DBEdt_CodigoProdutoExit(TObject* Sender);
  void DBEdt_CodigoProdutoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

  // The product's label and receiving-form rules, on this form and on the detail form.
  void AplicaRegrasProduto(const std::string& CodigoProduto);

protected:
  void DesabilitaTudo() override;

private:
  // The product's fields cleared; the typed code kept when asked.
  void LimpaProduto(bool MantemCodigo);
  // A refused product: the warning, the focus back on the edit, the product cleared, nothing remembered.
  void RecusaProduto(const std::string& Mensagem, bool MantemCodigo);
  // The product's fields from a row found (columns DESCRICAO and the rest, as text).
  void PreencheProduto(const Variant& Descricao, const Variant& Sequencial, const Variant& PermitePesoPadrao,
                       const Variant& Movimentacao, const Variant& FormaMovimentacao, const Variant& FormaRecebimento);
};

// The entry-form editor.
class TF_OrdemRecebimentoDetalheFormaEntrada : public TF_OrdemRecebimentoDetalheItem {
  // Written as the programmed-item editor's differences, not as a copy: its design is the programmed item's
  // without the product (no product, date or exemption) plus the table DiferencasFormaEntrada ("Paletizar"),
  // its behaviour the shared editor's with the parameter set VarianteFormaEntrada (destination always from the
  // table, its own not-found messages, the radio click writing the caption, its own AplicaFormaEntrada table),
  // and its show the steps below; it has no product routine and no FormActivate of its own.
public:
  TF_OrdemRecebimentoDetalheFormaEntrada(TComponent* AOwner, TListaOrdemRecebimento& Lista);
  ~TF_OrdemRecebimentoDetalheFormaEntrada() override;
  const char* ClassName() const override { return "TF_OrdemRecebimentoDetalheFormaEntrada"; }

  TDBCheckBox* DBCkBPaletizar;

  void FormShow(TObject* Sender) override;

protected:
  void DesabilitaTudo() override;
  TDBCheckBox* Paletizar() const override { return DBCkBPaletizar; }
};

// The editors the detail form has open; null otherwise.
extern TF_OrdemRecebimentoDetalheItemProgramado* F_OrdemRecebimentoDetalheItemProgramado;
extern TF_OrdemRecebimentoDetalheFormaEntrada* F_OrdemRecebimentoDetalheFormaEntrada;

} // namespace kelda
