/*
 * Declares SOAP data contracts. Each constexpr soap::Contract gives an XML type name, its schema
 * namespace and its members, each with the element name, the member type and Optional or Optional
 * | Nillable flags. An empty class deriving from soap::DataContract<Class, Contract> binds the
 * class to that description, so the class's behaviour comes from the DataContract template.
 * Contracts nest by naming another contract class or an ArrayOf type as a member type; for
 * example, a Carregamento holds a ModeloVeicular, a Motorista and an ArrayOfPedido under Pedidos.
 * The extern template block at the end pairs with the explicit instantiations in
 * CargasVeiculoMotorista.cpp.
 */
#pragma once
// Vehicle model and capacity divisions, driver, freight value with its taxes, the pick-up loading of
// GerarEncaixeRetira, grouping, EDI files, negotiated freight, pre-cargo loading, employee and access profile.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// The contract's arguments are the XML name and namespace, then the members in ordinal order of
// their element names, with each name sent exactly as written. Every member is Optional. Only the
// two codes, Descricao and the DivisaoCapacidade array add Nillable. CodigoInterno, the decimal
// QuantidadeExtraExcedenteTolerado and TipoModeloVeicular are Optional alone.
inline constexpr auto ModeloVeicularContract = soap::Contract(
    "ModeloVeicular", ns::EmbarcadorCarga,                                                                      //
    soap::Member<soap::String>("CodigoAgrupamentoCarga", soap::Optional | soap::Nillable),                      //
    soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),                            //
    soap::Member<int>("CodigoInterno", soap::Optional),                                                         //
    soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),                                   //
    soap::Member<ArrayOfDivisaoCapacidadeModeloVeicular>("DivisaoCapacidade", soap::Optional | soap::Nillable), //
    soap::Member<soap::TXSDecimal>("QuantidadeExtraExcedenteTolerado", soap::Optional),                         //
    soap::Member<TipoModeloVeicularCarga>("TipoModeloVeicular", soap::Optional));
// The body is empty, so everything the class does comes from its DataContract base. To change the
// XML shape, edit ModeloVeicularContract, not this class.
class ModeloVeicular : public soap::DataContract<ModeloVeicular, ModeloVeicularContract> {};

// Coluna and Piso are ints marked Nillable as well as Optional, unlike Codigo. As a result, they
// may be sent as nil, while Codigo can only be present or left out. UnidadeDeMedida likewise
// carries Nillable, but Capacidade, a decimal, does not.
inline constexpr auto DivisaoCapacidadeModeloVeicularContract =
    soap::Contract("DivisaoCapacidadeModeloVeicular", ns::EmbarcadorCarga,                   //
                   soap::Member<soap::TXSDecimal>("Capacidade", soap::Optional),             //
                   soap::Member<int>("Codigo", soap::Optional),                              //
                   soap::Member<int>("Coluna", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable), //
                   soap::Member<int>("Piso", soap::Optional | soap::Nillable),               //
                   soap::Member<UnidadeDeMedida>("UnidadeDeMedida", soap::Optional | soap::Nillable));
class DivisaoCapacidadeModeloVeicular
    : public soap::DataContract<DivisaoCapacidadeModeloVeicular, DivisaoCapacidadeModeloVeicularContract> {};

namespace Embarcador::Carga {
// Named adds the dotted name Embarcador.Carga.Motorista, matching the C++ namespace path, to the
// XML name Motorista. Members follow ordinal order: CPF precedes CategoriaCNH because upper-case P
// sorts before lower-case a, and tipoMotorista, the only name starting in lower case, comes last.
// The Data members are soap::String, not soap::TXSDateTime, so callers supply and receive their
// text form. Ativo is a bool that is also Nillable. The member list holds both a single
// DadosBancarios and a ListaDadosBancarios array.
inline constexpr auto MotoristaContract =
    soap::Contract("Motorista", ns::EmbarcadorCarga,                                                             //
                   soap::Member<bool>("Ativo", soap::Optional | soap::Nillable),                                 //
                   soap::Member<soap::String>("CPF", soap::Optional | soap::Nillable),                           //
                   soap::Member<soap::String>("CategoriaCNH", soap::Optional | soap::Nillable),                  //
                   soap::Member<int>("Codigo", soap::Optional),                                                  //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),              //
                   soap::Member<DadosBancarios>("DadosBancarios", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("DataAdmissao", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("DataEmissaoRG", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("DataHabilitacao", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("DataNascimento", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("DataSuspensaoFim", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("DataSuspensaoInicio", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("DataValidadeGR", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("DataVencimentoHabilitacao", soap::Optional | soap::Nillable),     //
                   soap::Member<soap::String>("Email", soap::Optional | soap::Nillable),                         //
                   soap::Member<Endereco>("Endereco", soap::Optional | soap::Nillable),                          //
                   soap::Member<Escolaridade>("Escolaridade", soap::Optional | soap::Nillable),                  //
                   soap::Member<EstadoCivil>("EstadoCivil", soap::Optional | soap::Nillable),                    //
                   soap::Member<soap::String>("EstadoRG", soap::Optional | soap::Nillable),                      //
                   soap::Member<ArrayOfMotoristaContato>("ListaContatos", soap::Optional | soap::Nillable),      //
                   soap::Member<ArrayOfDadosBancarios>("ListaDadosBancarios", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("MotivoBloqueio", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("Nome", soap::Optional | soap::Nillable),                          //
                   soap::Member<soap::String>("NumeroCartao", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("NumeroHabilitacao", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("NumeroPISPASEP", soap::Optional | soap::Nillable),                //
                   soap::Member<OrgaoEmissorRG>("OrgaoEmissorRG", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("RG", soap::Optional | soap::Nillable),                            //
                   soap::Member<Embarcador::Pessoas::Empresa>("Transportador", soap::Optional | soap::Nillable), //
                   soap::Member<TipoMotorista>("tipoMotorista", soap::Optional))
        .Named("Embarcador.Carga.Motorista");
// Contracts outside Embarcador::Carga name this class in qualified form. Carregamento uses
// Embarcador::Carga::Motorista, and CarregamentoPreCarga uses Embarcador::Carga::ArrayOfMotorista.
class Motorista : public soap::DataContract<Motorista, MotoristaContract> {};
} // namespace Embarcador::Carga

// Each contract carries its own namespace. This one uses ns::EmbarcadorFrete, while its ICMS and
// ISS member types use ns::EmbarcadorICMS and ns::EmbarcadorISS. The decimal totals are Optional
// only. Only ComponentesAdicionais, ICMS and ISS add Nillable.
inline constexpr auto FreteValorContract = soap::Contract(
    "FreteValor", ns::EmbarcadorFrete,                                                                  //
    soap::Member<ArrayOfComponenteAdicional>("ComponentesAdicionais", soap::Optional | soap::Nillable), //
    soap::Member<soap::TXSDecimal>("FreteFilialEmissora", soap::Optional),                              //
    soap::Member<soap::TXSDecimal>("FreteProprio", soap::Optional),                                     //
    soap::Member<ICMS>("ICMS", soap::Optional | soap::Nillable),                                        //
    soap::Member<ISS>("ISS", soap::Optional | soap::Nillable),                                          //
    soap::Member<soap::TXSDecimal>("ValorAReceberSemImpostoIncluso", soap::Optional),                   //
    soap::Member<soap::TXSDecimal>("ValorPrestacaoServico", soap::Optional),                            //
    soap::Member<soap::TXSDecimal>("ValorTotalAReceber", soap::Optional));
class FreteValor : public soap::DataContract<FreteValor, FreteValorContract> {};

// CST and ObservacaoCTe, the two string members, are the only ones marked Nillable. The rate, the
// base-calculation percentages and values, and the bool switches are Optional alone. Aliquota
// appears here and in ISS under the same element name, but in different contracts and namespaces.
inline constexpr auto ICMSContract =
    soap::Contract("ICMS", ns::EmbarcadorICMS,                                                   //
                   soap::Member<soap::TXSDecimal>("Aliquota", soap::Optional),                   //
                   soap::Member<soap::String>("CST", soap::Optional | soap::Nillable),           //
                   soap::Member<bool>("ExibirNaDacte", soap::Optional),                          //
                   soap::Member<bool>("IncluirICMSBC", soap::Optional),                          //
                   soap::Member<soap::String>("ObservacaoCTe", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("PercentualInclusaoBC", soap::Optional),       //
                   soap::Member<soap::TXSDecimal>("PercentualReducaoBC", soap::Optional),        //
                   soap::Member<bool>("SimplesNacional", soap::Optional),                        //
                   soap::Member<soap::TXSDecimal>("ValorBaseCalculoICMS", soap::Optional),       //
                   soap::Member<soap::TXSDecimal>("ValorCreditoPresumido", soap::Optional),      //
                   soap::Member<soap::TXSDecimal>("ValorICMS", soap::Optional),                  //
                   soap::Member<soap::TXSDecimal>("ValorTotalTributos", soap::Optional));
class ICMS : public soap::DataContract<ICMS, ICMSContract> {};

// None of the members is Nillable. The bool IncluirISSBaseCalculo sits among decimals only, and
// each member can only be present or omitted.
inline constexpr auto ISSContract =
    soap::Contract("ISS", ns::EmbarcadorISS,                                              //
                   soap::Member<soap::TXSDecimal>("Aliquota", soap::Optional),            //
                   soap::Member<bool>("IncluirISSBaseCalculo", soap::Optional),           //
                   soap::Member<soap::TXSDecimal>("PercentualRetencao", soap::Optional),  //
                   soap::Member<soap::TXSDecimal>("ValorBaseCalculoISS", soap::Optional), //
                   soap::Member<soap::TXSDecimal>("ValorISS", soap::Optional),            //
                   soap::Member<soap::TXSDecimal>("ValorRetencaoISS", soap::Optional));
class ISS : public soap::DataContract<ISS, ISSContract> {};

namespace WebService::Carregamento::EncaixeRetira {
// Every one of the nine members is Optional | Nillable, including the DataHoraEncaixe string.
// Besides ModeloVeicular and Embarcador::Carga::Motorista from this header, it embeds types from
// other namespaces: Embarcador::Filial::Filial, Embarcador::Pessoas::Empresa and
// Embarcador::Frota::Veiculo. Named gives it the dotted name that mirrors its namespace path.
inline constexpr auto CarregamentoContract =
    soap::Contract("Carregamento", ns::WebServiceCarregamentoEncaixeRetira,                                  //
                   soap::Member<soap::String>("DataHoraEncaixe", soap::Optional | soap::Nillable),           //
                   soap::Member<Embarcador::Filial::Filial>("Filial", soap::Optional | soap::Nillable),      //
                   soap::Member<ModeloVeicular>("ModeloVeicular", soap::Optional | soap::Nillable),          //
                   soap::Member<Embarcador::Carga::Motorista>("Motorista", soap::Optional | soap::Nillable), //
                   soap::Member<WebService::Carregamento::EncaixeRetira::ArrayOfPedido>(
                       "Pedidos", soap::Optional | soap::Nillable),                                              //
                   soap::Member<TipoCargaEmbarcador>("TipoCarga", soap::Optional | soap::Nillable),              //
                   soap::Member<TipoOperacao>("TipoOperacao", soap::Optional | soap::Nillable),                  //
                   soap::Member<Embarcador::Pessoas::Empresa>("Transportador", soap::Optional | soap::Nillable), //
                   soap::Member<Embarcador::Frota::Veiculo>("Veiculo", soap::Optional | soap::Nillable))
        .Named("WebService.Carregamento.EncaixeRetira.Carregamento");
// Carregamento is also the name of the enclosing namespace WebService::Carregamento. Inside
// WebService::Carregamento::EncaixeRetira, the plain name Carregamento finds this class first.
// From WebService, the same name finds the namespace, so outside code must qualify it.
class Carregamento : public soap::DataContract<Carregamento, CarregamentoContract> {};
} // namespace WebService::Carregamento::EncaixeRetira

namespace WebService::Carregamento::EncaixeRetira {
// CodigoIntegracao is an int here, while Produto's CodigoIntegracao below is a string, so values
// cannot be moved between them as is. The XML name Pedido is also used by
// WebService::Ocorrencia::Pedido in CTeContracts.h. The two differ in namespace, members and the
// dotted name given to Named.
inline constexpr auto PedidoContract =
    soap::Contract("Pedido", ns::WebServiceCarregamentoEncaixeRetira,     //
                   soap::Member<int>("CodigoIntegracao", soap::Optional), //
                   soap::Member<int>("IdLote", soap::Optional),           //
                   soap::Member<int>("IdProposta", soap::Optional),       //
                   soap::Member<WebService::Carregamento::EncaixeRetira::ArrayOfProduto>(
                       "Produtos", soap::Optional | soap::Nillable))
        .Named("WebService.Carregamento.EncaixeRetira.Pedido");
class Pedido : public soap::DataContract<Pedido, PedidoContract> {};
} // namespace WebService::Carregamento::EncaixeRetira

namespace WebService::Carregamento::EncaixeRetira {
// Peso and Quantidade are decimals marked Optional alone. Only CodigoIntegracao, a string, may be
// nil.
inline constexpr auto ProdutoContract =
    soap::Contract("Produto", ns::WebServiceCarregamentoEncaixeRetira,                              //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("Peso", soap::Optional),                          //
                   soap::Member<soap::TXSDecimal>("Quantidade", soap::Optional))
        .Named("WebService.Carregamento.EncaixeRetira.Produto");
class Produto : public soap::DataContract<Produto, ProdutoContract> {};
} // namespace WebService::Carregamento::EncaixeRetira

// The grouping pairs a single int ProtocoloCargaAgrupadora with an ArrayOfint under
// ProtocoloCargasAgrupadas. Only the array is Nillable, so an absent int and a nil list are the
// two ways to leave data out.
inline constexpr auto AgrupamentoCargaContract =
    soap::Contract("AgrupamentoCarga", ns::EmbarcadorCarga,                       //
                   soap::Member<int>("ProtocoloCargaAgrupadora", soap::Optional), //
                   soap::Member<ArrayOfint>("ProtocoloCargasAgrupadas", soap::Optional | soap::Nillable));
class AgrupamentoCarga : public soap::DataContract<AgrupamentoCarga, AgrupamentoCargaContract> {};

// EDI and DataCriacaoEDI are both nillable strings, so the date travels as text. ProtocoloCarga is
// an int and Optional only.
inline constexpr auto EDINotfisContract =
    soap::Contract("EDINotfis", ns::EmbarcadorCarga,                                              //
                   soap::Member<soap::String>("DataCriacaoEDI", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("EDI", soap::Optional | soap::Nillable),            //
                   soap::Member<int>("ProtocoloCarga", soap::Optional));
class EDINotfis : public soap::DataContract<EDINotfis, EDINotfisContract> {};

// Aprovadores takes the array type of FreteNegociadoAprovador, declared next. CPFOperador and
// NomeOperador sit beside it as nillable strings.
inline constexpr auto FreteNegociadoContract =
    soap::Contract("FreteNegociado", ns::EmbarcadorCarga,                                                        //
                   soap::Member<ArrayOfFreteNegociadoAprovador>("Aprovadores", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("CPFOperador", soap::Optional | soap::Nillable),                   //
                   soap::Member<soap::String>("NomeOperador", soap::Optional | soap::Nillable));
class FreteNegociado : public soap::DataContract<FreteNegociado, FreteNegociadoContract> {};

// Both members are Optional | Nillable strings. An approver with neither CPF nor Nome still fits
// the contract.
inline constexpr auto FreteNegociadoAprovadorContract =
    soap::Contract("FreteNegociadoAprovador", ns::EmbarcadorCarga,                     //
                   soap::Member<soap::String>("CPF", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Nome", soap::Optional | soap::Nillable));
class FreteNegociadoAprovador : public soap::DataContract<FreteNegociadoAprovador, FreteNegociadoAprovadorContract> {};

// Unlike Carregamento, which holds one Motorista, this contract holds
// Embarcador::Carga::ArrayOfMotorista under Motoristas. It also carries the pre-cargo number,
// transporter and vehicle, and all four members are Optional | Nillable.
inline constexpr auto CarregamentoPreCargaContract =
    soap::Contract("CarregamentoPreCarga", ns::EmbarcadorCarga,                                                      //
                   soap::Member<Embarcador::Carga::ArrayOfMotorista>("Motoristas", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroPreCarga", soap::Optional | soap::Nillable),                    //
                   soap::Member<Embarcador::Pessoas::Empresa>("Transportador", soap::Optional | soap::Nillable),     //
                   soap::Member<Embarcador::Frota::Veiculo>("Veiculo", soap::Optional | soap::Nillable));
class CarregamentoPreCarga : public soap::DataContract<CarregamentoPreCarga, CarregamentoPreCargaContract> {};

// PerfilAcesso, declared below, uses ns::EmbarcadorUsuarios, while this contract uses
// ns::EmbarcadorCarga. TipoComercial is the only member not marked Nillable.
inline constexpr auto FuncionarioContract =
    soap::Contract("Funcionario", ns::EmbarcadorCarga,                                              //
                   soap::Member<soap::String>("CNPJ", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("CPF", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Email", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("Login", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("Nome", soap::Optional | soap::Nillable),             //
                   soap::Member<PerfilAcesso>("PerfilAcesso", soap::Optional | soap::Nillable),     //
                   soap::Member<soap::String>("RG", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("Telefone", soap::Optional | soap::Nillable),         //
                   soap::Member<TipoComercial>("TipoComercial", soap::Optional));
class Funcionario : public soap::DataContract<Funcionario, FuncionarioContract> {};

// HorarioInicioAcesso and HorarioFinalAcesso are strings, so the access hours are carried as text.
// Protocolo is the one int and is Optional only.
inline constexpr auto PerfilAcessoContract =
    soap::Contract("PerfilAcesso", ns::EmbarcadorUsuarios,                                             //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("HorarioFinalAcesso", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("HorarioInicioAcesso", soap::Optional | soap::Nillable), //
                   soap::Member<int>("Protocolo", soap::Optional),                                     //
                   soap::Member<soap::String>("Situacao", soap::Optional | soap::Nillable));
class PerfilAcesso : public soap::DataContract<PerfilAcesso, PerfilAcessoContract> {};

} // namespace kelda::services

namespace kelda::soap {
// These extern template declarations stop every unit that includes this header from instantiating
// the listed specializations, which avoids repeating that work in each includer. The
// instantiations come instead from CargasVeiculoMotorista.cpp, and each entry here has its
// counterpart there.
extern template class DataContract<services::ModeloVeicular, services::ModeloVeicularContract>;
extern template class DataContract<services::DivisaoCapacidadeModeloVeicular,
                                   services::DivisaoCapacidadeModeloVeicularContract>;
extern template class DataContract<services::Embarcador::Carga::Motorista,
                                   services::Embarcador::Carga::MotoristaContract>;
extern template class DataContract<services::FreteValor, services::FreteValorContract>;
extern template class DataContract<services::ICMS, services::ICMSContract>;
extern template class DataContract<services::ISS, services::ISSContract>;
extern template class DataContract<services::WebService::Carregamento::EncaixeRetira::Carregamento,
                                   services::WebService::Carregamento::EncaixeRetira::CarregamentoContract>;
extern template class DataContract<services::WebService::Carregamento::EncaixeRetira::Pedido,
                                   services::WebService::Carregamento::EncaixeRetira::PedidoContract>;
extern template class DataContract<services::WebService::Carregamento::EncaixeRetira::Produto,
                                   services::WebService::Carregamento::EncaixeRetira::ProdutoContract>;
extern template class DataContract<services::AgrupamentoCarga, services::AgrupamentoCargaContract>;
extern template class DataContract<services::EDINotfis, services::EDINotfisContract>;
extern template class DataContract<services::FreteNegociado, services::FreteNegociadoContract>;
extern template class DataContract<services::FreteNegociadoAprovador, services::FreteNegociadoAprovadorContract>;
extern template class DataContract<services::CarregamentoPreCarga, services::CarregamentoPreCargaContract>;
extern template class DataContract<services::Funcionario, services::FuncionarioContract>;
extern template class DataContract<services::PerfilAcesso, services::PerfilAcessoContract>;
} // namespace kelda::soap
