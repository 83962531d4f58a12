/*
 * Declares five contracts under ns::EmbarcadorCTe with their DataContract classes and extern
 * template declarations. Only NotaFiscal sits in a nested namespace, so only it is Named. NFe,
 * NotaFiscal and OutroDocumento share CFOP, DataEmissao, NCMPredominante, NumeroControleCliente,
 * NumeroReferenciaEDI, PINSuframa, Peso and Valor, yet Numero is an int in NFe and a string in the
 * other two. The two previous-document contracts carry an issuer as Pessoa, plus either an access
 * key or paper numbering.
 */
#pragma once
// The documents a shipper CT-e lists: NF-e keys, invoices, other documents and previous documents on paper
// or electronic.

#include "services/cargo/CargasTypes.h"

namespace kelda::services {

// Members follow ordinal name order, where uppercase sorts before lowercase, so PINSuframa comes
// before Peso and PesoCubado. Volumes is a TXSDecimal here, while the load invoice in
// CargasCarga.h counts Volumes as an int. DataEmissao, a TXSDateTime, and the decimals are
// Optional only, so they can be omitted but never sent as nil. Transportador uses
// Embarcador.Pessoas.Empresa.
inline constexpr auto NFeContract =
    soap::Contract("NFe", ns::EmbarcadorCTe,                                                                     //
                   soap::Member<soap::String>("CFOP", soap::Optional | soap::Nillable),                          //
                   soap::Member<soap::String>("Chave", soap::Optional | soap::Nillable),                         //
                   soap::Member<soap::TXSDateTime>("DataEmissao", soap::Optional),                               //
                   soap::Member<soap::String>("NCMPredominante", soap::Optional | soap::Nillable),               //
                   soap::Member<int>("Numero", soap::Optional),                                                  //
                   soap::Member<soap::String>("NumeroControleCliente", soap::Optional | soap::Nillable),         //
                   soap::Member<soap::String>("NumeroPedido", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::String>("NumeroReferenciaEDI", soap::Optional | soap::Nillable),           //
                   soap::Member<soap::String>("NumeroRomaneio", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("PINSuframa", soap::Optional | soap::Nillable),                    //
                   soap::Member<soap::TXSDecimal>("Peso", soap::Optional),                                       //
                   soap::Member<soap::TXSDecimal>("PesoCubado", soap::Optional),                                 //
                   soap::Member<soap::String>("Protocolo", soap::Optional | soap::Nillable),                     //
                   soap::Member<Embarcador::Pessoas::Empresa>("Transportador", soap::Optional | soap::Nillable), //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Optional),                                      //
                   soap::Member<soap::TXSDecimal>("Volumes", soap::Optional));
class NFe : public soap::DataContract<NFe, NFeContract> {};

namespace Embarcador::CTe {
// Tax bases and amounts are TXSDecimal members flagged only Optional, as is the ModeloNotaFiscal
// value, so each can be omitted but not sent as nil. Ordinal order puts PIN before PINSuframa
// before Peso, and ValorICMS before ValorICMSST before ValorProdutos. Unlike NFe, it has a Serie
// and no Chave.
inline constexpr auto NotaFiscalContract =
    soap::Contract("NotaFiscal", ns::EmbarcadorCTe,                                                      //
                   soap::Member<soap::TXSDecimal>("BaseCalculoICMS", soap::Optional),                    //
                   soap::Member<soap::TXSDecimal>("BaseCalculoICMSST", soap::Optional),                  //
                   soap::Member<soap::String>("CFOP", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::TXSDateTime>("DataEmissao", soap::Optional),                       //
                   soap::Member<ModeloNotaFiscal>("ModeloNotaFiscal", soap::Optional),                   //
                   soap::Member<soap::String>("NCMPredominante", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("NumeroControleCliente", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroReferenciaEDI", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("PIN", soap::Optional | soap::Nillable),                   //
                   soap::Member<soap::String>("PINSuframa", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::TXSDecimal>("Peso", soap::Optional),                               //
                   soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable),                 //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Optional),                              //
                   soap::Member<soap::TXSDecimal>("ValorICMS", soap::Optional),                          //
                   soap::Member<soap::TXSDecimal>("ValorICMSST", soap::Optional),                        //
                   soap::Member<soap::TXSDecimal>("ValorProdutos", soap::Optional))
        .Named("Embarcador.CTe.NotaFiscal");
class NotaFiscal : public soap::DataContract<NotaFiscal, NotaFiscalContract> {};
} // namespace Embarcador::CTe

// Tipo is a TipoOutroDocumento flagged only Optional, beside the nillable string Descricao. The
// rest is the core shared with NFe and NotaFiscal, with Numero as a string.
inline constexpr auto OutroDocumentoContract =
    soap::Contract("OutroDocumento", ns::EmbarcadorCTe,                                                  //
                   soap::Member<soap::String>("CFOP", soap::Optional | soap::Nillable),                  //
                   soap::Member<soap::TXSDateTime>("DataEmissao", soap::Optional),                       //
                   soap::Member<soap::String>("Descricao", soap::Optional | soap::Nillable),             //
                   soap::Member<soap::String>("NCMPredominante", soap::Optional | soap::Nillable),       //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable),                //
                   soap::Member<soap::String>("NumeroControleCliente", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("NumeroReferenciaEDI", soap::Optional | soap::Nillable),   //
                   soap::Member<soap::String>("PINSuframa", soap::Optional | soap::Nillable),            //
                   soap::Member<soap::TXSDecimal>("Peso", soap::Optional),                               //
                   soap::Member<TipoOutroDocumento>("Tipo", soap::Optional),                             //
                   soap::Member<soap::TXSDecimal>("Valor", soap::Optional));
class OutroDocumento : public soap::DataContract<OutroDocumento, OutroDocumentoContract> {};

// Electronic previous document: just the ChaveAcesso string and the issuer as Pessoa, the same
// contract NotaFiscal in CargasCarga.h uses for Emitente.
inline constexpr auto DocumentoAnteriorContract =
    soap::Contract("DocumentoAnterior", ns::EmbarcadorCTe,                                     //
                   soap::Member<soap::String>("ChaveAcesso", soap::Optional | soap::Nillable), //
                   soap::Member<Pessoa>("Emitente", soap::Optional | soap::Nillable));
class DocumentoAnterior : public soap::DataContract<DocumentoAnterior, DocumentoAnteriorContract> {};

// Previous document on paper: DataEmissao, Numero, Serie and the issuer.
// TipoDocumentoTransportaAnteriorPapel is held as a plain nillable string rather than a typed
// value.
inline constexpr auto DocumentoAnteriorPapelContract =
    soap::Contract("DocumentoAnteriorPapel", ns::EmbarcadorCTe,                           //
                   soap::Member<soap::TXSDateTime>("DataEmissao", soap::Optional),        //
                   soap::Member<Pessoa>("Emitente", soap::Optional | soap::Nillable),     //
                   soap::Member<soap::String>("Numero", soap::Optional | soap::Nillable), //
                   soap::Member<soap::String>("Serie", soap::Optional | soap::Nillable),  //
                   soap::Member<soap::String>("TipoDocumentoTransportaAnteriorPapel", soap::Optional | soap::Nillable));
class DocumentoAnteriorPapel : public soap::DataContract<DocumentoAnteriorPapel, DocumentoAnteriorPapelContract> {};

} // namespace kelda::services

namespace kelda::soap {
// Matches the explicit instantiations in CargasDocumentosCTe.cpp entry for entry.
extern template class DataContract<services::NFe, services::NFeContract>;
extern template class DataContract<services::Embarcador::CTe::NotaFiscal,
                                   services::Embarcador::CTe::NotaFiscalContract>;
extern template class DataContract<services::OutroDocumento, services::OutroDocumentoContract>;
extern template class DataContract<services::DocumentoAnterior, services::DocumentoAnteriorContract>;
extern template class DataContract<services::DocumentoAnteriorPapel, services::DocumentoAnteriorPapelContract>;
} // namespace kelda::soap
