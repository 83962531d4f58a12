/*
 * Declares the fleet SOAP data contracts, each passing ns::EmbarcadorFrota as its namespace
 * argument. They cover the vehicle record and the smaller records it nests: owner, model with its
 * brand, segment, tracker technology and communication type. They also cover an equipment record.
 * Each is a constexpr soap::Contract descriptor paired with an empty class that derives from
 * DataContract over itself, so the descriptor alone defines the members. The nesting runs from
 * Veiculo to Proprietario, then from Modelo to Marca, and back to Veiculo through the Reboques
 * array. Instantiations are declared extern at the end and defined in CargasFrota.cpp.
 */
#pragma once
// Fleet contracts: a vehicle of the service's fleet register (a tractor unit or a trailer), its owner with
// the owner's toll-voucher data, its model and brand, segment, tracker and equipment.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

namespace Embarcador::Frota {
// Proprietario, Modelo, SegmentoVeiculo, TecnologiaRastreador and TipoComunicacaoRastreador are
// defined further down, so they must already be declared when this contract is built;
// CargasTypes.h is the only include and has to supply those declarations. Reboques is an array of
// this same Veiculo type, so the recursion passes through ArrayOfVeiculo rather than through a
// direct Veiculo member. Dates such as DataAquisicao are soap::String, not a date type. Named adds
// the dotted name Embarcador.Frota.Veiculo, which matches the C++ namespace path; no other
// contract here uses Named.
inline constexpr auto VeiculoContract =
    soap::Contract(
        "Veiculo", ns::EmbarcadorFrota,                                                                            //
        soap::Member<ArrayOfAnexo>("Anexos", soap::Optional | soap::Nillable),                                     //
        soap::Member<int>("AnoFabricacao", soap::Optional),                                                        //
        soap::Member<int>("AnoModelo", soap::Optional),                                                            //
        soap::Member<bool>("Ativo", soap::Optional),                                                               //
        soap::Member<int>("CapacidadeKG", soap::Optional),                                                         //
        soap::Member<int>("CapacidadeM3", soap::Optional),                                                         //
        soap::Member<soap::TXSDecimal>("CapacidadeMaximaTanque", soap::Optional),                                  //
        soap::Member<Embarcador::Financeiro::CentroResultado>("CentroResultado", soap::Optional | soap::Nillable), //
        soap::Member<int>("Codigo", soap::Optional),                                                               //
        soap::Member<soap::String>("Cor", soap::Optional | soap::Nillable),                                        //
        soap::Member<soap::String>("DataAquisicao", soap::Optional | soap::Nillable),                              //
        soap::Member<soap::String>("DataRetiradaCtrn", soap::Optional | soap::Nillable),                           //
        soap::Member<soap::String>("DataSuspensaoFim", soap::Optional | soap::Nillable),                           //
        soap::Member<soap::String>("DataSuspensaoInicio", soap::Optional | soap::Nillable),                        //
        soap::Member<soap::String>("DataValidadeGR", soap::Optional | soap::Nillable),                             //
        soap::Member<soap::String>("DescricaoMarcaVeiculo", soap::Optional | soap::Nillable),                      //
        soap::Member<soap::String>("DescricaoModeloVeiculo", soap::Optional | soap::Nillable),                     //
        soap::Member<ArrayOfEquipamento>("Equipamentos", soap::Optional | soap::Nillable),                         //
        soap::Member<GrupoPessoa>("GrupoPessoaSegmento", soap::Optional | soap::Nillable),                         //
        soap::Member<int>("KilometragemAtual", soap::Optional),                                                    //
        soap::Member<int>("MaxGross", soap::Optional),                                                             //
        soap::Member<Modelo>("Modelo", soap::Optional | soap::Nillable),                                           //
        soap::Member<ModeloVeicular>("ModeloVeicular", soap::Optional | soap::Nillable),                           //
        soap::Member<soap::String>("MotivoBloqueio", soap::Optional | soap::Nillable),                             //
        soap::Member<Embarcador::Carga::ArrayOfMotorista>("Motoristas", soap::Optional | soap::Nillable),          //
        soap::Member<soap::String>("NumeroCartaoValePedagio", soap::Optional | soap::Nillable),                    //
        soap::Member<soap::String>("NumeroChassi", soap::Optional | soap::Nillable),                               //
        soap::Member<soap::String>("NumeroContainer", soap::Optional | soap::Nillable),                            //
        soap::Member<soap::String>("NumeroEquipamentoRastreador", soap::Optional | soap::Nillable),                //
        soap::Member<soap::String>("NumeroFrota", soap::Optional | soap::Nillable),                                //
        soap::Member<soap::String>("NumeroMotor", soap::Optional | soap::Nillable),                                //
        soap::Member<int>("OrdemReboque", soap::Optional),                                                         //
        soap::Member<soap::String>("Placa", soap::Optional | soap::Nillable),                                      //
        soap::Member<bool>("PossuiRastreador", soap::Optional),                                                    //
        soap::Member<bool>("PossuiTagValePedagio", soap::Optional | soap::Nillable),                               //
        soap::Member<Proprietario>("Proprietario", soap::Optional | soap::Nillable),                               //
        soap::Member<soap::String>("RNTC", soap::Optional | soap::Nillable),                                       //
        soap::Member<Embarcador::Frota::ArrayOfVeiculo>("Reboques", soap::Optional | soap::Nillable),              //
        soap::Member<soap::String>("Renavam", soap::Optional | soap::Nillable),                                    //
        soap::Member<SegmentoVeiculo>("SegmentoVeiculo", soap::Optional | soap::Nillable),                         //
        soap::Member<int>("Tara", soap::Optional),                                                                 //
        soap::Member<int>("TaraContainer", soap::Optional),                                                        //
        soap::Member<TecnologiaRastreador>("TecnologiaRastreador", soap::Optional | soap::Nillable),               //
        soap::Member<TipoCarroceria>("TipoCarroceria", soap::Optional),                                            //
        soap::Member<TipoComunicacaoRastreador>("TipoComunicacaoRastreador", soap::Optional | soap::Nillable),     //
        soap::Member<TipoPropriedadeVeiculo>("TipoPropriedadeVeiculo", soap::Optional),                            //
        soap::Member<TipoRodado>("TipoRodado", soap::Optional),                                                    //
        soap::Member<ModoCompraValePedagioTarget>("TipoTagValePedagio", soap::Optional | soap::Nillable),          //
        soap::Member<TipoVeiculo>("TipoVeiculo", soap::Optional),                                                  //
        soap::Member<Embarcador::Pessoas::Empresa>("Transportador", soap::Optional | soap::Nillable),              //
        soap::Member<soap::String>("UF", soap::Optional | soap::Nillable),                                         //
        soap::Member<soap::TXSDecimal>("ValorContainerAverbacao", soap::Optional),                                 //
        soap::Member<soap::String>("XCampo", soap::Optional | soap::Nillable),                                     //
        soap::Member<soap::String>("XTexto", soap::Optional | soap::Nillable))
        .Named("Embarcador.Frota.Veiculo");
// Veiculo alone sits in the nested namespace Embarcador::Frota, so other code must name it as
// Embarcador::Frota::Veiculo, as CargasIntegracao.h does for its Veiculo and VeiculoDaNota
// members.
class Veiculo : public soap::DataContract<Veiculo, VeiculoContract> {};
} // namespace Embarcador::Frota

// The owner's toll-voucher data is split into a supplier and a responsible party as Pessoa, a
// purchase number as text and ValorValePedagio as TXSDecimal, next to a third-party carrier of
// type Embarcador::Pessoas::Empresa. The member TipoTACVeiculo is typed TipoProprietarioVeiculo,
// so the member name and the type name differ.
inline constexpr auto ProprietarioContract = soap::Contract(
    "Proprietario", ns::EmbarcadorFrota,                                                                  //
    soap::Member<soap::String>("CIOT", soap::Optional | soap::Nillable),                                  //
    soap::Member<Pessoa>("FornecedorValePedagio", soap::Optional | soap::Nillable),                       //
    soap::Member<soap::String>("NumeroCompraValePedagio", soap::Optional | soap::Nillable),               //
    soap::Member<Pessoa>("ResponsavelValePedagio", soap::Optional | soap::Nillable),                      //
    soap::Member<TipoProprietarioVeiculo>("TipoTACVeiculo", soap::Optional),                              //
    soap::Member<Embarcador::Pessoas::Empresa>("TransportadorTerceiro", soap::Optional | soap::Nillable), //
    soap::Member<soap::TXSDecimal>("ValorValePedagio", soap::Optional));
class Proprietario : public soap::DataContract<Proprietario, ProprietarioContract> {};

// Modelo nests Marca, which is defined just below it, so Marca's declaration must also come
// through CargasTypes.h. NumeroEixos is an int, and the bools Ativo and PossuiArla32 carry
// Optional alone.
inline constexpr auto ModeloContract =
    soap::Contract("Modelo", ns::EmbarcadorFrota,                                                   //
                   soap::Member<bool>("Ativo", soap::Optional),                                     //
                   soap::Member<soap::String>("CodigoFIPE", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),        //
                   soap::Member<Marca>("Marca", soap::Optional | soap::Nillable),                   //
                   soap::Member<int>("NumeroEixos", soap::Optional),                                //
                   soap::Member<bool>("PossuiArla32", soap::Optional));
class Modelo : public soap::DataContract<Modelo, ModeloContract> {};

// Marca uses the same TipoVeiculo type that Veiculo uses for its own TipoVeiculo member, so a
// brand and a vehicle share one type for that value.
inline constexpr auto MarcaContract =
    soap::Contract("Marca", ns::EmbarcadorFrota,                                                    //
                   soap::Member<bool>("Ativo", soap::Optional),                                     //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),        //
                   soap::Member<TipoVeiculo>("TipoVeiculo", soap::Optional));
class Marca : public soap::DataContract<Marca, MarcaContract> {};

// SegmentoVeiculo pairs an int Codigo with a text Descricao and, unlike Modelo, Marca and the two
// tracker records, has no CodigoIntegracao member.
inline constexpr auto SegmentoVeiculoContract =
    soap::Contract("SegmentoVeiculo", ns::EmbarcadorFrota,      //
                   soap::Member<int>("Codigo", soap::Optional), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class SegmentoVeiculo : public soap::DataContract<SegmentoVeiculo, SegmentoVeiculoContract> {};

// TecnologiaRastreador carries both a text CodigoIntegracao and an int CodigoInterno, while
// TipoComunicacaoRastreador below has only the text code and a description.
inline constexpr auto TecnologiaRastreadorContract =
    soap::Contract("TecnologiaRastreador", ns::EmbarcadorFrota,                                     //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<int>("CodigoInterno", soap::Optional),                              //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class TecnologiaRastreador : public soap::DataContract<TecnologiaRastreador, TecnologiaRastreadorContract> {};

inline constexpr auto TipoComunicacaoRastreadorContract =
    soap::Contract("TipoComunicacaoRastreador", ns::EmbarcadorFrota,                                //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable));
class TipoComunicacaoRastreador
    : public soap::DataContract<TipoComunicacaoRastreador, TipoComunicacaoRastreadorContract> {};

// Several members here differ from the matching Veiculo members. Chassi stands where Veiculo has
// NumeroChassi, Renavan where it has Renavam, and CapacidadeTanque where it has
// CapacidadeMaximaTanque. Marca, Modelo and Segmento are plain strings rather than the nested
// Modelo and SegmentoVeiculo records. Hodometro and Horimetro are TXSDecimal, so fractional
// readings fit, whereas Veiculo's KilometragemAtual is an int.
inline constexpr auto EquipamentoContract = soap::Contract(
    "Equipamento", ns::EmbarcadorFrota,                                                                        //
    soap::Member<int>("AnoFabricacao", soap::Optional),                                                        //
    soap::Member<int>("AnoModelo", soap::Optional),                                                            //
    soap::Member<bool>("Ativo", soap::Optional),                                                               //
    soap::Member<soap::TXSDecimal>("CapacidadeTanque", soap::Optional),                                        //
    soap::Member<Embarcador::Financeiro::CentroResultado>("CentroResultado", soap::Optional | soap::Nillable), //
    soap::Member<soap::String>("Chassi", soap::Optional | soap::Nillable),                                     //
    soap::Member<int>("Codigo", soap::Optional),                                                               //
    soap::Member<soap::String>("Cor", soap::Optional | soap::Nillable),                                        //
    soap::Member<soap::String>("DataAquisicao", soap::Optional | soap::Nillable),                              //
    soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),                                  //
    soap::Member<soap::TXSDecimal>("Hodometro", soap::Optional),                                               //
    soap::Member<soap::TXSDecimal>("Horimetro", soap::Optional),                                               //
    soap::Member<soap::String>("Marca", soap::Optional | soap::Nillable),                                      //
    soap::Member<soap::String>("Modelo", soap::Optional | soap::Nillable),                                     //
    soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable),                                     //
    soap::Member<soap::String>("Renavan", soap::Optional | soap::Nillable),                                    //
    soap::Member<soap::String>("Segmento", soap::Optional | soap::Nillable));
class Equipamento : public soap::DataContract<Equipamento, EquipamentoContract> {};

} // namespace kelda::services

namespace kelda::soap {
// Each of the eight classes defined above has one extern template declaration here and a matching
// explicit instantiation in CargasFrota.cpp. A contract added to this header needs a line in both
// places to keep that pairing.
extern template class DataContract<services::Embarcador::Frota::Veiculo, services::Embarcador::Frota::VeiculoContract>;
extern template class DataContract<services::Proprietario, services::ProprietarioContract>;
extern template class DataContract<services::Modelo, services::ModeloContract>;
extern template class DataContract<services::Marca, services::MarcaContract>;
extern template class DataContract<services::SegmentoVeiculo, services::SegmentoVeiculoContract>;
extern template class DataContract<services::TecnologiaRastreador, services::TecnologiaRastreadorContract>;
extern template class DataContract<services::TipoComunicacaoRastreador, services::TipoComunicacaoRastreadorContract>;
extern template class DataContract<services::Equipamento, services::EquipamentoContract>;
} // namespace kelda::soap
