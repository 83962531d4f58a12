#pragma once
// The field mapping of the outside slip-registration service, as data for a client that would build its
// JSON documents: five lists of key texts, each with a TDeDadosParaJSON attached. The lists are built when
// the library loads and freed when it unloads; nothing in the library reads them.
//
//   const int i = MapeamentoTitulo->IndexOf("VALOR");
//   auto* entrada = static_cast<TDeDadosParaJSON*>(MapeamentoTitulo->Objects(i));   // "TituloValor", tpMoney

#include "bank_slips/model/UDeDadosParaJSON.h"
#include "platform/sys/string_list.h"

namespace kelda {

// Keyed by the dataset column (empty where the entry has none; the empty key repeats).
extern TStringList* MapeamentoTitulo;
extern TStringList* MapeamentoTipoImpressao;
// Keyed by the service's field name; the entries carry only the type.
extern TStringList* MapeamentoCedente;
extern TStringList* MapeamentoConta;
extern TStringList* MapeamentoConvenio;

// Frees the entry attached to every key (an entry that fails to go is passed over), then the list, and
// empties the variable; nothing when the variable is already empty.
void LiberarMapeamento(TStringList*& ALista);

// The load and unload steps of the mapping: the five lists built in order, and freed in the same order.
void InicializarMapeamentoRegistraBoleto();
void FinalizarMapeamentoRegistraBoleto();

} // namespace kelda
