#pragma once
// The cargo endpoint's contract classes, declared ahead so that any contract may hold any other, and its array
// types: item type and the element name of each item.

#include "services/cargo/CargasEnumerations.h"
#include "services/cargo/CargasNamespaces.h"

#include <cstdint>
#include <string>

namespace kelda::services {

class Agrupador;
class AgrupamentoCarga;
class AjusteDatasPedido;
class AlteracaoPedido;
class Anexo;
class AtualizacaoStatusEtapa;
class Banco;
class BlocosPedidosCarregamento;
class BookingContainer;
class BookingContainerDetails;
class BookingPortage;
class BookingPortageCargoDetails;
class BookingPortageFreight;
class BookingPortageRoutingInformation;
class BookingStatusAir;
class BookingStatusMaritme;
class CanalEntrega;
class CanalVenda;
class Canhoto;
class CargaAgrupadaAguardandoIntegracao;
class CargaFilhaAguardandoIntegracao;
class CargaIntegracao;
class CargaIntegracaoCompleta;
class CargaPreCalculoFrete;
class CargaPreCalculoFreteDadosPedido;
class CargaRotaFrete;
class CargaSituacao;
class CarregamentoPreCarga;
class Certificado;
class Cliente;
class CodigosIntegracao;
class Container;
class DadosBancarios;
class DadosTransporte;
class DadosTransporteMaritimo;
class Despachante;
class Documentacao;
class Documento;
class DocumentoTransporte;
class EDINotfis;
class EmbarqueContainer;
class Endereco;
class EnderecoDadosComplementares;
class EnderecoProduto;
class EnvioCancelamentoAverbacaoCTe;
class EnvioCancelamentoCTe;
class EnvioCancelamentoCarga;
class Equipamento;
class Especie;
class Filiais;
class FinalidadeProduto;
class Fronteira;
class GrupoPessoa;
class InLand;
class InformacoesAdicionais;
class Justificativa;
class JustificativaCancelamento;
class LinhaSeparacao;
class Localidade;
class Lote;
class Marca;
class MarcaProduto;
class MesoRegiao;
class Modelo;
class ModeloVeicular;
class NavioViagem;
class NotaFiscalContabilizacao;
class Organizacao;
class Pais;
class PedidoAgrupamento;
class Pessoa;
class PlanoDeConta;
class Porto;
class PortoViagem;
class PracaValePedagio;
class Proprietario;
class RateioFreteProduto;
class Regiao;
class RetornoAlteracaoPedido;
class RetornoBooking;
class Roteirizacao;
class SegmentoVeiculo;
class Stage;
class SubareaCliente;
class TecnologiaRastreador;
class TipoCargaEmbarcador;
class TipoComunicacaoRastreador;
class TipoDT;
class TipoOperacao;
class TipoPercurso;
class UnidadeNegocio;
class ViaTransporte;
class Viagem;
class Volume;
namespace Embarcador::CTe {
class NotaFiscal;
} // namespace Embarcador::CTe
namespace Embarcador::Carga {
class Carregamento;
class Motorista;
} // namespace Embarcador::Carga
namespace Embarcador::Carga::MontagemCarga {
class BlocoCarregamento;
} // namespace Embarcador::Carga::MontagemCarga
namespace Embarcador::Documentos {
class Protocolos;
} // namespace Embarcador::Documentos
namespace Embarcador::Filial {
class Filial;
} // namespace Embarcador::Filial
namespace Embarcador::Financeiro {
class CentroResultado;
} // namespace Embarcador::Financeiro
namespace Embarcador::Frota {
class Veiculo;
} // namespace Embarcador::Frota
namespace Embarcador::NFe {
class NotaFiscal;
} // namespace Embarcador::NFe
namespace Embarcador::Pedido {
class Produto;
} // namespace Embarcador::Pedido
namespace Embarcador::Pessoas {
class Empresa;
} // namespace Embarcador::Pessoas
namespace ObjetosDeValor {
class Empresa;
class Filial;
class Motorista;
} // namespace ObjetosDeValor
namespace WebService::Carga {
class Carga;
class CargaCancelamento;
class NotaFiscal;
class Pedido;
class Protocolos;
class ValePedagio;
} // namespace WebService::Carga
namespace WebService::Carga::Resumo {
class Carga;
class Pedido;
} // namespace WebService::Carga::Resumo
namespace WebService::CargaCancelamento {
class CargaCancelamento;
} // namespace WebService::CargaCancelamento
namespace WebService::Rest {
class Motorista;
class Veiculo;
} // namespace WebService::Rest
namespace WebService::Rest::Unilever {
class Pedido;
} // namespace WebService::Rest::Unilever

// Arrays.

inline constexpr soap::ArrayDecl ArrayOfintDecl{"ArrayOfint", ns::SerializationArrays, "int"};
using ArrayOfint = soap::ArrayOf<int, ArrayOfintDecl>;

inline constexpr soap::ArrayDecl ArrayOfstringDecl{"ArrayOfstring", ns::SerializationArrays, "string"};
using ArrayOfstring = soap::ArrayOf<soap::String, ArrayOfstringDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaDecl{"ArrayOfCarga", ns::WebServiceCarga, "Carga"};
using ArrayOfCarga = soap::ArrayOf<WebService::Carga::Carga, ArrayOfCargaDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaIntegracaoDecl{"ArrayOfCargaIntegracao", ns::WebServiceCarga,
                                                            "CargaIntegracao"};
using ArrayOfCargaIntegracao = soap::ArrayOf<CargaIntegracao, ArrayOfCargaIntegracaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaAgrupadaAguardandoIntegracaoDecl{
    "ArrayOfCargaAgrupadaAguardandoIntegracao", ns::WebServiceCarga, "CargaAgrupadaAguardandoIntegracao"};
using ArrayOfCargaAgrupadaAguardandoIntegracao =
    soap::ArrayOf<CargaAgrupadaAguardandoIntegracao, ArrayOfCargaAgrupadaAguardandoIntegracaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaSituacaoDecl{"ArrayOfCargaSituacao", ns::WebServiceCarga, "CargaSituacao"};
using ArrayOfCargaSituacao = soap::ArrayOf<CargaSituacao, ArrayOfCargaSituacaoDecl>;

namespace WebService::Carga {
inline constexpr soap::ArrayDecl ArrayOfValePedagioDecl{"ArrayOfValePedagio", ns::WebServiceCarga, "ValePedagio",
                                                        "WebService.Carga.ArrayOfValePedagio"};
using ArrayOfValePedagio = soap::ArrayOf<WebService::Carga::ValePedagio, ArrayOfValePedagioDecl>;

inline constexpr soap::ArrayDecl ArrayOfProtocolosDecl{"ArrayOfProtocolos", ns::WebServiceCarga, "Protocolos",
                                                       "WebService.Carga.ArrayOfProtocolos"};
using ArrayOfProtocolos = soap::ArrayOf<WebService::Carga::Protocolos, ArrayOfProtocolosDecl>;
} // namespace WebService::Carga

inline constexpr soap::ArrayDecl ArrayOfCargaCancelamentoDecl{"ArrayOfCargaCancelamento",
                                                              ns::WebServiceCargaCancelamento, "CargaCancelamento"};
using ArrayOfCargaCancelamento =
    soap::ArrayOf<WebService::CargaCancelamento::CargaCancelamento, ArrayOfCargaCancelamentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfRetornoAlteracaoPedidoDecl{"ArrayOfRetornoAlteracaoPedido",
                                                                   ns::WebServicePedido, "RetornoAlteracaoPedido"};
using ArrayOfRetornoAlteracaoPedido = soap::ArrayOf<RetornoAlteracaoPedido, ArrayOfRetornoAlteracaoPedidoDecl>;

inline constexpr soap::ArrayDecl ArrayOfDocumentacaoDecl{"ArrayOfDocumentacao", ns::EmbarcadorDocumentos,
                                                         "Documentacao"};
using ArrayOfDocumentacao = soap::ArrayOf<Documentacao, ArrayOfDocumentacaoDecl>;

namespace Embarcador::Documentos {
inline constexpr soap::ArrayDecl ArrayOfProtocolosDecl{"ArrayOfProtocolos", ns::EmbarcadorDocumentos, "Protocolos",
                                                       "Embarcador.Documentos.ArrayOfProtocolos"};
using ArrayOfProtocolos = soap::ArrayOf<Embarcador::Documentos::Protocolos, ArrayOfProtocolosDecl>;
} // namespace Embarcador::Documentos

inline constexpr soap::ArrayDecl ArrayOfModeloVeicularDecl{"ArrayOfModeloVeicular", ns::EmbarcadorCarga,
                                                           "ModeloVeicular"};
using ArrayOfModeloVeicular = soap::ArrayOf<ModeloVeicular, ArrayOfModeloVeicularDecl>;

inline constexpr soap::ArrayDecl ArrayOfTipoOperacaoDecl{"ArrayOfTipoOperacao", ns::EmbarcadorCarga, "TipoOperacao"};
using ArrayOfTipoOperacao = soap::ArrayOf<TipoOperacao, ArrayOfTipoOperacaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCarregamentoDecl{"ArrayOfCarregamento", ns::EmbarcadorCarga, "Carregamento"};
using ArrayOfCarregamento = soap::ArrayOf<Embarcador::Carga::Carregamento, ArrayOfCarregamentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfTipoCargaEmbarcadorDecl{"ArrayOfTipoCargaEmbarcador", ns::EmbarcadorCarga,
                                                                "TipoCargaEmbarcador"};
using ArrayOfTipoCargaEmbarcador = soap::ArrayOf<TipoCargaEmbarcador, ArrayOfTipoCargaEmbarcadorDecl>;

inline constexpr soap::ArrayDecl ArrayOfEDINotfisDecl{"ArrayOfEDINotfis", ns::EmbarcadorCarga, "EDINotfis"};
using ArrayOfEDINotfis = soap::ArrayOf<EDINotfis, ArrayOfEDINotfisDecl>;

inline constexpr soap::ArrayDecl ArrayOfRateioFreteProdutoDecl{"ArrayOfRateioFreteProduto", ns::EmbarcadorPedido,
                                                               "RateioFreteProduto"};
using ArrayOfRateioFreteProduto = soap::ArrayOf<RateioFreteProduto, ArrayOfRateioFreteProdutoDecl>;

namespace Embarcador::Frota {
inline constexpr soap::ArrayDecl ArrayOfVeiculoDecl{"ArrayOfVeiculo", ns::EmbarcadorFrota, "Veiculo",
                                                    "Embarcador.Frota.ArrayOfVeiculo"};
using ArrayOfVeiculo = soap::ArrayOf<Embarcador::Frota::Veiculo, ArrayOfVeiculoDecl>;
} // namespace Embarcador::Frota

inline constexpr soap::ArrayDecl ArrayOfEquipamentoDecl{"ArrayOfEquipamento", ns::EmbarcadorFrota, "Equipamento"};
using ArrayOfEquipamento = soap::ArrayOf<Equipamento, ArrayOfEquipamentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfAnexoDecl{"ArrayOfAnexo", ns::EmbarcadorCarga, "Anexo"};
using ArrayOfAnexo = soap::ArrayOf<Anexo, ArrayOfAnexoDecl>;

namespace Embarcador::Carga {
inline constexpr soap::ArrayDecl ArrayOfMotoristaDecl{"ArrayOfMotorista", ns::EmbarcadorCarga, "Motorista",
                                                      "Embarcador.Carga.ArrayOfMotorista"};
using ArrayOfMotorista = soap::ArrayOf<Embarcador::Carga::Motorista, ArrayOfMotoristaDecl>;
} // namespace Embarcador::Carga

namespace WebService::Carga {
inline constexpr soap::ArrayDecl ArrayOfPedidoDecl{"ArrayOfPedido", ns::WebServiceCarga, "Pedido",
                                                   "WebService.Carga.ArrayOfPedido"};
using ArrayOfPedido = soap::ArrayOf<WebService::Carga::Pedido, ArrayOfPedidoDecl>;
} // namespace WebService::Carga

namespace WebService::Rest {
inline constexpr soap::ArrayDecl ArrayOfVeiculoDecl{"ArrayOfVeiculo", ns::WebServiceRest, "Veiculo",
                                                    "WebService.Rest.ArrayOfVeiculo"};
using ArrayOfVeiculo = soap::ArrayOf<WebService::Rest::Veiculo, ArrayOfVeiculoDecl>;
} // namespace WebService::Rest

namespace WebService::Rest {
inline constexpr soap::ArrayDecl ArrayOfMotoristaDecl{"ArrayOfMotorista", ns::WebServiceRest, "Motorista",
                                                      "WebService.Rest.ArrayOfMotorista"};
using ArrayOfMotorista = soap::ArrayOf<WebService::Rest::Motorista, ArrayOfMotoristaDecl>;
} // namespace WebService::Rest

namespace WebService::Rest::Unilever {
inline constexpr soap::ArrayDecl ArrayOfPedidoDecl{"ArrayOfPedido", ns::WebServiceRestUnilever, "Pedido",
                                                   "WebService.Rest.Unilever.ArrayOfPedido"};
using ArrayOfPedido = soap::ArrayOf<WebService::Rest::Unilever::Pedido, ArrayOfPedidoDecl>;
} // namespace WebService::Rest::Unilever

inline constexpr soap::ArrayDecl ArrayOfStageDecl{"ArrayOfStage", ns::WebServiceRestUnilever, "Stage"};
using ArrayOfStage = soap::ArrayOf<Stage, ArrayOfStageDecl>;

inline constexpr soap::ArrayDecl ArrayOfPedidoAgrupamentoDecl{"ArrayOfPedidoAgrupamento",
                                                              ns::WebServiceCargaAgrupamento, "PedidoAgrupamento"};
using ArrayOfPedidoAgrupamento = soap::ArrayOf<PedidoAgrupamento, ArrayOfPedidoAgrupamentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfRoteirizacaoDecl{"ArrayOfRoteirizacao", ns::WebServiceCargaAgrupamento,
                                                         "Roteirizacao"};
using ArrayOfRoteirizacao = soap::ArrayOf<Roteirizacao, ArrayOfRoteirizacaoDecl>;

namespace Embarcador::Carga::MontagemCarga {
inline constexpr soap::ArrayDecl ArrayOfBlocoCarregamentoDecl{
    "ArrayOfBlocoCarregamento", ns::EmbarcadorCargaMontagemCarga, "BlocoCarregamento",
    "Embarcador.Carga.MontagemCarga.ArrayOfBlocoCarregamento"};
using ArrayOfBlocoCarregamento =
    soap::ArrayOf<Embarcador::Carga::MontagemCarga::BlocoCarregamento, ArrayOfBlocoCarregamentoDecl>;
} // namespace Embarcador::Carga::MontagemCarga

inline constexpr soap::ArrayDecl ArrayOfEnvioCancelamentoCTeDecl{
    "ArrayOfEnvioCancelamentoCTe", ns::WebServiceCargaCancelamento, "EnvioCancelamentoCTe"};
using ArrayOfEnvioCancelamentoCTe = soap::ArrayOf<EnvioCancelamentoCTe, ArrayOfEnvioCancelamentoCTeDecl>;

inline constexpr soap::ArrayDecl ArrayOfEnvioCancelamentoAverbacaoCTeDecl{
    "ArrayOfEnvioCancelamentoAverbacaoCTe", ns::WebServiceCargaCancelamento, "EnvioCancelamentoAverbacaoCTe"};
using ArrayOfEnvioCancelamentoAverbacaoCTe =
    soap::ArrayOf<EnvioCancelamentoAverbacaoCTe, ArrayOfEnvioCancelamentoAverbacaoCTeDecl>;

namespace WebService::Carga::Resumo {
inline constexpr soap::ArrayDecl ArrayOfPedidoDecl{"ArrayOfPedido", ns::WebServiceCargaResumo, "Pedido",
                                                   "WebService.Carga.Resumo.ArrayOfPedido"};
using ArrayOfPedido = soap::ArrayOf<WebService::Carga::Resumo::Pedido, ArrayOfPedidoDecl>;
} // namespace WebService::Carga::Resumo

inline constexpr soap::ArrayDecl ArrayOfDocumentoDecl{"ArrayOfDocumento", ns::WebServiceCargaResumo, "Documento"};
using ArrayOfDocumento = soap::ArrayOf<Documento, ArrayOfDocumentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfanyTypeDecl{"ArrayOfanyType", ns::SerializationArrays, "anyType"};
using ArrayOfanyType = soap::ArrayOf<Variant, ArrayOfanyTypeDecl>;

inline constexpr soap::ArrayDecl ArrayOfSubareaClienteDecl{"ArrayOfSubareaCliente", ns::EmbarcadorLogistica,
                                                           "SubareaCliente"};
using ArrayOfSubareaCliente = soap::ArrayOf<SubareaCliente, ArrayOfSubareaClienteDecl>;

namespace Embarcador::NFe {
inline constexpr soap::ArrayDecl ArrayOfNotaFiscalDecl{"ArrayOfNotaFiscal", ns::EmbarcadorNFe, "NotaFiscal",
                                                       "Embarcador.NFe.ArrayOfNotaFiscal"};
using ArrayOfNotaFiscal = soap::ArrayOf<Embarcador::NFe::NotaFiscal, ArrayOfNotaFiscalDecl>;
} // namespace Embarcador::NFe

inline constexpr soap::ArrayDecl ArrayOfContainerDecl{"ArrayOfContainer", ns::EmbarcadorCarga, "Container"};
using ArrayOfContainer = soap::ArrayOf<Container, ArrayOfContainerDecl>;

inline constexpr soap::ArrayDecl ArrayOfVolumeDecl{"ArrayOfVolume", ns::EmbarcadorNFe, "Volume"};
using ArrayOfVolume = soap::ArrayOf<Volume, ArrayOfVolumeDecl>;

namespace Embarcador::Pedido {
inline constexpr soap::ArrayDecl ArrayOfProdutoDecl{"ArrayOfProduto", ns::EmbarcadorPedido, "Produto",
                                                    "Embarcador.Pedido.ArrayOfProduto"};
using ArrayOfProduto = soap::ArrayOf<Embarcador::Pedido::Produto, ArrayOfProdutoDecl>;
} // namespace Embarcador::Pedido

inline constexpr soap::ArrayDecl ArrayOfCargaFilhaAguardandoIntegracaoDecl{
    "ArrayOfCargaFilhaAguardandoIntegracao", ns::WebServiceCarga, "CargaFilhaAguardandoIntegracao"};
using ArrayOfCargaFilhaAguardandoIntegracao =
    soap::ArrayOf<CargaFilhaAguardandoIntegracao, ArrayOfCargaFilhaAguardandoIntegracaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaPreCalculoFreteDadosPedidoDecl{
    "ArrayOfCargaPreCalculoFreteDadosPedido", ns::WebServiceCarga, "CargaPreCalculoFreteDadosPedido"};
using ArrayOfCargaPreCalculoFreteDadosPedido =
    soap::ArrayOf<CargaPreCalculoFreteDadosPedido, ArrayOfCargaPreCalculoFreteDadosPedidoDecl>;

inline constexpr soap::ArrayDecl ArrayOfPracaValePedagioDecl{"ArrayOfPracaValePedagio", ns::WebServiceCarga,
                                                             "PracaValePedagio"};
using ArrayOfPracaValePedagio = soap::ArrayOf<PracaValePedagio, ArrayOfPracaValePedagioDecl>;

inline constexpr soap::ArrayDecl ArrayOfAtualizacaoStatusEtapaDecl{"ArrayOfAtualizacaoStatusEtapa",
                                                                   ns::WebServiceGestaoPatio, "AtualizacaoStatusEtapa"};
using ArrayOfAtualizacaoStatusEtapa = soap::ArrayOf<AtualizacaoStatusEtapa, ArrayOfAtualizacaoStatusEtapaDecl>;

} // namespace kelda::services
