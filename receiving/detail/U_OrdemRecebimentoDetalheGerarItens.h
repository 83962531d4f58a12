#pragma once
// Bulk generation of a receiving order's programmed items: one item for each product line of the order's NF-e
// or return bulletin (the detail form's Q_BuscaItens), all with the warehouse, destination, category,
// production order, entry form, quantities, label and hook-rack settings the user fills once in a template.
// The template is a row inserted into the detail form's Q_RecepcaoItemProgramado, to which the controls are
// bound; it becomes the first item, and every later line gets its values through the same exits the user's
// typing runs. Every row is posted (with the item checks) and applied in one transaction: a failure on any
// row leaves none of them.

#include "platform/sys/export.h"
#include "receiving/detail/U_OrdemRecebimentoDetalheItemProgramado.h"

#include <string>

namespace kelda {

class TQuery;
class TSpeedButton;

// The template is the programmed item's editor without a product (its controls, look-ups, exits and enabling
// routines, with the differences of VarianteGeracaoItens) on the single-record base form; what is its own is
// the generation.
class KELDA_EXPORT TF_OrdemRecebimentoDetalheGerarItens : public TEditorItemRecepcao<TF_Single_Form5> {
public:
  // The owner is the detail form, whose item dataset and product lines the form works on.
  TF_OrdemRecebimentoDetalheGerarItens(TComponent* AOwner, TListaOrdemRecebimento& Lista);
  const char* ClassName() const override { return "TF_OrdemRecebimentoDetalheGerarItens"; }

  // Design: what the template editor has not.
  TQuery* Q_Transacao;
  TSpeedButton* btnGerar;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  virtual void btnGerarClick(TObject* Sender);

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

  TModelo LeModelo();
  void AplicaModelo(const TModelo& Modelo);
};

} // namespace kelda
