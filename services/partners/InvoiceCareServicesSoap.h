#pragma once
// The NF-e retrieval service: an NF-e's data by its key and the list of NF-es of a month, each answering with a
// text type of its own name. Document style; the SOAP action is the default namespace followed directly by the
// operation's name.

#include "platform/soap/interface.h"
#include "services/cargo/CargasNamespaces.h"

namespace kelda::services {

inline constexpr soap::NamedTextDecl ObterDadosNFeResultDecl{"ObterDadosNFeResult", ns::ServiceDefault};
using ObterDadosNFeResult = soap::NamedText<ObterDadosNFeResultDecl>;
inline constexpr soap::NamedTextDecl ObterListagemNFeResultDecl{"ObterListagemNFeResult", ns::ServiceDefault};
using ObterListagemNFeResult = soap::NamedText<ObterListagemNFeResultDecl>;

inline constexpr auto InvoiceCareServicesSoapDecl = soap::Interface(
    "InvoiceCareServicesSoap", "{FD8528D2-28B5-6B58-DB7B-2B480F856475}",
    soap::Operation<ObterDadosNFeResult>("ObterDadosNFe", soap::Param<soap::String>("userName"),
                                         soap::Param<soap::String>("Password"), soap::Param<soap::String>("chaveNFe")),
    soap::Operation<ObterListagemNFeResult>("ObterListagemNFe", soap::Param<soap::String>("userName"),
                                            soap::Param<soap::String>("Password"), soap::Param<int>("tipoNfe"),
                                            soap::Param<soap::String>("PeriodoMesAno")));
using InvoiceCareServicesSoap = soap::Invokable<InvoiceCareServicesSoapDecl>;

} // namespace kelda::services
