#pragma once
// The cargo-insurance endorsement service: the endorsement of a CT-e or an NF-e (in two versions each) or of a
// transport described field by field, the list of errors and a return mail. Every operation signs on with
// usuario, senha and codatm first; every parameter and result is text. RPC style with SOAP encoding, no types.

#include "platform/soap/interface.h"

#include <string_view>

namespace kelda::services {

namespace AverbacaoATM {
inline constexpr std::string_view Namespace = "urn:ATMWebSvr";

consteval soap::ParamDecl<soap::String> Text(std::string_view name) {
  return soap::Param<soap::String>(name);
}
} // namespace AverbacaoATM

inline constexpr auto ATMWebSvrPortTypeDecl = [] {
  using AverbacaoATM::Text;
  return soap::Interface(
      "ATMWebSvrPortType", "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", //
      soap::Operation<soap::String>("averbaCTe", Text("usuario"), Text("senha"), Text("codatm"), Text("xmlCTe")),
      soap::Operation<soap::String>("averbaCTe20", Text("usuario"), Text("senha"), Text("codatm"), Text("xmlCTe")),
      soap::Operation<soap::String>("averbaNFe", Text("usuario"), Text("senha"), Text("codatm"), Text("xmlNFe")),
      soap::Operation<soap::String>("averbaNFe20", Text("usuario"), Text("senha"), Text("codatm"), Text("xmlNFe")),
      soap::Operation<soap::String>(
          "averbaATM", Text("usuario"), Text("senha"), Text("codatm"), Text("Serie"), Text("Numero"), Text("UFOrigem"),
          Text("UFDestino"), Text("Urbano"), Text("TipoMercadoria"), Text("ValorMercadoria"), Text("Placa"),
          Text("CodigoLiberacao"), Text("CPFMotorista"), Text("CNPJEmissor"), Text("OCD"), Text("IC"), Text("RI"),
          Text("TranspProprio"), Text("DataEmissao"), Text("TipoDocto"), Text("TipoTransporte"), Text("TipoMovimento"),
          Text("TaxaRCFDC"), Text("PercursoComplementar"), Text("PercursoComplementarTransporte"),
          Text("PercursoComplementarUFOrigem"), Text("PercursoComplementarUFDestino"), Text("RGMotorista"),
          Text("Ramo"), Text("Filial"), Text("Rastreado"), Text("Escolta"), Text("Observacoes"),
          Text("ValorContainner"), Text("ValorAcessorios"), Text("MeiosProprios"), Text("DataEmbarque"),
          Text("ValorFrete"), Text("ValorDespesas"), Text("ValorImpostos"), Text("ValorLucrosEsperados"),
          Text("ValorAvarias"), Text("CodigoDaMercadoria"), Text("HoraEmbarque"), Text("CEPOrigem"), Text("CEPDestino"),
          Text("CNPJDDR"), Text("MercadoriaNova"), Text("TipoDeViagem")),
      soap::Operation<soap::String>("listaErros", Text("usuario"), Text("senha"), Text("codatm")),
      soap::Operation<soap::String>("AddBackMail", Text("usuario"), Text("senha"), Text("codatm"), Text("aplicacao"),
                                    Text("assunto"), Text("remetentes"), Text("destinatarios"), Text("corpo"),
                                    Text("chave"), Text("chaveresp")));
}();
using ATMWebSvrPortType = soap::Invokable<ATMWebSvrPortTypeDecl>;

} // namespace kelda::services
