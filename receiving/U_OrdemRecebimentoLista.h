#pragma once
// What the forms the order list opens (the detail form and its companions: items, look-ups, pallets) read of
// the list: its header dataset and the physical return record with their sources, the company's reception
// and entry-note parameters, the company chosen and the user's right to it, its band colours and the NF-e key
// check. TF_OrdemRecebimento implements it and hands itself to the detail form it opens, which hands it on to the
// companions it opens.
// It sits at the top of receiving/, below every sub-folder, so that detail/ and pallets/ reach the list without
// including orders/, which opens them.

#include "platform/sys/export.h"
#include "platform/sys/variant.h"
#include "platform/vcl/controls.h"

#include <string>

namespace kelda {

class TDataSource;
class TQuery;

class KELDA_EXPORT TListaOrdemRecebimento {
public:
  // The header dataset the whole workflow edits (KELDA_VEN.RECEPCAO_PRODUTO) and its source.
  virtual TQuery* Cabecalho() const = 0;
  virtual TDataSource* FonteCabecalho() const = 0;
  // The physical return record of an order of type "D" and its source.
  virtual TQuery* DevolucaoFisica() const = 0;
  virtual TDataSource* FonteDevolucaoFisica() const = 0;
  virtual void ReabreDevolucaoFisica() = 0;
  // The company's reception parameters and its entry-note parameters.
  virtual TQuery* Parametros() const = 0;
  virtual TQuery* NotaEntradaParametro() const = 0;
  // The company chosen in the filter (Null when none).
  virtual Variant EmpresaSelecionada() const = 0;
  // A company the user may work in now passes; any other (none too) is refused by name and aborts. Every control
  // that writes an order asks it of the order's company.
  virtual void VerificaPermissaoEmpresa(const Variant& Empresa) = 0;
  // The colour of the list grid's band of that caption (the window colour when there is none).
  virtual TColor CorBanda(const std::string& Caption) const = 0;
  // The check the detail form runs on leaving the NF-e key edit: empty passes, else its length and check digit;
  // a wrong key shows its message and aborts.
  virtual void ValidaChaveAcessoNFe(const std::string& ChaveAcesso) = 0;

protected:
  // A view of the list form, which its owner frees; never freed through this.
  ~TListaOrdemRecebimento() = default;
};

} // namespace kelda
