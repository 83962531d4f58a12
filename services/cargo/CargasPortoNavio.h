/*
 * Declares each port, ship and loading record as a constexpr soap::Contract in the EmbarcadorCarga
 * XML namespace. Each contract is bound to an empty class that gets all its behaviour from
 * DataContract. Records nest through member types: Viagem holds a Navio, a Porto, a TerminalPorto
 * and an ArrayOfSchedule; TerminalPorto holds a Porto and a Pessoa; and Porto holds an
 * Embarcador::Pessoas::Empresa and an Endereco. Porto, TerminalPorto, Navio and TipoContainer each
 * come before the contracts here that take them as members. The extern template block at the end
 * matches the instantiations in CargasPortoNavio.cpp.
 */
#pragma once
// Ports and terminals, ships, voyages with their port calls, container types and containers, the loading of
// GerarCarregamento, and the small records of the cargo integration record.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Members follow ordinal name order, so CodigoIATA precedes CodigoIntegracao because 'A' sorts
// before 'n'. CodigoIntegracao is an int in these port and ship contracts, unlike the string
// CodigoIntegracao of the party contracts. Codigo and CodigoDocumento sit beside it as int and
// string. DiasAntesDoPodParaEnvioDaDocumentacao is the only int in this header also flagged
// Nillable; QuantidadeHorasFaturamentoAutomatico, like the other ints, is Optional alone.
// Localidade is typed Endereco.
inline constexpr auto PortoContract =
    soap::Contract("Porto", ns::EmbarcadorCarga,                                                                //
                   soap::Member<bool>("AtivarDespachanteComoConsignatario", soap::Optional),                    //
                   soap::Member<bool>("Atualizar", soap::Optional),                                             //
                   soap::Member<int>("Codigo", soap::Optional),                                                 //
                   soap::Member<soap::String>("CodigoDocumento", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("CodigoIATA", soap::Optional | soap::Nillable),                   //
                   soap::Member<int>("CodigoIntegracao", soap::Optional),                                       //
                   soap::Member<soap::String>("CodigoMercante", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),                    //
                   soap::Member<int>("DiasAntesDoPodParaEnvioDaDocumentacao", soap::Optional | soap::Nillable), //
                   soap::Member<Embarcador::Pessoas::Empresa>("Empresa", soap::Optional | soap::Nillable),      //
                   soap::Member<bool>("InativarCadastro", soap::Optional),                                      //
                   soap::Member<Endereco>("Localidade", soap::Optional | soap::Nillable),                       //
                   soap::Member<int>("QuantidadeHorasFaturamentoAutomatico", soap::Optional));
// Used as a member type by TerminalPorto, Viagem and Schedule, so a change to PortoContract
// changes the nested content of all three.
class Porto : public soap::DataContract<Porto, PortoContract> {};

// Links a terminal to its Porto and, through the Terminal member, to a Pessoa. It has its own
// CodigoTerminal and CodigoObservacaoContribuinte strings. QuantidadeDiasEnvioDocumentacao is an
// int that, unlike Porto's DiasAntesDoPodParaEnvioDaDocumentacao, is not Nillable.
inline constexpr auto TerminalPortoContract =
    soap::Contract("TerminalPorto", ns::EmbarcadorCarga,                                                        //
                   soap::Member<bool>("Atualizar", soap::Optional),                                             //
                   soap::Member<int>("Codigo", soap::Optional),                                                 //
                   soap::Member<soap::String>("CodigoDocumento", soap::Optional | soap::Nillable),              //
                   soap::Member<int>("CodigoIntegracao", soap::Optional),                                       //
                   soap::Member<soap::String>("CodigoMercante", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("CodigoObservacaoContribuinte", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("CodigoTerminal", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),                    //
                   soap::Member<bool>("InativarCadastro", soap::Optional),                                      //
                   soap::Member<Porto>("Porto", soap::Optional | soap::Nillable),                               //
                   soap::Member<int>("QuantidadeDiasEnvioDocumentacao", soap::Optional),                        //
                   soap::Member<Pessoa>("Terminal", soap::Optional | soap::Nillable));
// Member type of Viagem and Schedule under TerminalAtracacao, each time paired with a
// PortoAtracacao.
class TerminalPorto : public soap::DataContract<TerminalPorto, TerminalPortoContract> {};

// Besides the Codigo, CodigoIntegracao and CodigoDocumento trio shared with Porto and
// TerminalPorto, the ship record holds the CodigoEmbarcacao, CodigoIMO and CodigoIRIN strings.
// TipoEmbarcacao is flagged Optional only, unlike the Nillable string members.
inline constexpr auto NavioContract =
    soap::Contract("Navio", ns::EmbarcadorCarga,                                                    //
                   soap::Member<bool>("Atualizar", soap::Optional),                                 //
                   soap::Member<int>("Codigo", soap::Optional),                                     //
                   soap::Member<soap::String>("CodigoDocumento", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("CodigoEmbarcacao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("CodigoIMO", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("CodigoIRIN", soap::Optional | soap::Nillable),       //
                   soap::Member<int>("CodigoIntegracao", soap::Optional),                           //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),        //
                   soap::Member<bool>("InativarCadastro", soap::Optional),                          //
                   soap::Member<TipoEmbarcacao>("TipoEmbarcacao", soap::Optional));
// Within this header, reached only through Viagem's Navio member.
class Navio : public soap::DataContract<Navio, NavioContract> {};

// A voyage holds its own berthing dates and berth, and its Schedules list repeats the same date,
// confirmation and berth fields per item. Every date, such as DataDeadLine or
// DataPrevisaoChegadaNavio, is a string, so the contract checks no date format. NumeroViagem is an
// int and Descricao a free string. Direcao is a DirecaoViagemMultimodal flagged Optional only.
inline constexpr auto ViagemContract =
    soap::Contract("Viagem", ns::EmbarcadorCarga,                                                           //
                   soap::Member<bool>("Atualizar", soap::Optional),                                         //
                   soap::Member<int>("Codigo", soap::Optional),                                             //
                   soap::Member<int>("CodigoIntegracao", soap::Optional),                                   //
                   soap::Member<soap::String>("DataDeadLine", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("DataPrevisaoChegadaNavio", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("DataPrevisaoSaidaNavio", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),                //
                   soap::Member<DirecaoViagemMultimodal>("Direcao", soap::Optional),                        //
                   soap::Member<bool>("ETAConfirmado", soap::Optional),                                     //
                   soap::Member<bool>("ETSConfirmado", soap::Optional),                                     //
                   soap::Member<bool>("InativarCadastro", soap::Optional),                                  //
                   soap::Member<Navio>("Navio", soap::Optional | soap::Nillable),                           //
                   soap::Member<int>("NumeroViagem", soap::Optional),                                       //
                   soap::Member<Porto>("PortoAtracacao", soap::Optional | soap::Nillable),                  //
                   soap::Member<ArrayOfSchedule>("Schedules", soap::Optional | soap::Nillable),             //
                   soap::Member<TerminalPorto>("TerminalAtracacao", soap::Optional | soap::Nillable));
// Its Schedules member names ArrayOfSchedule, which this header does not define, while the
// Schedule item type is defined only after this point.
class Viagem : public soap::DataContract<Viagem, ViagemContract> {};

// One port call of a Viagem, with the same nine fields Viagem carries for Atualizar, the three
// dates, ETA and ETS confirmation, InativarCadastro and berth. It has no Codigo or
// CodigoIntegracao of its own.
inline constexpr auto ScheduleContract =
    soap::Contract("Schedule", ns::EmbarcadorCarga,                                                         //
                   soap::Member<bool>("Atualizar", soap::Optional),                                         //
                   soap::Member<soap::String>("DataDeadLine", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("DataPrevisaoChegadaNavio", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("DataPrevisaoSaidaNavio", soap::Optional | soap::Nillable),   //
                   soap::Member<bool>("ETAConfirmado", soap::Optional),                                     //
                   soap::Member<bool>("ETSConfirmado", soap::Optional),                                     //
                   soap::Member<bool>("InativarCadastro", soap::Optional),                                  //
                   soap::Member<Porto>("PortoAtracacao", soap::Optional | soap::Nillable),                  //
                   soap::Member<TerminalPorto>("TerminalAtracacao", soap::Optional | soap::Nillable));
// Item type of the ArrayOfSchedule held by Viagem; no contract in this header takes it directly as
// a member.
class Schedule : public soap::DataContract<Schedule, ScheduleContract> {};

// MetrosCubicos, PesoLiquido, PesoMaximo, Tara and Valor are TXSDecimal, not double, and all five
// are Optional without Nillable. FFE and TEU are strings.
inline constexpr auto TipoContainerContract =
    soap::Contract("TipoContainer", ns::EmbarcadorCarga,                                           //
                   soap::Member<bool>("Atualizar", soap::Optional),                                //
                   soap::Member<int>("Codigo", soap::Optional),                                    //
                   soap::Member<soap::String>("CodigoDocumento", soap::Optional | soap::Nillable), //
                   soap::Member<int>("CodigoIntegracao", soap::Optional),                          //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("FFE", soap::Optional | soap::Nillable),             //
                   soap::Member<bool>("InativarCadastro", soap::Optional),                         //
                   soap::Member<soap::TXSDecimal>("MetrosCubicos", soap::Optional),                //
                   soap::Member<soap::TXSDecimal>("PesoLiquido", soap::Optional),                  //
                   soap::Member<soap::TXSDecimal>("PesoMaximo", soap::Optional),                   //
                   soap::Member<soap::String>("TEU", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::TXSDecimal>("Tara", soap::Optional),                         //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Optional));
// Member type of Container's TipoContainer field, so a container carries the full record of its
// type, not just a code.
class TipoContainer : public soap::DataContract<TipoContainer, TipoContainerContract> {};

// Lacre1, Lacre2 and Lacre3 are three separate strings rather than an array, and Numero is a
// string. DencidadeProduto, PesoLiquido and Volume are TXSDecimal while Tara is an int.
// TipoPropriedade is a TipoPropriedadeContainer flagged Optional only.
inline constexpr auto ContainerContract =
    soap::Contract("Container", ns::EmbarcadorCarga,                                              //
                   soap::Member<bool>("Atualizar", soap::Optional),                               //
                   soap::Member<int>("Codigo", soap::Optional),                                   //
                   soap::Member<int>("CodigoIntegracao", soap::Optional),                         //
                   soap::Member<soap::TXSDecimal>("DencidadeProduto", soap::Optional),            //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),      //
                   soap::Member<bool>("InativarCadastro", soap::Optional),                        //
                   soap::Member<soap::String>("Lacre1", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("Lacre2", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("Lacre3", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::TXSDecimal>("PesoLiquido", soap::Optional),                 //
                   soap::Member<int>("Tara", soap::Optional),                                     //
                   soap::Member<TipoContainer>("TipoContainer", soap::Optional | soap::Nillable), //
                   soap::Member<TipoPropriedadeContainer>("TipoPropriedade", soap::Optional),     //
                   soap::Member<soap::TXSDecimal>("Volume", soap::Optional));
// Defined after TipoContainer, which its contract takes as a member.
class Container : public soap::DataContract<Container, ContainerContract> {};

namespace Embarcador::Carga {
// BlocosPedidosCarregamento is an array type and ProtocolosPedidos an ArrayOfint. Veiculo and
// Reboque1 are both Embarcador::Frota::Veiculo. ProtocoloCarregamento and ProtocoloIntegracaoCarga
// are ints while ProtocoloPreCarga is a string. Filial, TipoCarga and TipoOperacao are named only
// by their CodigoIntegracao strings, and the driver is Embarcador::Carga::Motorista, not
// ObjetosDeValor::Motorista.
inline constexpr auto CarregamentoContract =
    soap::Contract(
        "Carregamento", ns::EmbarcadorCarga,                                                                          //
        soap::Member<ArrayOfBlocosPedidosCarregamento>("BlocosPedidosCarregamento", soap::Optional | soap::Nillable), //
        soap::Member<soap::String>("CodigoIntegracaoFilial", soap::Optional | soap::Nillable),                        //
        soap::Member<soap::String>("CodigoIntegracaoTipoCarga", soap::Optional | soap::Nillable),                     //
        soap::Member<soap::String>("CodigoIntegracaoTipoOperacao", soap::Optional | soap::Nillable),                  //
        soap::Member<soap::String>("CodigoModeloVeicular", soap::Optional | soap::Nillable),                          //
        soap::Member<Embarcador::Carga::Motorista>("Motorista", soap::Optional | soap::Nillable),                     //
        soap::Member<soap::String>("NumeroCarregamento", soap::Optional | soap::Nillable),                            //
        soap::Member<soap::String>("Observacao", soap::Optional | soap::Nillable),                                    //
        soap::Member<int>("ProtocoloCarregamento", soap::Optional),                                                   //
        soap::Member<int>("ProtocoloIntegracaoCarga", soap::Optional),                                                //
        soap::Member<soap::String>("ProtocoloPreCarga", soap::Optional | soap::Nillable),                             //
        soap::Member<ArrayOfint>("ProtocolosPedidos", soap::Optional | soap::Nillable),                               //
        soap::Member<Embarcador::Frota::Veiculo>("Reboque1", soap::Optional | soap::Nillable),                        //
        soap::Member<Embarcador::Frota::Veiculo>("Veiculo", soap::Optional | soap::Nillable))
        .Named("Embarcador.Carga.Carregamento");
// Kept in Embarcador::Carga under the name Embarcador.Carga.Carregamento; qualify it outside that
// namespace.
class Carregamento : public soap::DataContract<Carregamento, CarregamentoContract> {};
} // namespace Embarcador::Carga

namespace Embarcador::Carga {
// Same two-string shape as CentroCusto, TipoDetalhe, FaixaTemperatura and EmpresaResponsavel
// below, but kept in Embarcador::Carga with the Named name Embarcador.Carga.BlocoCarregamento.
inline constexpr auto BlocoCarregamentoContract =
    soap::Contract("BlocoCarregamento", ns::EmbarcadorCarga,                                        //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable))
        .Named("Embarcador.Carga.BlocoCarregamento");
// A separate type from those same-shaped records, so one cannot be passed where another is
// expected.
class BlocoCarregamento : public soap::DataContract<BlocoCarregamento, BlocoCarregamentoContract> {};
} // namespace Embarcador::Carga

// Doca has a single member, its CodigoIntegracao string, so that code is all it carries.
inline constexpr auto DocaContract =
    soap::Contract("Doca", ns::EmbarcadorCarga, //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable));
class Doca : public soap::DataContract<Doca, DocaContract> {};

// Every member is Optional and Nillable. TransportadorDistribuidor reuses the nested
// Embarcador::Pessoas::Empresa, and Veiculo reuses the Embarcador::Frota::Veiculo that
// Carregamento also takes.
inline constexpr auto DistribuicaoContract = soap::Contract(
    "Distribuicao", ns::EmbarcadorCarga,                                                                      //
    soap::Member<TipoOperacao>("TipoOperacao", soap::Optional | soap::Nillable),                              //
    soap::Member<Embarcador::Pessoas::Empresa>("TransportadorDistribuidor", soap::Optional | soap::Nillable), //
    soap::Member<Embarcador::Frota::Veiculo>("Veiculo", soap::Optional | soap::Nillable));
class Distribuicao : public soap::DataContract<Distribuicao, DistribuicaoContract> {};

// Arquivo, Extensao and Nome are all plain strings; the contract gives Arquivo no binary type.
inline constexpr auto AnexoContract =
    soap::Contract("Anexo", ns::EmbarcadorCarga,                                            //
                   soap::Member<soap::String>("Arquivo", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("Extensao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Nome", soap::Optional | soap::Nillable));
class Anexo : public soap::DataContract<Anexo, AnexoContract> {};

// CPF and DataNascimento are strings like the other text fields; TipoParentesco is the one member
// flagged Optional only.
inline constexpr auto MotoristaContatoContract =
    soap::Contract("MotoristaContato", ns::EmbarcadorCarga,                                       //
                   soap::Member<soap::String>("CPF", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("DataNascimento", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Email", soap::Optional | soap::Nillable),          //
                   soap::Member<soap::String>("Nome", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("Telefone", soap::Optional | soap::Nillable),       //
                   soap::Member<TipoParentesco>("TipoParentesco", soap::Optional));
class MotoristaContato : public soap::DataContract<MotoristaContato, MotoristaContatoContract> {};

// CentroCusto, TipoDetalhe, FaixaTemperatura and EmpresaResponsavel share exactly this shape,
// CodigoIntegracao then Descricao. They remain four distinct contracts and types with no Named
// call, unlike BlocoCarregamento.
inline constexpr auto CentroCustoContract =
    soap::Contract("CentroCusto", ns::EmbarcadorCarga,                                              //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class CentroCusto : public soap::DataContract<CentroCusto, CentroCustoContract> {};

// Same layout as CentroCustoContract, kept as its own type.
inline constexpr auto TipoDetalheContract =
    soap::Contract("TipoDetalhe", ns::EmbarcadorCarga,                                              //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class TipoDetalhe : public soap::DataContract<TipoDetalhe, TipoDetalheContract> {};

// Same layout as CentroCustoContract, kept as its own type.
inline constexpr auto FaixaTemperaturaContract =
    soap::Contract("FaixaTemperatura", ns::EmbarcadorCarga,                                         //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class FaixaTemperatura : public soap::DataContract<FaixaTemperatura, FaixaTemperaturaContract> {};

// Same layout as CentroCustoContract, kept as its own type.
inline constexpr auto EmpresaResponsavelContract =
    soap::Contract("EmpresaResponsavel", ns::EmbarcadorCarga,                                       //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class EmpresaResponsavel : public soap::DataContract<EmpresaResponsavel, EmpresaResponsavelContract> {};

} // namespace kelda::services

namespace kelda::soap {
// Suppresses implicit instantiation of these DataContract specializations in every file that
// includes this header. CargasPortoNavio.cpp holds the explicit instantiations in the same order,
// so a contract added above needs a line here and one there.
extern template class DataContract<services::Porto, services::PortoContract>;
extern template class DataContract<services::TerminalPorto, services::TerminalPortoContract>;
extern template class DataContract<services::Navio, services::NavioContract>;
extern template class DataContract<services::Viagem, services::ViagemContract>;
extern template class DataContract<services::Schedule, services::ScheduleContract>;
extern template class DataContract<services::TipoContainer, services::TipoContainerContract>;
extern template class DataContract<services::Container, services::ContainerContract>;
// Nested names are written out in full because this block sits in kelda::soap.
extern template class DataContract<services::Embarcador::Carga::Carregamento,
                                   services::Embarcador::Carga::CarregamentoContract>;
extern template class DataContract<services::Embarcador::Carga::BlocoCarregamento,
                                   services::Embarcador::Carga::BlocoCarregamentoContract>;
extern template class DataContract<services::Doca, services::DocaContract>;
extern template class DataContract<services::Distribuicao, services::DistribuicaoContract>;
extern template class DataContract<services::Anexo, services::AnexoContract>;
extern template class DataContract<services::MotoristaContato, services::MotoristaContatoContract>;
extern template class DataContract<services::CentroCusto, services::CentroCustoContract>;
extern template class DataContract<services::TipoDetalhe, services::TipoDetalheContract>;
extern template class DataContract<services::FaixaTemperatura, services::FaixaTemperaturaContract>;
// Last of the seventeen pairs; CargasPortoNavio.cpp lists the same seventeen.
extern template class DataContract<services::EmpresaResponsavel, services::EmpresaResponsavelContract>;
} // namespace kelda::soap
