/*
 * Each SOAP record here is a constexpr soap::Contract paired with an empty class. The contract
 * holds the element name, the XML namespace and the typed members with their flags. The class
 * passes itself and that contract to soap::DataContract, so everything the class offers comes from
 * that base. Records nest by naming another contract class as a member type, as FinalidadeProduto
 * does with PlanoDeConta and AlteracaoPedido does with Pessoa. The closing block declares each
 * DataContract specialisation extern, so units that include this header use instantiations made
 * elsewhere instead of building their own.
 */
#pragma once
// Reference contracts of the order and product side: a product's classifications, delivery and sales
// channels, the shipper's cargo type, loading blocks, the packages and accounting data of an invoice, and the
// order-alteration request.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Throughout this file, string, array and nested-record members are flagged Optional | Nillable,
// while int, bool, decimal, date and other scalar-typed members carry Optional alone. Here both
// account members are nested PlanoDeConta records, one under PlanoContaCredito and one under
// PlanoContaDebito.
inline constexpr auto FinalidadeProdutoContract =
    soap::Contract("FinalidadeProduto", ns::EmbarcadorPedido,                                        //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),         //
                   soap::Member<PlanoDeConta>("PlanoContaCredito", soap::Optional | soap::Nillable), //
                   soap::Member<PlanoDeConta>("PlanoContaDebito", soap::Optional | soap::Nillable));
// The empty body is deliberate: the class only names itself and its contract to the DataContract
// base, so adding a member means editing the contract above, not this class.
class FinalidadeProduto : public soap::DataContract<FinalidadeProduto, FinalidadeProdutoContract> {};

// Has the same CodigoIntegracao and Descricao pair as TipoDT, UnidadeNegocio and MesoRegiao in
// CargasReferencias.h, but it is bound to ns::EmbarcadorPedido. The element name and namespace are
// what set these records apart, not their members.
inline constexpr auto MarcaProdutoContract =
    soap::Contract("MarcaProduto", ns::EmbarcadorPedido,                                            //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class MarcaProduto : public soap::DataContract<MarcaProduto, MarcaProdutoContract> {};

// Its first four members match EnderecoProduto below. Only this record adds the Roteiriza bool,
// and the two are bound to different namespaces: EmbarcadorPedido here and EmbarcadorProdutos
// there.
inline constexpr auto LinhaSeparacaoContract =
    soap::Contract("LinhaSeparacao", ns::EmbarcadorPedido,                                              //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),     //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),            //
                   soap::Member<Embarcador::Filial::Filial>("Filial", soap::Optional | soap::Nillable), //
                   soap::Member<int>("NivelPrioridade", soap::Optional),                                //
                   soap::Member<bool>("Roteiriza", soap::Optional));
class LinhaSeparacao : public soap::DataContract<LinhaSeparacao, LinhaSeparacaoContract> {};

// This is the only contract in this file bound to ns::EmbarcadorProdutos; NivelPrioridade is an
// int flagged Optional only.
inline constexpr auto EnderecoProdutoContract =
    soap::Contract("EnderecoProduto", ns::EmbarcadorProdutos,                                           //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),     //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),            //
                   soap::Member<Embarcador::Filial::Filial>("Filial", soap::Optional | soap::Nillable), //
                   soap::Member<int>("NivelPrioridade", soap::Optional));
class EnderecoProduto : public soap::DataContract<EnderecoProduto, EnderecoProdutoContract> {};

// Holds single values rather than a list, despite its plural name. Situacao and UsoMaterial use
// the SituacaoFilial and UsoMaterial types and, unlike the two string members, carry no Nillable
// flag.
inline constexpr auto FiliaisContract =
    soap::Contract("Filiais", ns::WebServicePedido,                                                 //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NCM", soap::Optional | soap::Nillable),              //
                   soap::Member<SituacaoFilial>("Situacao", soap::Optional),                        //
                   soap::Member<UsoMaterial>("UsoMaterial", soap::Optional));
class Filiais : public soap::DataContract<Filiais, FiliaisContract> {};

// All six members are Optional | Nillable strings, Nivel included, so every value of this record
// is carried as text.
inline constexpr auto OrganizacaoContract =
    soap::Contract("Organizacao", ns::WebServicePedido,                                                //
                   soap::Member<soap::String>("Canal", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::String>("DescricaoHierarquia", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Hierarquia", soap::Optional | soap::Nillable),          //
                   soap::Member<soap::String>("Nivel", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("Setor", soap::Optional | soap::Nillable));
class Organizacao : public soap::DataContract<Organizacao, OrganizacaoContract> {};

// DataFabricacao and DataValidade are TXSDateTime members and QuantidadeLote is a TXSDecimal, all
// flagged Optional only. NumeroLote is the one member that may also be nil.
inline constexpr auto LoteContract =
    soap::Contract("Lote", ns::EmbarcadorNFe,                                                 //
                   soap::Member<soap::TXSDateTime>("DataFabricacao", soap::Optional),         //
                   soap::Member<soap::TXSDateTime>("DataValidade", soap::Optional),           //
                   soap::Member<soap::String>("NumeroLote", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("QuantidadeLote", soap::Optional));
class Lote : public soap::DataContract<Lote, LoteContract> {};

// CanalEntrega and CanalVenda below have identical member lists and namespace; they differ only in
// element name.
inline constexpr auto CanalEntregaContract =
    soap::Contract("CanalEntrega", ns::EmbarcadorPedido,                                            //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),        //
                   soap::Member<Embarcador::Filial::Filial>("Filial", soap::Optional | soap::Nillable));
class CanalEntrega : public soap::DataContract<CanalEntrega, CanalEntregaContract> {};

inline constexpr auto CanalVendaContract =
    soap::Contract("CanalVenda", ns::EmbarcadorPedido,                                              //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),        //
                   soap::Member<Embarcador::Filial::Filial>("Filial", soap::Optional | soap::Nillable));
class CanalVenda : public soap::DataContract<CanalVenda, CanalVendaContract> {};

// CNPJsDoTipoCargaNoEmbarcador is an ArrayOfstring list. The four ONU members (ClasseONU,
// CodigoPSNONU, ObservacaoONU, SequenciaONU) are plain strings, so even codes of digits are typed
// as text here.
inline constexpr auto TipoCargaEmbarcadorContract =
    soap::Contract("TipoCargaEmbarcador", ns::EmbarcadorCarga,                                                   //
                   soap::Member<ArrayOfstring>("CNPJsDoTipoCargaNoEmbarcador", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("ClasseONU", soap::Optional | soap::Nillable),                     //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("CodigoPSNONU", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),                     //
                   soap::Member<soap::String>("ObservacaoONU", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("SequenciaONU", soap::Optional | soap::Nillable));
class TipoCargaEmbarcador : public soap::DataContract<TipoCargaEmbarcador, TipoCargaEmbarcadorContract> {};

// Pairs one order's ProtocoloPedido with a list of BlocoCarregamento records. The list type lives
// in Embarcador::Carga::MontagemCarga, whose element contract follows in that namespace just
// below.
inline constexpr auto BlocosPedidosCarregamentoContract =
    soap::Contract("BlocosPedidosCarregamento", ns::EmbarcadorPedido, //
                   soap::Member<Embarcador::Carga::MontagemCarga::ArrayOfBlocoCarregamento>(
                       "BlocosCarregamento", soap::Optional | soap::Nillable), //
                   soap::Member<int>("ProtocoloPedido", soap::Optional));
class BlocosPedidosCarregamento
    : public soap::DataContract<BlocosPedidosCarregamento, BlocosPedidosCarregamentoContract> {};

namespace Embarcador::Carga::MontagemCarga {
// Named gives the contract the dotted path of its C++ namespace. Every contract in these headers
// that sits in a nested namespace calls Named, and no top-level contract does.
inline constexpr auto BlocoCarregamentoContract =
    soap::Contract("BlocoCarregamento", ns::EmbarcadorCargaMontagemCarga,                //
                   soap::Member<soap::String>("Bloco", soap::Optional | soap::Nillable), //
                   soap::Member<int>("Codigo", soap::Optional))
        .Named("Embarcador.Carga.MontagemCarga.BlocoCarregamento");
class BlocoCarregamento : public soap::DataContract<BlocoCarregamento, BlocoCarregamentoContract> {};
} // namespace Embarcador::Carga::MontagemCarga

// PesoBruto and PesoLiquido are TXSDecimal, while Quantidade is an int, so a package count cannot
// carry a fraction. Numeracao and NumeroLacre are typed as strings.
inline constexpr auto VolumeContract =
    soap::Contract("Volume", ns::EmbarcadorNFe,                                                //
                   soap::Member<soap::String>("Especie", soap::Optional | soap::Nillable),     //
                   soap::Member<soap::String>("MarcaVolume", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Numeracao", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("NumeroLacre", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("PesoBruto", soap::Optional),                //
                   soap::Member<soap::TXSDecimal>("PesoLiquido", soap::Optional),              //
                   soap::Member<int>("Quantidade", soap::Optional));
class Volume : public soap::DataContract<Volume, VolumeContract> {};

// DataContabilizacao, DataOrdemVenda and DataRecebimentoFisico are typed String rather than
// TXSDateTime, so this contract places no date type on their text. CodigoEmpresa and
// NumeroRecebimento are the only int members, and the two bools are CalcularPisCofins and
// ReversaoRecebimento.
inline constexpr auto NotaFiscalContabilizacaoContract =
    soap::Contract("NotaFiscalContabilizacao", ns::EmbarcadorNFe,                                             //
                   soap::Member<soap::String>("CFOPEntrada", soap::Optional | soap::Nillable),                //
                   soap::Member<bool>("CalcularPisCofins", soap::Optional),                                   //
                   soap::Member<int>("CodigoEmpresa", soap::Optional),                                        //
                   soap::Member<soap::String>("CodigoTransacaoRecebimento", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("CodigoUnicoNF", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("ContaTransacao", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("DataContabilizacao", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("DataOrdemVenda", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("DataRecebimentoFisico", soap::Optional | soap::Nillable),      //
                   soap::Member<soap::String>("Especie", soap::Optional | soap::Nillable),                    //
                   soap::Member<soap::String>("EstruturaVenda", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("ItemFrete", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("NomeEmpresa", soap::Optional | soap::Nillable),                //
                   soap::Member<int>("NumeroRecebimento", soap::Optional),                                    //
                   soap::Member<soap::String>("OrdemVenda", soap::Optional | soap::Nillable),                 //
                   soap::Member<bool>("ReversaoRecebimento", soap::Optional),                                 //
                   soap::Member<soap::String>("TransacaoRecebimento", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("UC", soap::Optional | soap::Nillable));
class NotaFiscalContabilizacao : public soap::DataContract<NotaFiscalContabilizacao, NotaFiscalContabilizacaoContract> {
};

// Names three parties as Pessoa records: Destinatario, Recebedor and Remetente.
// DataPrevisaoEntrega and ETA are Strings, PesoBrutoTotal is the one TXSDecimal, and
// ProtocoloIntegracaoPedido is the one int, flagged Optional without Nillable.
inline constexpr auto AlteracaoPedidoContract =
    soap::Contract("AlteracaoPedido", ns::WebServicePedido,                                            //
                   soap::Member<soap::String>("Companhia", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("DataPrevisaoEntrega", soap::Optional | soap::Nillable), //
                   soap::Member<Pessoa>("Destinatario", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("ETA", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("Navio", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("Ordem", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::TXSDecimal>("PesoBrutoTotal", soap::Optional),                   //
                   soap::Member<soap::String>("PortoChegada", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("PortoSaida", soap::Optional | soap::Nillable),          //
                   soap::Member<int>("ProtocoloIntegracaoPedido", soap::Optional),                     //
                   soap::Member<Pessoa>("Recebedor", soap::Optional | soap::Nillable),                 //
                   soap::Member<Pessoa>("Remetente", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("Reserva", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("Resumo", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("Temperatura", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("TipoEmbarque", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("Vendedor", soap::Optional | soap::Nillable));
class AlteracaoPedido : public soap::DataContract<AlteracaoPedido, AlteracaoPedidoContract> {};

} // namespace kelda::services

namespace kelda::soap {
// An extern template stops every including unit from instantiating that specialisation itself.
// Keep this list in step with the contracts above, because each entry relies on one explicit
// instantiation in some unit, and without it the link can fail.
extern template class DataContract<services::FinalidadeProduto, services::FinalidadeProdutoContract>;
extern template class DataContract<services::MarcaProduto, services::MarcaProdutoContract>;
extern template class DataContract<services::LinhaSeparacao, services::LinhaSeparacaoContract>;
extern template class DataContract<services::EnderecoProduto, services::EnderecoProdutoContract>;
extern template class DataContract<services::Filiais, services::FiliaisContract>;
extern template class DataContract<services::Organizacao, services::OrganizacaoContract>;
extern template class DataContract<services::Lote, services::LoteContract>;
extern template class DataContract<services::CanalEntrega, services::CanalEntregaContract>;
extern template class DataContract<services::CanalVenda, services::CanalVendaContract>;
extern template class DataContract<services::TipoCargaEmbarcador, services::TipoCargaEmbarcadorContract>;
extern template class DataContract<services::BlocosPedidosCarregamento, services::BlocosPedidosCarregamentoContract>;
// The full path from services is needed here because this block sits in kelda::soap, outside the
// nested namespace.
extern template class DataContract<services::Embarcador::Carga::MontagemCarga::BlocoCarregamento,
                                   services::Embarcador::Carga::MontagemCarga::BlocoCarregamentoContract>;
extern template class DataContract<services::Volume, services::VolumeContract>;
extern template class DataContract<services::NotaFiscalContabilizacao, services::NotaFiscalContabilizacaoContract>;
extern template class DataContract<services::AlteracaoPedido, services::AlteracaoPedidoContract>;
} // namespace kelda::soap
