/*
 * Declares, for each place type, a constexpr contract that pairs a type name and a namespace with
 * its member descriptors, and a class that derives from DataContract with itself and that contract
 * as template arguments. The types nest: an Endereco holds a Localidade and an
 * EnderecoDadosComplementares, a Localidade holds a Pais and a Regiao, and a Fronteira holds a
 * Localidade and another Fronteira. The extern declarations at the end keep includers from
 * instantiating these bases themselves, and CargasLocalidade.cpp supplies them, so both lists must
 * change together.
 */
#pragma once
// Places: the postal address and its complement, the city with its country and region, the border crossing and
// the sub-areas of a customer's site.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// String members here are both Optional and Nillable, so each may be left out or sent as nil.
// Localidade and EnderecoDadosComplementares are used before their definitions further down, so
// they must already be declared through the included header.
inline constexpr auto EnderecoContract =
    soap::Contract("Endereco", ns::EmbarcadorLocalidade,                                                              //
                   soap::Member<soap::String>("Bairro", soap::Optional | soap::Nillable),                             //
                   soap::Member<soap::String>("CEP", soap::Optional | soap::Nillable),                                //
                   soap::Member<soap::String>("CEPSemFormato", soap::Optional | soap::Nillable),                      //
                   soap::Member<Localidade>("Cidade", soap::Optional | soap::Nillable),                               //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),                   //
                   soap::Member<soap::String>("CodigoTelefonicoPais", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("Complemento", soap::Optional | soap::Nillable),                        //
                   soap::Member<soap::String>("DDDTelefone", soap::Optional | soap::Nillable),                        //
                   soap::Member<EnderecoDadosComplementares>("DadosComplementares", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("EnderecoConcatenado", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("InscricaoEstadual", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("Latitude", soap::Optional | soap::Nillable),                           //
                   soap::Member<soap::String>("Logradouro", soap::Optional | soap::Nillable),                         //
                   soap::Member<soap::String>("Longitude", soap::Optional | soap::Nillable),                          //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable),                             //
                   soap::Member<soap::String>("Telefone", soap::Optional | soap::Nillable),                           //
                   soap::Member<soap::String>("Telefone2", soap::Optional | soap::Nillable),                          //
                   soap::Member<soap::String>("UF", soap::Optional | soap::Nillable));
// The class adds nothing of its own; its fields and their handling come from the DataContract
// base, which takes the class itself and EnderecoContract as template arguments.
class Endereco : public soap::DataContract<Endereco, EnderecoContract> {};

// Holds the extra address lines that Endereco nests under DadosComplementares; all four members
// are nillable strings, listed alphabetically like the members of every contract here.
inline constexpr auto EnderecoDadosComplementaresContract =
    soap::Contract("EnderecoDadosComplementares", ns::EmbarcadorLocalidade,                    //
                   soap::Member<soap::String>("Bairro", soap::Optional | soap::Nillable),      //
                   soap::Member<soap::String>("Complemento", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Endereco", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::String>("NumeroLote", soap::Optional | soap::Nillable));
class EnderecoDadosComplementares
    : public soap::DataContract<EnderecoDadosComplementares, EnderecoDadosComplementaresContract> {};

// Unlike the other contracts in this file, this one uses the ObjetosDeValor namespace. The bool
// and int members carry Optional without Nillable, so they can be left out but not sent as nil.
// The same split holds for every bool, number and enum member in this file, while nested contract
// members such as Pais and Regiao stay nillable.
inline constexpr auto LocalidadeContract =
    soap::Contract("Localidade", ns::ObjetosDeValor,                                                //
                   soap::Member<bool>("Atualizar", soap::Optional),                                 //
                   soap::Member<int>("Codigo", soap::Optional),                                     //
                   soap::Member<soap::String>("CodigoDocumento", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),        //
                   soap::Member<int>("IBGE", soap::Optional),                                       //
                   soap::Member<Pais>("Pais", soap::Optional | soap::Nillable),                     //
                   soap::Member<Regiao>("Regiao", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("SiglaUF", soap::Optional | soap::Nillable));
class Localidade : public soap::DataContract<Localidade, LocalidadeContract> {};

// Besides its own CodigoIntegracao and Descricao, a region carries the LocalidadePolo reference
// twice: once as a nillable string code and once as an int IBGE code that can only be omitted.
inline constexpr auto RegiaoContract =
    soap::Contract("Regiao", ns::EmbarcadorLocalidade,                                                            //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("CodigoIntegracaoLocalidadePolo", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),                      //
                   soap::Member<int>("IBGELocalidadePolo", soap::Optional));
class Regiao : public soap::DataContract<Regiao, RegiaoContract> {};

inline constexpr auto PaisContract =
    soap::Contract("Pais", ns::EmbarcadorLocalidade,                                        //
                   soap::Member<int>("CodigoPais", soap::Optional),                         //
                   soap::Member<soap::String>("NomePais", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("SiglaPais", soap::Optional | soap::Nillable));
class Pais : public soap::DataContract<Pais, PaisContract> {};

// Fronteira names itself as the type of FronteiraOutroLado, so one border can nest another to
// whatever depth the data provides. The class is defined only below, so it must already be
// declared through the included header. This contract and SubareaCliente both use the
// EmbarcadorLogistica namespace.
inline constexpr auto FronteiraContract =
    soap::Contract("Fronteira", ns::EmbarcadorLogistica,                                                     //
                   soap::Member<soap::String>("CodigoFronteiraEmbarcador", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),          //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),                 //
                   soap::Member<Fronteira>("FronteiraOutroLado", soap::Optional | soap::Nillable),           //
                   soap::Member<Localidade>("Localidade", soap::Optional | soap::Nillable));
class Fronteira : public soap::DataContract<Fronteira, FronteiraContract> {};

// CodigoCliente is carried as a double, while Codigo is an int. TipoSubarea takes its
// TipoTipoSubareaCliente type from the included header and, like the numbers, can be omitted but
// not sent as nil.
inline constexpr auto SubareaClienteContract =
    soap::Contract("SubareaCliente", ns::EmbarcadorLogistica,                                //
                   soap::Member<soap::String>("Area", soap::Optional | soap::Nillable),      //
                   soap::Member<int>("Codigo", soap::Optional),                              //
                   soap::Member<double>("CodigoCliente", soap::Optional),                    //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable), //
                   soap::Member<TipoTipoSubareaCliente>("TipoSubarea", soap::Optional));
class SubareaCliente : public soap::DataContract<SubareaCliente, SubareaClienteContract> {};

} // namespace kelda::services

namespace kelda::soap {
// These extern declarations stop each file that includes this header from instantiating the bases
// itself. The explicit instantiations in CargasLocalidade.cpp must name the same seven pairs, so a
// type added here must be added there too.
extern template class DataContract<services::Endereco, services::EnderecoContract>;
extern template class DataContract<services::EnderecoDadosComplementares,
                                   services::EnderecoDadosComplementaresContract>;
extern template class DataContract<services::Localidade, services::LocalidadeContract>;
extern template class DataContract<services::Regiao, services::RegiaoContract>;
extern template class DataContract<services::Pais, services::PaisContract>;
extern template class DataContract<services::Fronteira, services::FronteiraContract>;
extern template class DataContract<services::SubareaCliente, services::SubareaClienteContract>;
} // namespace kelda::soap
