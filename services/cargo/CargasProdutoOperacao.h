/*
 * Declares SOAP record types by pairing a constexpr contract with an empty class. Each contract
 * gives an element name, an XML namespace and typed members flagged Optional, sometimes also
 * Nillable. Each class passes itself and that contract to DataContract, so all behaviour comes
 * from the shared base. Records nest by type: Produto holds TipoEmbalagem and arrays of divisions
 * and lots, and ProdutoDivisaoCapacidade holds UnidadeDeMedida. In every contract the members are
 * listed in ordinal, case-sensitive order. The extern declarations at the end stop including files
 * from instantiating these bases, and CargasProdutoOperacao.cpp defines them.
 */
#pragma once
// Insurance registration, operation type, freight apportionment, the product record with its capacity
// divisions, packaging, measurement unit and deposit.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// All five members are optional, nillable strings, so an Averbacao may carry any subset of them;
// the two CNPJ members are strings, not numbers. Like TipoOperacao and UnidadeDeMedida, it uses
// ns::EmbarcadorCarga, while the other records in this header use ns::EmbarcadorPedido.
inline constexpr auto AverbacaoContract =
    soap::Contract("Averbacao", ns::EmbarcadorCarga,                                               //
                   soap::Member<soap::String>("CNPJResponsavel", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("CNPJSeguradora", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("NomeSeguradora", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("NumeroApolice", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("NumeroAverbacao", soap::Optional | soap::Nillable));
// Has no body: DataContract receives the derived class itself as its first argument (curiously
// recurring template pattern), so the base knows the concrete type, while AverbacaoContract
// supplies the member list.
class Averbacao : public soap::DataContract<Averbacao, AverbacaoContract> {};

// Value-typed members (the three bools and the four multimodal enumerations) are Optional only, so
// they can be left out but never sent as nil. The strings and the two ArrayOfstring CNPJ lists are
// also Nillable.
inline constexpr auto TipoOperacaoContract =
    soap::Contract("TipoOperacao", ns::EmbarcadorCarga,                                                              //
                   soap::Member<bool>("Atualizar", soap::Optional),                                                  //
                   soap::Member<bool>("BloquearEmissaoDeEntidadeSemCadastro", soap::Optional),                       //
                   soap::Member<bool>("BloquearEmissaoDosDestinatario", soap::Optional),                             //
                   soap::Member<ArrayOfstring>("CNPJsDaOperacao", soap::Optional | soap::Nillable),                  //
                   soap::Member<ArrayOfstring>("CNPJsDestinatariosNaoAutorizados", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),                         //
                   soap::Member<ModalPropostaMultimodal>("ModalPropostaMultimodal", soap::Optional),                 //
                   soap::Member<TipoCobrancaMultimodal>("TipoCobrancaMultimodal", soap::Optional),                   //
                   soap::Member<TipoPropostaMultimodal>("TipoPropostaMultimodal", soap::Optional),                   //
                   soap::Member<TipoServicoMultimodal>("TipoServicoMultimodal", soap::Optional));
// The contract is passed by value as a non-type template argument, so it must be a constant
// expression of a structural type. Being inline constexpr also makes it a single entity in every
// file that includes this header.
class TipoOperacao : public soap::DataContract<TipoOperacao, TipoOperacaoContract> {};

// Identifies the apportioned item through nillable strings such as ChaveNFe, CodigoProduto,
// NumeroCarga and NumeroPedido. The four ValorRateado amounts are Optional TXSDecimal values with
// no nil form. ListaRateioComponentes holds the per-component breakdown, whose element type is
// defined just below.
inline constexpr auto RateioFreteProdutoContract = soap::Contract(
    "RateioFreteProduto", ns::EmbarcadorPedido,                                                                    //
    soap::Member<soap::String>("ChaveNFe", soap::Optional | soap::Nillable),                                       //
    soap::Member<soap::String>("CodigoProduto", soap::Optional | soap::Nillable),                                  //
    soap::Member<soap::String>("DescricaoProduto", soap::Optional | soap::Nillable),                               //
    soap::Member<ArrayOfRateioFreteProdutoComponentes>("ListaRateioComponentes", soap::Optional | soap::Nillable), //
    soap::Member<soap::String>("NumeroCarga", soap::Optional | soap::Nillable),                                    //
    soap::Member<soap::String>("NumeroPedido", soap::Optional | soap::Nillable),                                   //
    soap::Member<soap::TXSDecimal>("ValorRateado", soap::Optional),                                                //
    soap::Member<soap::TXSDecimal>("ValorRateadoFreteLiquido", soap::Optional),                                    //
    soap::Member<soap::TXSDecimal>("ValorRateadoICMS", soap::Optional),                                            //
    soap::Member<soap::TXSDecimal>("ValorRateadoValePedagio", soap::Optional));
class RateioFreteProduto : public soap::DataContract<RateioFreteProduto, RateioFreteProdutoContract> {};

// Defined after RateioFreteProdutoContract, even though that contract already names an array of
// this type, so only the array type has to be known at that earlier point. It has two nillable
// strings and one Optional decimal amount.
inline constexpr auto RateioFreteProdutoComponentesContract =
    soap::Contract("RateioFreteProdutoComponentes", ns::EmbarcadorPedido,                                     //
                   soap::Member<soap::String>("CodigoIntegracaoComponente", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("DescricaoComponente", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::TXSDecimal>("ValorRateadoComponete", soap::Optional));
class RateioFreteProdutoComponentes
    : public soap::DataContract<RateioFreteProdutoComponentes, RateioFreteProdutoComponentesContract> {};

namespace Embarcador::Pedido {
// The largest record here. Dimensions appear twice, as Altura/Comprimento/Largura and as their CM
// members, next to weights, pallet and box counts and money amounts. Ordinal order puts CSTICMS
// before Camada and CodigoProduto before CodigocEAN, so a new member goes where its name sorts.
// Integer counts such as QuantidadeCaixa are Optional only, whereas Imuno is an int that is also
// Nillable. The nested records (EnderecoProduto, FinalidadeProduto, LinhaSeparacao, MarcaProduto,
// TipoEmbalagem) and the four arrays are all nillable. TipoEmbalagem is named here before its
// class below, so only a declaration of it must be visible.
inline constexpr auto ProdutoContract =
    soap::Contract(
        "Produto", ns::EmbarcadorPedido,                                                                             //
        soap::Member<soap::TXSDecimal>("Altura", soap::Optional),                                                    //
        soap::Member<soap::TXSDecimal>("AlturaCM", soap::Optional),                                                  //
        soap::Member<bool>("Atualizar", soap::Optional),                                                             //
        soap::Member<soap::String>("CSTICMS", soap::Optional | soap::Nillable),                                      //
        soap::Member<soap::TXSDecimal>("Camada", soap::Optional),                                                    //
        soap::Member<soap::String>("Canal", soap::Optional | soap::Nillable),                                        //
        soap::Member<soap::String>("CanalDistribuicao", soap::Optional | soap::Nillable),                            //
        soap::Member<soap::String>("ClasseLogistica", soap::Optional | soap::Nillable),                              //
        soap::Member<int>("Codigo", soap::Optional),                                                                 //
        soap::Member<soap::String>("CodigoDocumentacao", soap::Optional | soap::Nillable),                           //
        soap::Member<soap::String>("CodigoEAN", soap::Optional | soap::Nillable),                                    //
        soap::Member<soap::String>("CodigoGrupoProduto", soap::Optional | soap::Nillable),                           //
        soap::Member<soap::String>("CodigoNCM", soap::Optional | soap::Nillable),                                    //
        soap::Member<soap::String>("CodigoNFCI", soap::Optional | soap::Nillable),                                   //
        soap::Member<soap::String>("CodigoOrganizacao", soap::Optional | soap::Nillable),                            //
        soap::Member<soap::String>("CodigoProduto", soap::Optional | soap::Nillable),                                //
        soap::Member<soap::String>("CodigocEAN", soap::Optional | soap::Nillable),                                   //
        soap::Member<soap::TXSDecimal>("Comprimento", soap::Optional),                                               //
        soap::Member<soap::TXSDecimal>("ComprimentoCM", soap::Optional),                                             //
        soap::Member<soap::String>("DescricaoGrupoProduto", soap::Optional | soap::Nillable),                        //
        soap::Member<soap::String>("DescricaoProduto", soap::Optional | soap::Nillable),                             //
        soap::Member<EnderecoProduto>("EnderecoProduto", soap::Optional | soap::Nillable),                           //
        soap::Member<ArrayOfFiliais>("Filiais", soap::Optional | soap::Nillable),                                    //
        soap::Member<FinalidadeProduto>("FinalidadeProduto", soap::Optional | soap::Nillable),                       //
        soap::Member<soap::String>("IdDemanda", soap::Optional | soap::Nillable),                                    //
        soap::Member<int>("Imuno", soap::Optional | soap::Nillable),                                                 //
        soap::Member<bool>("InativarCadastro", soap::Optional),                                                      //
        soap::Member<soap::TXSDecimal>("Largura", soap::Optional),                                                   //
        soap::Member<soap::TXSDecimal>("LarguraCM", soap::Optional),                                                 //
        soap::Member<soap::TXSDecimal>("Lastro", soap::Optional),                                                    //
        soap::Member<LinhaSeparacao>("LinhaSeparacao", soap::Optional | soap::Nillable),                             //
        soap::Member<MarcaProduto>("MarcaProduto", soap::Optional | soap::Nillable),                                 //
        soap::Member<soap::TXSDecimal>("MetroCubito", soap::Optional),                                               //
        soap::Member<soap::String>("Observacao", soap::Optional | soap::Nillable),                                   //
        soap::Member<soap::String>("ObservacaoCarga", soap::Optional | soap::Nillable),                              //
        soap::Member<ArrayOfOrganizacao>("Organizacao", soap::Optional | soap::Nillable),                            //
        soap::Member<soap::String>("OrigemMercadoria", soap::Optional | soap::Nillable),                             //
        soap::Member<bool>("PalletFechado", soap::Optional),                                                         //
        soap::Member<soap::TXSDecimal>("PesoLiquidoUnitario", soap::Optional),                                       //
        soap::Member<soap::TXSDecimal>("PesoTotalEmbalagem", soap::Optional),                                        //
        soap::Member<soap::TXSDecimal>("PesoUnitario", soap::Optional),                                              //
        soap::Member<ArrayOfProdutoDivisaoCapacidade>("ProdutoDivisoesCapacidade", soap::Optional | soap::Nillable), //
        soap::Member<ArrayOfLote>("ProdutoLotes", soap::Optional | soap::Nillable),                                  //
        soap::Member<soap::TXSDecimal>("QtdPalet", soap::Optional),                                                  //
        soap::Member<soap::TXSDecimal>("Quantidade", soap::Optional),                                                //
        soap::Member<int>("QuantidadeCaixa", soap::Optional),                                                        //
        soap::Member<int>("QuantidadeCaixaPorPallet", soap::Optional),                                               //
        soap::Member<int>("QuantidadeCaixasVazias", soap::Optional),                                                 //
        soap::Member<int>("QuantidadeCaixasVaziasPlanejadas", soap::Optional),                                       //
        soap::Member<soap::TXSDecimal>("QuantidadeEmbalagem", soap::Optional),                                       //
        soap::Member<soap::TXSDecimal>("QuantidadePallet", soap::Optional),                                          //
        soap::Member<soap::TXSDecimal>("QuantidadePlanejada", soap::Optional),                                       //
        soap::Member<int>("QuantidadePorCaixa", soap::Optional),                                                     //
        soap::Member<soap::String>("Setor", soap::Optional | soap::Nillable),                                        //
        soap::Member<soap::String>("SetorLogistica", soap::Optional | soap::Nillable),                               //
        soap::Member<soap::String>("SiglaModalidade", soap::Optional | soap::Nillable),                              //
        soap::Member<soap::String>("SiglaUnidade", soap::Optional | soap::Nillable),                                 //
        soap::Member<soap::String>("TemperaturaTransporte", soap::Optional | soap::Nillable),                        //
        soap::Member<TipoEmbalagem>("TipoEmbalagem", soap::Optional | soap::Nillable),                               //
        soap::Member<soap::String>("UnidadeMedida", soap::Optional | soap::Nillable),                                //
        soap::Member<soap::TXSDecimal>("ValorDesconto", soap::Optional),                                             //
        soap::Member<soap::TXSDecimal>("ValorTotal", soap::Optional),                                                //
        soap::Member<soap::TXSDecimal>("ValorUnitario", soap::Optional))
        .Named("Embarcador.Pedido.Produto");
// Unlike the other contracts, ProdutoContract keeps "Produto" as its element name but also gets
// the dotted name "Embarcador.Pedido.Produto" through Named. The class sits in the matching C++
// namespace, so every reference outside this block, including both instantiation lists, spells
// services::Embarcador::Pedido::Produto.
class Produto : public soap::DataContract<Produto, ProdutoContract> {};
} // namespace Embarcador::Pedido

// Coluna and Piso are the only Nillable ints in this contract, so a division can give its capacity
// and quantities while leaving its position nil. The nested UnidadeDeMedida belongs to
// ns::EmbarcadorCarga while this contract uses ns::EmbarcadorPedido, so one record mixes types
// from both namespaces. That type is also used here before its class is defined below.
inline constexpr auto ProdutoDivisaoCapacidadeContract =
    soap::Contract("ProdutoDivisaoCapacidade", ns::EmbarcadorPedido,                         //
                   soap::Member<soap::TXSDecimal>("Capacidade", soap::Optional),             //
                   soap::Member<int>("Coluna", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable), //
                   soap::Member<int>("Piso", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::TXSDecimal>("Quantidade", soap::Optional),             //
                   soap::Member<soap::TXSDecimal>("QuantidadePlanejada", soap::Optional),    //
                   soap::Member<UnidadeDeMedida>("UnidadeDeMedida", soap::Optional | soap::Nillable));
class ProdutoDivisaoCapacidade : public soap::DataContract<ProdutoDivisaoCapacidade, ProdutoDivisaoCapacidadeContract> {
};

// Has the same two members as Deposito, CodigoIntegracao and Descricao, both optional and
// nillable. It is still a separate type with its own contract name, so a Deposito cannot stand in
// where Produto expects a TipoEmbalagem.
inline constexpr auto TipoEmbalagemContract =
    soap::Contract("TipoEmbalagem", ns::EmbarcadorPedido,                                           //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class TipoEmbalagem : public soap::DataContract<TipoEmbalagem, TipoEmbalagemContract> {};

// Codigo is a plain Optional int and UnidadeMedida an Optional value of the
// Enumeradores::UnidadeMedida enumeration, so neither can be nil. Only Descricao accepts nil.
inline constexpr auto UnidadeDeMedidaContract =
    soap::Contract("UnidadeDeMedida", ns::EmbarcadorCarga,                                   //
                   soap::Member<int>("Codigo", soap::Optional),                              //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable), //
                   soap::Member<Enumeradores::UnidadeMedida>("UnidadeMedida", soap::Optional));
class UnidadeDeMedida : public soap::DataContract<UnidadeDeMedida, UnidadeDeMedidaContract> {};

// Uses the same layout as TipoEmbalagem. It is instantiated with the rest in
// CargasProdutoOperacao.cpp.
inline constexpr auto DepositoContract =
    soap::Contract("Deposito", ns::EmbarcadorPedido,                                                //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class Deposito : public soap::DataContract<Deposito, DepositoContract> {};

} // namespace kelda::services

namespace kelda::soap {
// These explicit instantiation declarations tell each including file not to instantiate these
// bases implicitly, relying on the matching definitions in CargasProdutoOperacao.cpp. Both lists
// must name the same nine pairs, with the same contract constants.
extern template class DataContract<services::Averbacao, services::AverbacaoContract>;
extern template class DataContract<services::TipoOperacao, services::TipoOperacaoContract>;
extern template class DataContract<services::RateioFreteProduto, services::RateioFreteProdutoContract>;
extern template class DataContract<services::RateioFreteProdutoComponentes,
                                   services::RateioFreteProdutoComponentesContract>;
extern template class DataContract<services::Embarcador::Pedido::Produto,
                                   services::Embarcador::Pedido::ProdutoContract>;
extern template class DataContract<services::ProdutoDivisaoCapacidade, services::ProdutoDivisaoCapacidadeContract>;
extern template class DataContract<services::TipoEmbalagem, services::TipoEmbalagemContract>;
extern template class DataContract<services::UnidadeDeMedida, services::UnidadeDeMedidaContract>;
extern template class DataContract<services::Deposito, services::DepositoContract>;
} // namespace kelda::soap
