/*
 * Declares each party record's wire layout as a constexpr soap::Contract: a schema type name, an
 * XML namespace, then one soap::Member per element with its C++ type and flags. Each contract is
 * bound to an empty class that gets all its behaviour from DataContract, which takes the class
 * itself and the contract as template arguments. Contracts refer to one another through member
 * types, so a Pessoa can hold a DadosBancarios whose PortadorConta is again a Pessoa. Where two
 * records share a schema type name, the C++ namespace and a Named call keep them apart. The extern
 * template block at the end pairs with the explicit instantiations in CargasPessoas.cpp.
 */
#pragma once
// Parties: the person or company, its bank account, the carrier company in its nested and its flat form, the
// customer of a delivery stage, the branch in two forms and the driver of a road-modal CT-e.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Members are kept in ordinal, case-sensitive name order. CNAE and CPFCNPJ come before Cliente
// because uppercase letters sort before lowercase, and RGIE and RNTRC come before RaioEmMetros for
// the same reason, so a new member belongs at its place in that order. Every string member is both
// Optional and Nillable, and both int members are Optional alone. Among the bools, only
// ExigeAgendamento, GerarCIOT, NaoEObrigatorioInformarNfeNaColeta and
// NaoExigePreenchimentoDeChecklistEntrega also take Nillable.
inline constexpr auto PessoaContract =
    soap::Contract("Pessoa", ns::EmbarcadorPessoas,                                                                //
                   soap::Member<bool>("AdicionarComoOutroEndereco", soap::Optional),                               //
                   soap::Member<bool>("AtualizarEnderecoPessoa", soap::Optional),                                  //
                   soap::Member<soap::String>("CNAE", soap::Optional | soap::Nillable),                            //
                   soap::Member<soap::String>("CPFCNPJ", soap::Optional | soap::Nillable),                         //
                   soap::Member<bool>("Cliente", soap::Optional),                                                  //
                   soap::Member<bool>("ClienteExterior", soap::Optional),                                          //
                   soap::Member<soap::String>("Codigo", soap::Optional | soap::Nillable),                          //
                   soap::Member<int>("CodigoAtividade", soap::Optional),                                           //
                   soap::Member<soap::String>("CodigoCategoria", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("CodigoDocumento", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("CodigoDocumentoFornecedor", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),                //
                   soap::Member<DadosBancarios>("DadosBancarios", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("Email", soap::Optional | soap::Nillable),                           //
                   soap::Member<soap::String>("EmailFatura", soap::Optional | soap::Nillable),                     //
                   soap::Member<Endereco>("Endereco", soap::Optional | soap::Nillable),                            //
                   soap::Member<bool>("ExigeAgendamento", soap::Optional | soap::Nillable),                        //
                   soap::Member<bool>("ExigirNumeroControleCliente", soap::Optional),                              //
                   soap::Member<bool>("ExigirNumeroNumeroReferenciaCliente", soap::Optional),                      //
                   soap::Member<bool>("Fornecedor", soap::Optional),                                               //
                   soap::Member<bool>("GerarCIOT", soap::Optional | soap::Nillable),                               //
                   soap::Member<GrupoPessoa>("GrupoPessoa", soap::Optional | soap::Nillable),                      //
                   soap::Member<soap::String>("IM", soap::Optional | soap::Nillable),                              //
                   soap::Member<bool>("InativarCliente", soap::Optional),                                          //
                   soap::Member<IndicadorIE>("IndicadorIE", soap::Optional | soap::Nillable),                      //
                   soap::Member<MesoRegiao>("MesoRegiao", soap::Optional | soap::Nillable),                        //
                   soap::Member<bool>("NaoEObrigatorioInformarNfeNaColeta", soap::Optional | soap::Nillable),      //
                   soap::Member<bool>("NaoEnviarParaDocsys", soap::Optional),                                      //
                   soap::Member<bool>("NaoExigePreenchimentoDeChecklistEntrega", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NomeFantasia", soap::Optional | soap::Nillable),                    //
                   soap::Member<soap::String>("NumeroCUITRUIT", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("NumeroCartaoCIOT", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("Observacao", soap::Optional | soap::Nillable),                      //
                   soap::Member<ParametroRateioFormula>("ParametroRateioFormulaExclusivo", soap::Optional),        //
                   soap::Member<soap::String>("RGIE", soap::Optional | soap::Nillable),                            //
                   soap::Member<soap::String>("RNTRC", soap::Optional | soap::Nillable),                           //
                   soap::Member<int>("RaioEmMetros", soap::Optional),                                              //
                   soap::Member<soap::String>("RazaoSocial", soap::Optional | soap::Nillable),                     //
                   soap::Member<RegimeTributario>("RegimeTributario", soap::Optional),                             //
                   soap::Member<TipoEmissaoCTeDocumentos>("TipoEmissaoCTeDocumentosExclusivo", soap::Optional),    //
                   soap::Member<TipoFavorecidoCIOT>("TipoFavorecidoCIOT", soap::Optional | soap::Nillable),        //
                   soap::Member<TipoPagamentoCIOT>("TipoPagamentoCIOT", soap::Optional | soap::Nillable),          //
                   soap::Member<TipoPessoa>("TipoPessoa", soap::Optional));
// The body stays empty because DataContract supplies all behaviour from PessoaContract. The set of
// serialized elements changes only by editing the contract; a field added to this class would not
// be known to the base.
class Pessoa : public soap::DataContract<Pessoa, PessoaContract> {};

// PessoaContract above already names DadosBancarios as a member type before this definition. The
// class must therefore be declared ahead of that point, and this header's only source of such
// declarations is CargasTypes.h. TipoContaBanco is the one member here flagged Optional without
// Nillable. PortadorConta, being a Pessoa, may itself carry another DadosBancarios, to whatever
// depth the data supplies.
inline constexpr auto DadosBancariosContract =
    soap::Contract("DadosBancarios", ns::EmbarcadorPessoas,                                      //
                   soap::Member<soap::String>("Agencia", soap::Optional | soap::Nillable),       //
                   soap::Member<Banco>("Banco", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("DigitoAgencia", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroConta", soap::Optional | soap::Nillable),   //
                   soap::Member<Pessoa>("PortadorConta", soap::Optional | soap::Nillable),       //
                   soap::Member<TipoContaBanco>("TipoContaBanco", soap::Optional));
// Used as a member type by both PessoaContract and Embarcador::Pessoas::EmpresaContract, so a
// person and a carrier company share the same bank-account layout.
class DadosBancarios : public soap::DataContract<DadosBancarios, DadosBancariosContract> {};

namespace Embarcador::Pessoas {
// Shares the schema type name Empresa with ObjetosDeValor::EmpresaContract below. The two differ
// in XML namespace (EmbarcadorPessoas against ObjetosDeValor) and in layout. The Named call
// attaches the dotted name Embarcador.Pessoas.Empresa, mirroring the C++ namespace, while the
// other carries ObjetosDeValor.Empresa, so the two do not share one name. The address arrives as a
// nested Endereco contract and the bank account as DadosBancarios. Ativo is the only bool here
// that also takes Nillable.
inline constexpr auto EmpresaContract =
    soap::Contract("Empresa", ns::EmbarcadorPessoas,                                                  //
                   soap::Member<int>("Atividade", soap::Optional),                                    //
                   soap::Member<bool>("Ativo", soap::Optional | soap::Nillable),                      //
                   soap::Member<soap::String>("CNPJ", soap::Optional | soap::Nillable),               //
                   soap::Member<Certificado>("Certificado", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("CodigoDocumento", soap::Optional | soap::Nillable),    //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),   //
                   soap::Member<DadosBancarios>("DadosBancarios", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("Emails", soap::Optional | soap::Nillable),             //
                   soap::Member<bool>("EmissaoDocumentosForaDoSistema", soap::Optional),              //
                   soap::Member<Endereco>("Endereco", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("IE", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("InscricaoMunicipal", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("InscricaoST", soap::Optional | soap::Nillable),        //
                   soap::Member<bool>("LiberacaoParaPagamentoAutomatico", soap::Optional),            //
                   soap::Member<soap::String>("NomeFantasia", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("RNTRC", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("RazaoSocial", soap::Optional | soap::Nillable),        //
                   soap::Member<RegimeTributario>("RegimeTributario", soap::Optional),                //
                   soap::Member<bool>("SimplesNacional", soap::Optional))
        .Named("Embarcador.Pessoas.Empresa");
// Lives in Embarcador::Pessoas so it can coexist with ObjetosDeValor::Empresa. Code outside this
// namespace must say which Empresa it means, as PortoContract does for its Empresa member.
class Empresa : public soap::DataContract<Empresa, EmpresaContract> {};
} // namespace Embarcador::Pessoas

namespace ObjetosDeValor {
// The flat company form keeps address parts (Endereco, Numero, Complemento, Bairro, CEP,
// CodigoIBGECidade) as separate fields, with Endereco a plain string rather than the Endereco
// contract. Every date, such as DataValidadeANTT or DataFinalCertificado, travels as a string. The
// ordinal order puts Inscricao_ST after InscricaoEstadual because '_' sorts after 'E'.
// SenhaCertificado is the only member in these party contracts marked AsSecret; the mark sits on
// the member, so it applies wherever this contract is used.
inline constexpr auto EmpresaContract =
    soap::Contract(
        "Empresa", ns::ObjetosDeValor,                                                              //
        soap::Member<soap::String>("ANTT", soap::Optional | soap::Nillable),                        //
        soap::Member<soap::String>("Bairro", soap::Optional | soap::Nillable),                      //
        soap::Member<soap::String>("CEP", soap::Optional | soap::Nillable),                         //
        soap::Member<soap::String>("CNAE", soap::Optional | soap::Nillable),                        //
        soap::Member<soap::String>("CNPJ", soap::Optional | soap::Nillable),                        //
        soap::Member<int>("CodigoIBGECidade", soap::Optional),                                      //
        soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),            //
        soap::Member<soap::String>("Complemento", soap::Optional | soap::Nillable),                 //
        soap::Member<soap::String>("Contato", soap::Optional | soap::Nillable),                     //
        soap::Member<soap::String>("DataEmissaoANTT", soap::Optional | soap::Nillable),             //
        soap::Member<soap::String>("DataFinalCertificado", soap::Optional | soap::Nillable),        //
        soap::Member<soap::String>("DataInicialCertificado", soap::Optional | soap::Nillable),      //
        soap::Member<soap::String>("DataValidadeANTT", soap::Optional | soap::Nillable),            //
        soap::Member<soap::String>("Email", soap::Optional | soap::Nillable),                       //
        soap::Member<soap::String>("EmailAdministrativo", soap::Optional | soap::Nillable),         //
        soap::Member<soap::String>("EmailContador", soap::Optional | soap::Nillable),               //
        soap::Member<soap::String>("Endereco", soap::Optional | soap::Nillable),                    //
        soap::Member<soap::String>("Fax", soap::Optional | soap::Nillable),                         //
        soap::Member<soap::String>("InscricaoEstadual", soap::Optional | soap::Nillable),           //
        soap::Member<soap::String>("Inscricao_ST", soap::Optional | soap::Nillable),                //
        soap::Member<soap::String>("NomeContador", soap::Optional | soap::Nillable),                //
        soap::Member<soap::String>("NomeFantasia", soap::Optional | soap::Nillable),                //
        soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable),                      //
        soap::Member<bool>("OptanteSimplesNacional", soap::Optional | soap::Nillable),              //
        soap::Member<soap::String>("RazaoSocial", soap::Optional | soap::Nillable),                 //
        soap::Member<soap::String>("Responsavel", soap::Optional | soap::Nillable),                 //
        soap::Member<soap::String>("SenhaCertificado", soap::Optional | soap::Nillable).AsSecret(), //
        soap::Member<soap::String>("SerieCertificado", soap::Optional | soap::Nillable),            //
        soap::Member<soap::String>("Status", soap::Optional | soap::Nillable),                      //
        soap::Member<bool>("StatusEmail", soap::Optional),                                          //
        soap::Member<bool>("StatusEmailAdministrativo", soap::Optional),                            //
        soap::Member<bool>("StatusEmailContador", soap::Optional),                                  //
        soap::Member<soap::String>("Suframa", soap::Optional | soap::Nillable),                     //
        soap::Member<soap::String>("Telefone", soap::Optional | soap::Nillable),                    //
        soap::Member<soap::String>("TelefoneContador", soap::Optional | soap::Nillable),            //
        soap::Member<soap::String>("TelefoneContato", soap::Optional | soap::Nillable),             //
        soap::Member<TipoInclusaoPedagioBaseCalculoICMS>("TipoInclusaoPedagioBaseCalculoICMS", soap::Optional))
        .Named("ObjetosDeValor.Empresa");
// A distinct C++ type from Embarcador::Pessoas::Empresa even though both map to a schema type
// called Empresa, so one cannot be passed where the other is expected.
class Empresa : public soap::DataContract<Empresa, EmpresaContract> {};
} // namespace ObjetosDeValor

// Lives in the ObjetosDeValor schema namespace but, unlike the other ObjetosDeValor contracts in
// this header, is declared directly in kelda::services and has no Named call. Codigo is a double
// here, whereas the other Codigo members in this header are int or string. Latitude and Longitude
// are doubles too, beside an int Raio. Cidade is a string while Cidades is an ArrayOfanyType;
// Subareas is an ArrayOfSubareaCliente. The ordinal order runs Emails, EmailsContador,
// EmailsContato, EmailsTransportador, and the four Status bools follow the same sequence.
inline constexpr auto ClienteContract =
    soap::Contract("Cliente", ns::ObjetosDeValor,                                                            //
                   soap::Member<soap::String>("Area", soap::Optional | soap::Nillable),                      //
                   soap::Member<soap::String>("Bairro", soap::Optional | soap::Nillable),                    //
                   soap::Member<soap::String>("CEP", soap::Optional | soap::Nillable),                       //
                   soap::Member<soap::String>("CPFCNPJ", soap::Optional | soap::Nillable),                   //
                   soap::Member<soap::String>("Cidade", soap::Optional | soap::Nillable),                    //
                   soap::Member<ArrayOfanyType>("Cidades", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("ClassificacaoPessoaCor", soap::Optional | soap::Nillable),    //
                   soap::Member<double>("Codigo", soap::Optional),                                           //
                   soap::Member<int>("CodigoAtividade", soap::Optional),                                     //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable),          //
                   soap::Member<int>("CodigoPais", soap::Optional),                                          //
                   soap::Member<soap::String>("Complemento", soap::Optional | soap::Nillable),               //
                   soap::Member<soap::String>("DataCadastro", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("DescricaoAtividade", soap::Optional | soap::Nillable),        //
                   soap::Member<soap::String>("DescricaoPais", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("Emails", soap::Optional | soap::Nillable),                    //
                   soap::Member<soap::String>("EmailsContador", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::String>("EmailsContato", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("EmailsTransportador", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("Endereco", soap::Optional | soap::Nillable),                  //
                   soap::Member<bool>("Exportacao", soap::Optional),                                         //
                   soap::Member<soap::String>("IM", soap::Optional | soap::Nillable),                        //
                   soap::Member<soap::String>("InscricaoSuframa", soap::Optional | soap::Nillable),          //
                   soap::Member<double>("Latitude", soap::Optional),                                         //
                   soap::Member<int>("Localidade", soap::Optional),                                          //
                   soap::Member<double>("Longitude", soap::Optional),                                        //
                   soap::Member<soap::String>("Nome", soap::Optional | soap::Nillable),                      //
                   soap::Member<soap::String>("NomeFantasia", soap::Optional | soap::Nillable),              //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable),                    //
                   soap::Member<soap::String>("NumeroDocumentoExportacao", soap::Optional | soap::Nillable), //
                   soap::Member<bool>("PontoTransbordo", soap::Optional),                                    //
                   soap::Member<soap::String>("RGIE", soap::Optional | soap::Nillable),                      //
                   soap::Member<int>("Raio", soap::Optional),                                                //
                   soap::Member<soap::String>("RazaoSocial", soap::Optional | soap::Nillable),               //
                   soap::Member<bool>("SalvarEndereco", soap::Optional),                                     //
                   soap::Member<soap::String>("SiglaPais", soap::Optional | soap::Nillable),                 //
                   soap::Member<bool>("StatusEmails", soap::Optional),                                       //
                   soap::Member<bool>("StatusEmailsContador", soap::Optional),                               //
                   soap::Member<bool>("StatusEmailsContato", soap::Optional),                                //
                   soap::Member<bool>("StatusEmailsTransportador", soap::Optional),                          //
                   soap::Member<ArrayOfSubareaCliente>("Subareas", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("Telefone1", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("Telefone2", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::String>("Tipo", soap::Optional | soap::Nillable),                      //
                   soap::Member<TipoArea>("TipoArea", soap::Optional),                                       //
                   soap::Member<soap::String>("UF", soap::Optional | soap::Nillable));
// This class adds nothing beyond the DataContract base it instantiates with ClienteContract; the
// element set comes only from the contract.
class Cliente : public soap::DataContract<Cliente, ClienteContract> {};

namespace ObjetosDeValor {
// A short branch reference holding CNPJ, an int Codigo and the two names. It shares the schema
// type name Filial with Embarcador::Filial::FilialContract below, which sits in the
// EmbarcadorFilial namespace. Named gives this one the dotted name ObjetosDeValor.Filial.
inline constexpr auto FilialContract =
    soap::Contract("Filial", ns::ObjetosDeValor,                                                //
                   soap::Member<soap::String>("CNPJ", soap::Optional | soap::Nillable),         //
                   soap::Member<int>("Codigo", soap::Optional),                                 //
                   soap::Member<soap::String>("NomeFantasia", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("RazaoSocial", soap::Optional | soap::Nillable))
        .Named("ObjetosDeValor.Filial");
// The four-field branch form, kept as a separate type from Embarcador::Filial::Filial, which
// carries an Endereco and a TipoFilial instead.
class Filial : public soap::DataContract<Filial, FilialContract> {};
} // namespace ObjetosDeValor

namespace Embarcador::Filial {
// The fuller branch form adds Ativo, CodigoAtividade, CodigoIntegracao, Descricao, a nested
// Endereco contract and TipoFilial, but has no Codigo or NomeFantasia. Named repeats Filial
// because both the namespace Embarcador::Filial and the class are called Filial, giving
// Embarcador.Filial.Filial.
inline constexpr auto FilialContract =
    soap::Contract("Filial", ns::EmbarcadorFilial,                                                  //
                   soap::Member<bool>("Ativo", soap::Optional),                                     //
                   soap::Member<soap::String>("CNPJ", soap::Optional | soap::Nillable),             //
                   soap::Member<int>("CodigoAtividade", soap::Optional),                            //
                   soap::Member<soap::String>("CodigoIntegracao", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),        //
                   soap::Member<Endereco>("Endereco", soap::Optional | soap::Nillable),             //
                   soap::Member<TipoFilial>("TipoFilial", soap::Optional))
        .Named("Embarcador.Filial.Filial");
// Inside namespace Embarcador but outside Embarcador::Filial, the bare name Filial resolves to the
// namespace, not this class, so write Embarcador::Filial::Filial there.
class Filial : public soap::DataContract<Filial, FilialContract> {};
} // namespace Embarcador::Filial

namespace ObjetosDeValor {
// Five fields: Ativo, CPF as a string, an int Codigo, Excluir and Nome. Named gives
// ObjetosDeValor.Motorista. This is a different type from Embarcador::Carga::Motorista, the driver
// type that CarregamentoContract in CargasPortoNavio.h takes.
inline constexpr auto MotoristaContract =
    soap::Contract("Motorista", ns::ObjetosDeValor,                                    //
                   soap::Member<bool>("Ativo", soap::Optional),                        //
                   soap::Member<soap::String>("CPF", soap::Optional | soap::Nillable), //
                   soap::Member<int>("Codigo", soap::Optional),                        //
                   soap::Member<bool>("Excluir", soap::Optional),                      //
                   soap::Member<soap::String>("Nome", soap::Optional | soap::Nillable))
        .Named("ObjetosDeValor.Motorista");
// Qualify as ObjetosDeValor::Motorista outside this namespace, since another Motorista class
// exists under Embarcador::Carga.
class Motorista : public soap::DataContract<Motorista, MotoristaContract> {};
} // namespace ObjetosDeValor

} // namespace kelda::services

namespace kelda::soap {
// extern template stops each file that includes this header from instantiating DataContract for
// these pairs itself. The explicit instantiations in CargasPessoas.cpp provide the one definition
// the linker uses, so a new contract needs a line both here and there.
extern template class DataContract<services::Pessoa, services::PessoaContract>;
extern template class DataContract<services::DadosBancarios, services::DadosBancariosContract>;
// Written with the full services:: path because this block sits in kelda::soap, where the services
// names are not in scope unqualified.
extern template class DataContract<services::Embarcador::Pessoas::Empresa,
                                   services::Embarcador::Pessoas::EmpresaContract>;
extern template class DataContract<services::ObjetosDeValor::Empresa, services::ObjetosDeValor::EmpresaContract>;
extern template class DataContract<services::Cliente, services::ClienteContract>;
extern template class DataContract<services::ObjetosDeValor::Filial, services::ObjetosDeValor::FilialContract>;
extern template class DataContract<services::Embarcador::Filial::Filial, services::Embarcador::Filial::FilialContract>;
// Last of the eight pairs; CargasPessoas.cpp lists the same eight.
extern template class DataContract<services::ObjetosDeValor::Motorista, services::ObjetosDeValor::MotoristaContract>;
} // namespace kelda::soap
