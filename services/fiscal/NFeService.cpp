/*
 * Holds the NF-e endpoint's ordered type list and a load counter private to this file.
 * RegisterNFeService checks the counter, then registers the INFe declaration with the invocation
 * registry and after it the list with the remote type registry. FinalizeNFeService touches only
 * the counter. NFeTypes and NFeInterface return the same list and interface information to callers
 * that need them without registering.
 */
#include "services/fiscal/NFeService.h"

#include "services/cargo/TransportRegistration.h"
#include "services/common/LoadCounter.h"
#include "services/fiscal/INFe.h"

namespace kelda::services {

namespace {

// This counter is in the anonymous namespace, so it and the MDF-e file's counter of the same name
// are separate objects with separate state.
LoadCounter loadCounter;

// Every type the operations reach, at its first registration; the types the cargo endpoint registered before
// keep that registration.
// clang-format off
constexpr auto nfeTypes = TransportTypes<
    Embarcador::NFe::ArrayOfNotaFiscal,
    ArrayOfNotaFiscalChave,
    ArrayOfCanhoto,
    ArrayOfVolume,
    ArrayOfCanhotoAvulso,
    ArrayOfTokenNF,
    WebService::Carga::ArrayOfProtocolos,
    WebService::Carga::ArrayOfNotaFiscal,
    ArrayOfComponenteAdicional,
    ArrayOfDadosNotaFiscal,
    TipoTomador,
    TipoPropostaFeeder,
    Enumeradores::UnidadeMedida,
    TipoPessoa,
    StatusNfe,
    TipoComponenteFrete,
    RetornoSolicitacaoCancelamento,
    TipoDocumentoAverbacao,
    TipoPagamento,
    FormaAverbacaoCTE,
    TipoProprietarioVeiculo,
    TipoCompraValePedagio,
    ArrayOfDadosBancarios,
    ArrayOfTipoOperacao,
    ArrayOfModeloVeicular,
    DirecaoViagemMultimodal,
    TipoCobrancaMultimodal,
    TipoPropostaMultimodal,
    ModalPropostaMultimodal,
    TipoContaBanco,
    TipoModeloVeicularCarga,
    RegimeTributario,
    TipoEmissaoCTeDocumentos,
    ParametroRateioFormula,
    TipoServicoMultimodal,
    IndicadorIE,
    TipoPropriedadeContainer,
    Certificado,
    StreamBody,
    PaginacaoOfProtocolosVQbIXuKl,
    PaginacaoOfNotaFiscal6G1AQy_Sx,
    PaginacaoOfCanhoto6G1AQy_Sx,
    PaginacaoOfCanhotoAvulso6G1AQy_Sx,
    PaginacaoOfDadosNotaFiscalgj5B5PAD,
    DadosBancarios,
    Banco,
    GrupoPessoa,
    MesoRegiao,
    Embarcador::Pessoas::Empresa,
    EnderecoDadosComplementares,
    Endereco,
    ArrayOfstring,
    Localidade,
    Regiao,
    Pais,
    TipoComunicacaoRastreador,
    DadosNotaFiscal,
    RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU,
    RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU,
    RetornoOfint,
    RetornoOfstring,
    RetornoOfboolean,
    Componente,
    WebService::Carga::Protocolos,
    RetornoOfCanhotoNotaFiscal6G1AQy_Sx,
    RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX,
    RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU,
    RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU,
    RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU,
    CanhotoNotaFiscal,
    NotaFiscalContabilizacao,
    TipoCanhoto,
    ClassificacaoNFe,
    SituacaoDigitalizacaoCanhoto,
    ComponenteAdicional,
    FreteValor,
    MDFe::ValePedagio,
    ISS,
    Lote,
    Volume,
    Equipamento,
    ICMS,
    SituacaoCanhoto,
    CanhotoAvulso,
    Canhoto,
    TipoPropriedadeVeiculo,
    TipoRodado,
    TipoCarroceria,
    TipoParentesco,
    TipoMotorista,
    TipoServicoCarga,
    TipoEmbarcacao,
    TipoInclusaoPedagioBaseCalculoICMS,
    ObjetosDeValor::Empresa,
    ModoCompraValePedagioTarget,
    TipoNotaFiscalIntegrada,
    TokenNF,
    NotaFiscalChave,
    EstadoCivil,
    TipoFilial,
    SituacaoFilial,
    ModalidadePagamentoFrete,
    TipoFavorecidoCIOT,
    TipoPagamentoCIOT,
    Pessoa,
    TipoVeiculo,
    Marca,
    Escolaridade,
    TipoOperacaoNotaFiscal,
    UsoMaterial,
    SituacaoNFeSefaz,
    Organizacao,
    Filiais,
    ArrayOfOrganizacao,
    Embarcador::Pedido::ArrayOfProduto,
    WebService::Carga::NotaFiscal,
    PlanoDeConta,
    Embarcador::Financeiro::CentroResultado,
    ArrayOfFiliais,
    EnderecoProduto,
    Embarcador::Filial::Filial,
    ArrayOfEquipamento,
    SegmentoVeiculo,
    TecnologiaRastreador,
    Embarcador::Frota::ArrayOfVeiculo,
    Modelo,
    Proprietario,
    MarcaProduto,
    ArrayOfProdutoDivisaoCapacidade,
    LinhaSeparacao,
    FinalidadeProduto,
    ProdutoDivisaoCapacidade,
    ArrayOfLote,
    Embarcador::Pedido::Produto,
    TipoEmbalagem,
    ArrayOfMotoristaContato,
    MotoristaContato,
    Anexo,
    Embarcador::Carga::ArrayOfMotorista,
    ArrayOfCargaPedidoProduto,
    CargaPedidoProduto,
    Porto,
    Averbacao,
    CentroCusto,
    ArrayOfAnexo,
    Embarcador::Frota::Veiculo,
    TipoContainer,
    Container,
    OrgaoEmissorRG,
    Embarcador::Carga::Motorista,
    ArrayOfContainer,
    Embarcador::NFe::NotaFiscal,
    TipoOperacao,
    TipoCargaEmbarcador,
    UnidadeDeMedida,
    ArrayOfDivisaoCapacidadeModeloVeicular,
    ModeloVeicular,
    DivisaoCapacidadeModeloVeicular,
    Transbordo,
    Navio,
    ArrayOfTransbordo,
    WebService::Carga::Pedido,
    PropostaComercial,
    TerminalPorto,
    Schedule,
    ArrayOfSchedule,
    Viagem>;
// clang-format on

} // namespace

// Returns a view of the namespace-scope list, which stays valid for the life of the program. It is
// the same list RegisterNFeService hands to the remote type registry. The list reaches beyond the
// NF-e contracts to cargo types such as WebService::Carga::Protocolos and to MDFe::ValePedagio.
std::span<const soap::TypeRegistration> NFeTypes() {
  return nfeTypes;
}

// Returns INFe::Info by reference, so every caller sees the same object.
const soap::InterfaceInfo& NFeInterface() {
  return INFe::Info;
}

void RegisterNFeService() {
  // When Enter() reports false, the function returns before either registry is touched, so this
  // call registers neither the interface nor the types.
  if (!loadCounter.Enter())
    return;
  // RegisterTransportInterface takes the declaration INFeDecl as a template argument and the
  // registry as its argument. The registration of nfeTypes on the next line goes to a different
  // registry, RemTypeRegistry.
  RegisterTransportInterface<INFeDecl>(soap::InvRegistry());
  soap::RegisterTypes(soap::RemTypeRegistry(), nfeTypes);
}

// This is the counterpart of the Enter call in RegisterNFeService; neither registry is called
// here.
void FinalizeNFeService() {
  loadCounter.Restore();
}

} // namespace kelda::services
