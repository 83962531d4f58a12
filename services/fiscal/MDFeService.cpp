/*
 * Holds the MDF-e endpoint's ordered type list and a load counter of its own, and registers both
 * once. RegisterMDFeService passes the IMDFe declaration to the invocation registry and then the
 * list to the remote type registry. FinalizeMDFeService only restores the counter. MDFeTypes and
 * MDFeInterface expose the same list and interface information without registering anything.
 */
#include "services/fiscal/MDFeService.h"

#include "services/cargo/TransportRegistration.h"
#include "services/common/LoadCounter.h"
#include "services/fiscal/IMDFe.h"
#include "services/fiscal/NFeContracts.h"

namespace kelda::services {

namespace {

// This counter is in the anonymous namespace, so it gates only this endpoint's registration; the
// NF-e file's counter of the same name is a separate object.
LoadCounter loadCounter;

// Every type the operations reach, at its first registration; the types the cargo and earlier endpoints registered
// before keep that registration.
// clang-format off
constexpr auto mdfeTypes = TransportTypes<
    MDFe::ArrayOfValePedagio,
    Embarcador::Frota::ArrayOfVeiculo,
    ArrayOfEquipamento,
    ArrayOfCIOT,
    ArrayOfMDFe,
    TipoInclusaoPedagioBaseCalculoICMS,
    TipoModalMDFe,
    DirecaoViagemMultimodal,
    TipoEmbarcacao,
    ModoCompraValePedagioTarget,
    TipoVeiculo,
    TipoMotorista,
    TipoCarroceria,
    TipoRodado,
    TipoPropriedadeVeiculo,
    TipoProprietarioVeiculo,
    StatusMDFe,
    Enumeradores::UnidadeMedida,
    TipoCompraValePedagio,
    TipoPessoa,
    TipoModeloVeicularCarga,
    TipoDocumentoRetorno,
    ModalPropostaMultimodal,
    TipoPropostaMultimodal,
    TipoCobrancaMultimodal,
    ArrayOfstring,
    TipoComunicacaoRastreador,
    CIOT,
    Banco,
    Proprietario,
    ArrayOfint,
    Regiao,
    Pais,
    SegmentoVeiculo,
    TecnologiaRastreador,
    PaginacaoOfMDFeUBGeyIFJ,
    ProtocoloMDFeManual,
    Embarcador::Financeiro::CentroResultado,
    MDFe::ValePedagio,
    StreamBody,
    WebService::MDFe::MDFe,
    ObjetosDeValor::Empresa,
    Localidade,
    Equipamento,
    Marca,
    RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU,
    RetornoOfStatusMDFeCgwIm_SdB,
    RetornoOfboolean,
    RetornoOfstring,
    RetornoOfMDFeUBGeyIFJ,
    RetornoOfProtocoloMDFeManualUBGeyIFJ,
    Certificado,
    Modelo,
    TipoContaBanco,
    TipoPagamentoCIOT,
    Escolaridade,
    TipoParentesco,
    EstadoCivil,
    TipoFavorecidoCIOT,
    IndicadorIE,
    TipoServicoMultimodal,
    ParametroRateioFormula,
    TipoEmissaoCTeDocumentos,
    RegimeTributario,
    Pessoa,
    Navio,
    Schedule,
    ArrayOfSchedule,
    Viagem,
    TerminalPorto,
    ArrayOfAnexo,
    MotoristaContato,
    Anexo,
    ArrayOfTerminalPorto,
    MDFeAquaviario,
    Porto,
    MesoRegiao,
    OrgaoEmissorRG,
    ArrayOfModeloVeicular,
    EnderecoDadosComplementares,
    Endereco,
    DadosBancarios,
    ArrayOfMotoristaContato,
    Embarcador::Pessoas::Empresa,
    ArrayOfDadosBancarios,
    Embarcador::Carga::Motorista,
    Embarcador::Carga::ArrayOfMotorista,
    MDFeManual,
    Embarcador::Frota::Veiculo,
    DivisaoCapacidadeModeloVeicular,
    ArrayOfDivisaoCapacidadeModeloVeicular,
    ModeloVeicular,
    UnidadeDeMedida,
    TipoOperacao,
    ArrayOfTipoOperacao,
    GrupoPessoa>;
// clang-format on

} // namespace

// The span views the namespace-scope list, which has static storage duration, so callers may keep
// it for the life of the program.
std::span<const soap::TypeRegistration> MDFeTypes() {
  return mdfeTypes;
}

const soap::InterfaceInfo& MDFeInterface() {
  return IMDFe::Info;
}

void RegisterMDFeService() {
  // When Enter() reports false, the function returns before either registry is touched, so a
  // second call in the same load registers nothing again.
  if (!loadCounter.Enter())
    return;
  // The declaration IMDFeDecl goes in as a template argument, and InvRegistry receives it. The
  // types go to a different registry, RemTypeRegistry, on the next line.
  RegisterTransportInterface<IMDFeDecl>(soap::InvRegistry());
  soap::RegisterTypes(soap::RemTypeRegistry(), mdfeTypes);
}

void FinalizeMDFeService() {
  loadCounter.Restore();
}

} // namespace kelda::services
