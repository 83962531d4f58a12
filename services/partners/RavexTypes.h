#pragma once
// The wire types of the delivery-monitoring service, named ahead, and its array types. Every type lives in the
// service's own namespace. The service shares no type with the transport-management service: the types whose
// XML names that service uses too are named with the prefix WSIntegracaoRavex (WSIntegracaoRavex::Viagem is
// this service's XML type "Viagem") and are found by their namespace.

#include "platform/soap/contract.h"

#include <string_view>

namespace kelda::services::Ravex {

inline constexpr std::string_view Namespace = "http://www.ravex.com.br/WSIntegracaoRavex";

namespace WSIntegracaoRavex {
class Viagem;
class NotaFiscal;
class Pessoa;
class Motorista;
class Cliente;
class Produto;
} // namespace WSIntegracaoRavex

class programacao;
class DestinatarioProgramacao;
class sgrAdicionarProgramacaoResult;
class sgrEditarProgramacaoResult;
class ReturnDataset;
class ReturnDataset2;
class sgrCancelaProgramacaoResult;
class sgrRetornaReservasClienteResult;
class sgrRetornaReservasCliente;
class Table1;
class Retorno;
class Entrega;
class Item;
class ViagemPlanejada;
class EntregaPlanejada;
class RoteiroViagem;
class CoordenadaRoteiro;
class Transportadora;
class RetornoDevolucao;
class ItemDevolucao;
class Anomalia;
class ItemAnomalia;
class NotaEntregue;
class StatusVeiculo;
class Indicadores;

// The array types. Where a holding member registers an item name, the declaration gives it; the three members
// without one and the arrays returned as results write their items under the item type's XML name. The SOAP
// binding and the HTTP bindings return arrays of the same XML name declared twice: the HTTP form is the second.
inline constexpr soap::ArrayDecl ArrayOfEntregaDecl{"ArrayOfEntrega", Namespace, ""};
inline constexpr soap::ArrayDecl ArrayOfTable1Decl{"ArrayOfTable1", Namespace, "Table1"};
inline constexpr soap::ArrayDecl ArrayOfDestinatarioProgramacaoDecl{"ArrayOfDestinatarioProgramacao", Namespace,
                                                                    "DestinatarioProgramacao"};
inline constexpr soap::ArrayDecl ArrayOfAnomaliaDecl{"ArrayOfAnomalia", Namespace, ""};
inline constexpr soap::ArrayDecl ArrayOfAnomaliaHttpDecl{"ArrayOfAnomalia", Namespace, "", "ArrayOfAnomaliaHttp"};
inline constexpr soap::ArrayDecl ArrayOfItemAnomaliaDecl{"ArrayOfItemAnomalia", Namespace, "ItemAnomalia"};
inline constexpr soap::ArrayDecl ArrayOfCoordenadaRoteiroDecl{"ArrayOfCoordenadaRoteiro", Namespace,
                                                              "CoordenadaRoteiro"};
inline constexpr soap::ArrayDecl ArrayOfEntregaPlanejadaDecl{"ArrayOfEntregaPlanejada", Namespace, "EntregaPlanejada"};
inline constexpr soap::ArrayDecl ArrayOfNotaEntregueDecl{"ArrayOfNotaEntregue", Namespace, ""};
inline constexpr soap::ArrayDecl ArrayOfNotaEntregueHttpDecl{"ArrayOfNotaEntregue", Namespace, "",
                                                             "ArrayOfNotaEntregueHttp"};
inline constexpr soap::ArrayDecl ArrayOfIndicadoresDecl{"ArrayOfIndicadores", Namespace, ""};
inline constexpr soap::ArrayDecl ArrayOfNotaFiscalDecl{"ArrayOfNotaFiscal", Namespace, "",
                                                       "WSIntegracaoRavex.ArrayOfNotaFiscal"};
inline constexpr soap::ArrayDecl ArrayOfItemDecl{"ArrayOfItem", Namespace, ""};
inline constexpr soap::ArrayDecl ArrayOfItemDevolucaoDecl{"ArrayOfItemDevolucao", Namespace, "ItemDevolucao"};
inline constexpr soap::ArrayDecl ArrayOfRetornoDevolucaoDecl{"ArrayOfRetornoDevolucao", Namespace, ""};
inline constexpr soap::ArrayDecl ArrayOfRetornoDevolucaoHttpDecl{"ArrayOfRetornoDevolucao", Namespace, "",
                                                                 "ArrayOfRetornoDevolucaoHttp"};

using ArrayOfEntrega = soap::ArrayOf<Entrega, ArrayOfEntregaDecl>;
using ArrayOfTable1 = soap::ArrayOf<Table1, ArrayOfTable1Decl>;
using ArrayOfDestinatarioProgramacao = soap::ArrayOf<DestinatarioProgramacao, ArrayOfDestinatarioProgramacaoDecl>;
using ArrayOfAnomalia = soap::ArrayOf<Anomalia, ArrayOfAnomaliaDecl>;
using ArrayOfAnomaliaHttp = soap::ArrayOf<Anomalia, ArrayOfAnomaliaHttpDecl>;
using ArrayOfItemAnomalia = soap::ArrayOf<ItemAnomalia, ArrayOfItemAnomaliaDecl>;
using ArrayOfCoordenadaRoteiro = soap::ArrayOf<CoordenadaRoteiro, ArrayOfCoordenadaRoteiroDecl>;
using ArrayOfEntregaPlanejada = soap::ArrayOf<EntregaPlanejada, ArrayOfEntregaPlanejadaDecl>;
using ArrayOfNotaEntregue = soap::ArrayOf<NotaEntregue, ArrayOfNotaEntregueDecl>;
using ArrayOfNotaEntregueHttp = soap::ArrayOf<NotaEntregue, ArrayOfNotaEntregueHttpDecl>;
using ArrayOfIndicadores = soap::ArrayOf<Indicadores, ArrayOfIndicadoresDecl>;
using ArrayOfItem = soap::ArrayOf<Item, ArrayOfItemDecl>;
using ArrayOfItemDevolucao = soap::ArrayOf<ItemDevolucao, ArrayOfItemDevolucaoDecl>;
using ArrayOfRetornoDevolucao = soap::ArrayOf<RetornoDevolucao, ArrayOfRetornoDevolucaoDecl>;
using ArrayOfRetornoDevolucaoHttp = soap::ArrayOf<RetornoDevolucao, ArrayOfRetornoDevolucaoHttpDecl>;
namespace WSIntegracaoRavex {
using ArrayOfNotaFiscal = soap::ArrayOf<NotaFiscal, ArrayOfNotaFiscalDecl>;
} // namespace WSIntegracaoRavex

} // namespace kelda::services::Ravex
