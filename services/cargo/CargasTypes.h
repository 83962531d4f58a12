/*
 * Forward-declares the contract classes of the cargo endpoint, many under nested namespaces, then
 * binds each array wire type to a soap::ArrayOf alias made from an item type and an inline
 * constexpr soap::ArrayDecl. Each ArrayDecl holds the array's type name, an XML namespace constant
 * from CargasNamespaces.h and the element name of one item. Arrays declared inside a nested C++
 * namespace add a fourth string: the dotted namespace path followed by the array name. Several
 * unqualified names repeat across namespaces, such as Pedido, NotaFiscal and Motorista. The alias
 * a contract picks fixes which of these classes its array holds.
 */
#pragma once
// The cargo endpoint's contract classes, declared ahead so that any contract may hold any other, and its array
// types: item type and the element name of each item.

#include "services/cargo/CargasEnumerations.h"
#include "services/cargo/CargasNamespaces.h"

#include <cstdint>
#include <string>

namespace kelda::services {

// Listed in byte order of their names, so uppercase sorts before lowercase. CTeAnterior through
// CTeSubstituicao come before CanalEntrega because 'T' precedes 'a', and ICMS and ISS come before
// InLand because 'C' and 'S' precede 'n'. A declaration is enough for aliases, pointers and
// references to these classes. Code that creates or reads an object of one still needs the full
// class definition.
class Agrupador;
class AgrupamentoCarga;
class AjusteDatasPedido;
class AlteracaoPedido;
class Anexo;
class AtualizacaoStatusEtapa;
class Averbacao;
class Banco;
class BlocosPedidosCarregamento;
class Booking;
class BookingContainer;
class BookingContainerDetails;
class BookingPortage;
class BookingPortageCargoDetails;
class BookingPortageFreight;
class BookingPortageRoutingInformation;
class BookingStatus;
class BookingStatusAir;
class BookingStatusMaritme;
class CTeAnterior;
class CTeAnteriorNota;
class CTeAnulacao;
class CTeSubstituicao;
class CanalEntrega;
class CanalVenda;
class Canhoto;
class CargaAgrupadaAguardandoIntegracao;
class CargaAtualizacaoRolagem;
class CargaDocumentos;
class CargaFilhaAguardandoIntegracao;
class CargaIntegracao;
class CargaIntegracaoCompleta;
class CargaPedidoProduto;
class CargaPreCalculoFrete;
class CargaPreCalculoFreteDadosPedido;
class CargaRotaFrete;
class CargaSituacao;
class CarregamentoPreCarga;
class CentroCusto;
class Certificado;
class Cliente;
class CodigosIntegracao;
class Componente;
class ComponenteAdicional;
class ContaContabil;
class Container;
class DadosBancarios;
class DadosTransporte;
class DadosTransporteMaritimo;
class Deposito;
class Despachante;
class Distribuicao;
class DivisaoCapacidadeModeloVeicular;
class Doca;
class Documentacao;
class Documento;
class DocumentoAnterior;
class DocumentoAnteriorPapel;
class DocumentoTransporte;
class DocumentosCTe;
class Duplicata;
class EDINotfis;
class EmbarqueContainer;
class EmpresaResponsavel;
class Endereco;
class EnderecoDadosComplementares;
class EnderecoProduto;
class EnvioCancelamentoAverbacaoCTe;
class EnvioCancelamentoCTe;
class EnvioCancelamentoCarga;
class Equipamento;
class Especie;
class FaixaTemperatura;
class Filiais;
class FinalidadeProduto;
class FreteNegociado;
class FreteNegociadoAprovador;
class FreteRota;
class FreteValor;
class Fronteira;
class Funcionario;
class GrupoPessoa;
class ICMS;
class ISS;
class InLand;
class InformacaoCarga;
class InformacaoModal;
class InformacoesAdicionais;
class Justificativa;
class JustificativaCancelamento;
class LinhaSeparacao;
class Localidade;
class Lote;
class Marca;
class MarcaProduto;
class MesoRegiao;
class ModalAereo;
class ModalAereoManuseio;
class ModalAquaviario;
class ModalAquaviarioBalsa;
class ModalAquaviarioContainer;
class ModalAquaviarioContainerDocumento;
class ModalDutoviario;
class ModalFerroviario;
class ModalFerroviarioFerrovia;
class ModalMultimodal;
class ModalMultimodalContainer;
class ModalMultimodalContainerDocumento;
class ModalRodoviario;
class Modelo;
class ModeloVeicular;
class MotoristaContato;
class NFe;
class Navio;
class NavioViagem;
class NotaFiscalContabilizacao;
class Organizacao;
class OutroDocumento;
class Pais;
class PedidoAgrupamento;
class PerfilAcesso;
class Pessoa;
class PlanoDeConta;
class Porto;
class PortoViagem;
class PostagemCorreios;
class PracaValePedagio;
class ProdutoDivisaoCapacidade;
class ProdutoPerigoso;
class PropostaComercial;
class Proprietario;
class QuantidadeCarga;
class RateioFreteProduto;
class RateioFreteProdutoComponentes;
class Regiao;
class RetornoAlteracaoPedido;
class RetornoBooking;
class Roteirizacao;
class Schedule;
class SegmentoVeiculo;
class Seguro;
class Stage;
class SubareaCliente;
class TecnologiaRastreador;
class TerminalPorto;
class TipoCargaEmbarcador;
class TipoComunicacaoRastreador;
class TipoContainer;
class TipoDT;
class TipoDetalhe;
class TipoEmbalagem;
class TipoOperacao;
class TipoPercurso;
class Transbordo;
class UnidadeDeMedida;
class UnidadeNegocio;
class ViaTransporte;
class Viagem;
class Volume;
namespace CTe {
// This top-level CTe namespace is separate from Embarcador::CTe and WebService::CTe.
// CTe::Observacao and Embarcador::CTe::Observacao are two distinct classes, and each is bound by
// its own ArrayOfObservacao further down.
class Observacao;
} // namespace CTe
namespace Embarcador::CTe {
// The class shares its name with its enclosing namespace, so Embarcador::CTe::CTe names the class.
// WebService::CTe::CTe is an unrelated class with the same name, and each has its own ArrayOfCTe
// alias.
class CTe;
class CTeComplementar;
// One of three NotaFiscal classes, the others being Embarcador::NFe::NotaFiscal and
// WebService::Carga::NotaFiscal. Each has an ArrayOfNotaFiscal in its own namespace, so callers
// must qualify the name to choose one.
class NotaFiscal;
class Observacao;
class UnidadeMedida;
} // namespace Embarcador::CTe
namespace Embarcador::Carga {
// Embarcador::Carga::BlocoCarregamento and Embarcador::Carga::MontagemCarga::BlocoCarregamento are
// different classes. Inside MontagemCarga, the unqualified name finds the inner class first.
class BlocoCarregamento;
class Carregamento;
// Motorista also exists in ObjetosDeValor and WebService::Rest, and all three have an
// ArrayOfMotorista alias of their own.
class Motorista;
} // namespace Embarcador::Carga
namespace Embarcador::Carga::MontagemCarga {
class BlocoCarregamento;
} // namespace Embarcador::Carga::MontagemCarga
namespace Embarcador::ConfiguracaoContabil {
// The same class name is declared in Embarcador::Financeiro. A using-directive for both namespaces
// would make the unqualified name CentroResultado ambiguous.
class CentroResultado;
} // namespace Embarcador::ConfiguracaoContabil
namespace Embarcador::Documentos {
// WebService::Carga::Protocolos is a separate class with the same name. Each of the two has its
// own ArrayOfProtocolos.
class Protocolos;
} // namespace Embarcador::Documentos
namespace Embarcador::Filial {
// As with CTe, the class repeats its namespace's name, so it is spelled
// Embarcador::Filial::Filial. ObjetosDeValor::Filial and the top-level Filiais are different
// classes.
class Filial;
} // namespace Embarcador::Filial
namespace Embarcador::Financeiro {
class CentroResultado;
} // namespace Embarcador::Financeiro
namespace Embarcador::Frota {
// Paired with WebService::Rest::Veiculo, and each has an ArrayOfVeiculo in its own namespace.
class Veiculo;
} // namespace Embarcador::Frota
namespace Embarcador::NFe {
class NotaFiscal;
} // namespace Embarcador::NFe
namespace Embarcador::Pedido {
// WebService::Carregamento::EncaixeRetira::Produto is the other class of this name, and the two
// ArrayOfProduto aliases bind one each.
class Produto;
} // namespace Embarcador::Pedido
namespace Embarcador::Pessoas {
// ObjetosDeValor::Empresa is a distinct class with the same unqualified name.
class Empresa;
} // namespace Embarcador::Pessoas
namespace ObjetosDeValor {
class Empresa;
class Filial;
class Motorista;
} // namespace ObjetosDeValor
namespace WebService::CTe {
class CTe;
} // namespace WebService::CTe
namespace WebService::Carga {
// Bound by the top-level ArrayOfCarga. WebService::Carga::Resumo::Carga is a different class.
class Carga;
// Distinct from WebService::CargaCancelamento::CargaCancelamento. The top-level
// ArrayOfCargaCancelamento binds that other class, not this one.
class CargaCancelamento;
class NotaFiscal;
// One of four Pedido classes: here, Carga::Resumo, Carregamento::EncaixeRetira and Rest's
// sub-namespace. Each gets an ArrayOfPedido inside its own namespace.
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
namespace WebService::Carregamento::EncaixeRetira {
// Not the item of the top-level ArrayOfCarregamento, which binds Embarcador::Carga::Carregamento.
class Carregamento;
class Pedido;
class Produto;
} // namespace WebService::Carregamento::EncaixeRetira
namespace WebService::Rest {
// Shares its name with Embarcador::Carga::Motorista and ObjetosDeValor::Motorista.
class Motorista;
class Veiculo;
} // namespace WebService::Rest
namespace WebService::Rest::Unilever {
class Pedido;
} // namespace WebService::Rest::Unilever

// Arrays.

inline constexpr soap::ArrayDecl ArrayOfAnexoDecl{"ArrayOfAnexo", ns::EmbarcadorCarga, "Anexo"};
using ArrayOfAnexo = soap::ArrayOf<Anexo, ArrayOfAnexoDecl>;

// The three arrays in ns::SerializationArrays hold items that are not classes declared here:
// Variant, built-in int and soap::String. Their element names are the lowercase wire type names,
// "anyType", "int" and "string". The array list sorts without regard to case, unlike the
// declarations above. So ArrayOfanyType falls between ArrayOfAnexo and
// ArrayOfAtualizacaoStatusEtapa, since "ane" < "any" < "atu".
inline constexpr soap::ArrayDecl ArrayOfanyTypeDecl{"ArrayOfanyType", ns::SerializationArrays, "anyType"};
using ArrayOfanyType = soap::ArrayOf<Variant, ArrayOfanyTypeDecl>;

// The XML namespace of an array need not follow the C++ namespace of its item.
// AtualizacaoStatusEtapa is a top-level class, yet its array uses ns::WebServiceGestaoPatio.
inline constexpr soap::ArrayDecl ArrayOfAtualizacaoStatusEtapaDecl{"ArrayOfAtualizacaoStatusEtapa",
                                                                   ns::WebServiceGestaoPatio, "AtualizacaoStatusEtapa"};
using ArrayOfAtualizacaoStatusEtapa = soap::ArrayOf<AtualizacaoStatusEtapa, ArrayOfAtualizacaoStatusEtapaDecl>;

inline constexpr soap::ArrayDecl ArrayOfBlocosPedidosCarregamentoDecl{
    "ArrayOfBlocosPedidosCarregamento", ns::EmbarcadorPedido, "BlocosPedidosCarregamento"};
using ArrayOfBlocosPedidosCarregamento = soap::ArrayOf<BlocosPedidosCarregamento, ArrayOfBlocosPedidosCarregamentoDecl>;

// Declared at top level, so its ArrayDecl takes only three strings even though the item lives in
// WebService::Carga. The item must be fully qualified, because no class named Carga is declared at
// kelda::services scope.
inline constexpr soap::ArrayDecl ArrayOfCargaDecl{"ArrayOfCarga", ns::WebServiceCarga, "Carga"};
using ArrayOfCarga = soap::ArrayOf<WebService::Carga::Carga, ArrayOfCargaDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaAgrupadaAguardandoIntegracaoDecl{
    "ArrayOfCargaAgrupadaAguardandoIntegracao", ns::WebServiceCarga, "CargaAgrupadaAguardandoIntegracao"};
using ArrayOfCargaAgrupadaAguardandoIntegracao =
    soap::ArrayOf<CargaAgrupadaAguardandoIntegracao, ArrayOfCargaAgrupadaAguardandoIntegracaoDecl>;

// Binds WebService::CargaCancelamento::CargaCancelamento, and its XML namespace,
// ns::WebServiceCargaCancelamento, matches that class's namespace.
inline constexpr soap::ArrayDecl ArrayOfCargaCancelamentoDecl{"ArrayOfCargaCancelamento",
                                                              ns::WebServiceCargaCancelamento, "CargaCancelamento"};
using ArrayOfCargaCancelamento =
    soap::ArrayOf<WebService::CargaCancelamento::CargaCancelamento, ArrayOfCargaCancelamentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaFilhaAguardandoIntegracaoDecl{
    "ArrayOfCargaFilhaAguardandoIntegracao", ns::WebServiceCarga, "CargaFilhaAguardandoIntegracao"};
using ArrayOfCargaFilhaAguardandoIntegracao =
    soap::ArrayOf<CargaFilhaAguardandoIntegracao, ArrayOfCargaFilhaAguardandoIntegracaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaIntegracaoDecl{"ArrayOfCargaIntegracao", ns::WebServiceCarga,
                                                            "CargaIntegracao"};
using ArrayOfCargaIntegracao = soap::ArrayOf<CargaIntegracao, ArrayOfCargaIntegracaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaPedidoProdutoDecl{"ArrayOfCargaPedidoProduto", ns::EmbarcadorCarga,
                                                               "CargaPedidoProduto"};
using ArrayOfCargaPedidoProduto = soap::ArrayOf<CargaPedidoProduto, ArrayOfCargaPedidoProdutoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaPreCalculoFreteDadosPedidoDecl{
    "ArrayOfCargaPreCalculoFreteDadosPedido", ns::WebServiceCarga, "CargaPreCalculoFreteDadosPedido"};
using ArrayOfCargaPreCalculoFreteDadosPedido =
    soap::ArrayOf<CargaPreCalculoFreteDadosPedido, ArrayOfCargaPreCalculoFreteDadosPedidoDecl>;

inline constexpr soap::ArrayDecl ArrayOfCargaSituacaoDecl{"ArrayOfCargaSituacao", ns::WebServiceCarga, "CargaSituacao"};
using ArrayOfCargaSituacao = soap::ArrayOf<CargaSituacao, ArrayOfCargaSituacaoDecl>;

// The item is Embarcador::Carga::Carregamento, so its XML namespace ns::EmbarcadorCarga lines up
// with the item's C++ namespace.
inline constexpr soap::ArrayDecl ArrayOfCarregamentoDecl{"ArrayOfCarregamento", ns::EmbarcadorCarga, "Carregamento"};
using ArrayOfCarregamento = soap::ArrayOf<Embarcador::Carga::Carregamento, ArrayOfCarregamentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfComponenteAdicionalDecl{"ArrayOfComponenteAdicional", ns::EmbarcadorFrete,
                                                                "ComponenteAdicional"};
using ArrayOfComponenteAdicional = soap::ArrayOf<ComponenteAdicional, ArrayOfComponenteAdicionalDecl>;

inline constexpr soap::ArrayDecl ArrayOfContaContabilDecl{"ArrayOfContaContabil", ns::EmbarcadorConfiguracaoContabil,
                                                          "ContaContabil"};
using ArrayOfContaContabil = soap::ArrayOf<ContaContabil, ArrayOfContaContabilDecl>;

inline constexpr soap::ArrayDecl ArrayOfContainerDecl{"ArrayOfContainer", ns::EmbarcadorCarga, "Container"};
using ArrayOfContainer = soap::ArrayOf<Container, ArrayOfContainerDecl>;

// Case-insensitive order puts ArrayOfContainer before ArrayOfCTeAnterior, since "con" < "cte". In
// the byte-ordered declarations, CTeAnterior instead comes before CanalEntrega. A new entry should
// follow the order of the list it joins.
inline constexpr soap::ArrayDecl ArrayOfCTeAnteriorDecl{"ArrayOfCTeAnterior", ns::WebServiceCTe, "CTeAnterior"};
using ArrayOfCTeAnterior = soap::ArrayOf<CTeAnterior, ArrayOfCTeAnteriorDecl>;

inline constexpr soap::ArrayDecl ArrayOfCTeAnteriorNotaDecl{"ArrayOfCTeAnteriorNota", ns::WebServiceCTe,
                                                            "CTeAnteriorNota"};
using ArrayOfCTeAnteriorNota = soap::ArrayOf<CTeAnteriorNota, ArrayOfCTeAnteriorNotaDecl>;

inline constexpr soap::ArrayDecl ArrayOfDadosBancariosDecl{"ArrayOfDadosBancarios", ns::EmbarcadorPessoas,
                                                           "DadosBancarios"};
using ArrayOfDadosBancarios = soap::ArrayOf<DadosBancarios, ArrayOfDadosBancariosDecl>;

// DiaSemana is not among the classes declared above, so its definition has to be visible through
// the included headers before this alias is used.
inline constexpr soap::ArrayDecl ArrayOfDiaSemanaDecl{"ArrayOfDiaSemana", ns::EmbarcadorEnumeradores, "DiaSemana"};
using ArrayOfDiaSemana = soap::ArrayOf<DiaSemana, ArrayOfDiaSemanaDecl>;

inline constexpr soap::ArrayDecl ArrayOfDistribuicaoDecl{"ArrayOfDistribuicao", ns::EmbarcadorCarga, "Distribuicao"};
using ArrayOfDistribuicao = soap::ArrayOf<Distribuicao, ArrayOfDistribuicaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfDivisaoCapacidadeModeloVeicularDecl{
    "ArrayOfDivisaoCapacidadeModeloVeicular", ns::EmbarcadorCarga, "DivisaoCapacidadeModeloVeicular"};
using ArrayOfDivisaoCapacidadeModeloVeicular =
    soap::ArrayOf<DivisaoCapacidadeModeloVeicular, ArrayOfDivisaoCapacidadeModeloVeicularDecl>;

inline constexpr soap::ArrayDecl ArrayOfDocumentacaoDecl{"ArrayOfDocumentacao", ns::EmbarcadorDocumentos,
                                                         "Documentacao"};
using ArrayOfDocumentacao = soap::ArrayOf<Documentacao, ArrayOfDocumentacaoDecl>;

// A top-level Documento class whose array sits in ns::WebServiceCargaResumo, the same XML
// namespace as WebService::Carga::Resumo::ArrayOfPedido.
inline constexpr soap::ArrayDecl ArrayOfDocumentoDecl{"ArrayOfDocumento", ns::WebServiceCargaResumo, "Documento"};
using ArrayOfDocumento = soap::ArrayOf<Documento, ArrayOfDocumentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfDocumentoAnteriorDecl{"ArrayOfDocumentoAnterior", ns::EmbarcadorCTe,
                                                              "DocumentoAnterior"};
using ArrayOfDocumentoAnterior = soap::ArrayOf<DocumentoAnterior, ArrayOfDocumentoAnteriorDecl>;

inline constexpr soap::ArrayDecl ArrayOfDocumentoAnteriorPapelDecl{"ArrayOfDocumentoAnteriorPapel", ns::EmbarcadorCTe,
                                                                   "DocumentoAnteriorPapel"};
using ArrayOfDocumentoAnteriorPapel = soap::ArrayOf<DocumentoAnteriorPapel, ArrayOfDocumentoAnteriorPapelDecl>;

inline constexpr soap::ArrayDecl ArrayOfDocumentosCTeDecl{"ArrayOfDocumentosCTe", ns::WebServiceCTe, "DocumentosCTe"};
using ArrayOfDocumentosCTe = soap::ArrayOf<DocumentosCTe, ArrayOfDocumentosCTeDecl>;

inline constexpr soap::ArrayDecl ArrayOfEDINotfisDecl{"ArrayOfEDINotfis", ns::EmbarcadorCarga, "EDINotfis"};
using ArrayOfEDINotfis = soap::ArrayOf<EDINotfis, ArrayOfEDINotfisDecl>;

inline constexpr soap::ArrayDecl ArrayOfEnvioCancelamentoAverbacaoCTeDecl{
    "ArrayOfEnvioCancelamentoAverbacaoCTe", ns::WebServiceCargaCancelamento, "EnvioCancelamentoAverbacaoCTe"};
using ArrayOfEnvioCancelamentoAverbacaoCTe =
    soap::ArrayOf<EnvioCancelamentoAverbacaoCTe, ArrayOfEnvioCancelamentoAverbacaoCTeDecl>;

inline constexpr soap::ArrayDecl ArrayOfEnvioCancelamentoCTeDecl{
    "ArrayOfEnvioCancelamentoCTe", ns::WebServiceCargaCancelamento, "EnvioCancelamentoCTe"};
using ArrayOfEnvioCancelamentoCTe = soap::ArrayOf<EnvioCancelamentoCTe, ArrayOfEnvioCancelamentoCTeDecl>;

inline constexpr soap::ArrayDecl ArrayOfEquipamentoDecl{"ArrayOfEquipamento", ns::EmbarcadorFrota, "Equipamento"};
using ArrayOfEquipamento = soap::ArrayOf<Equipamento, ArrayOfEquipamentoDecl>;

// Filiais is a top-level class, distinct from both Filial classes declared in the nested
// namespaces.
inline constexpr soap::ArrayDecl ArrayOfFiliaisDecl{"ArrayOfFiliais", ns::WebServicePedido, "Filiais"};
using ArrayOfFiliais = soap::ArrayOf<Filiais, ArrayOfFiliaisDecl>;

inline constexpr soap::ArrayDecl ArrayOfFreteNegociadoAprovadorDecl{"ArrayOfFreteNegociadoAprovador",
                                                                    ns::EmbarcadorCarga, "FreteNegociadoAprovador"};
using ArrayOfFreteNegociadoAprovador = soap::ArrayOf<FreteNegociadoAprovador, ArrayOfFreteNegociadoAprovadorDecl>;

inline constexpr soap::ArrayDecl ArrayOfintDecl{"ArrayOfint", ns::SerializationArrays, "int"};
using ArrayOfint = soap::ArrayOf<int, ArrayOfintDecl>;

inline constexpr soap::ArrayDecl ArrayOfLoteDecl{"ArrayOfLote", ns::EmbarcadorNFe, "Lote"};
using ArrayOfLote = soap::ArrayOf<Lote, ArrayOfLoteDecl>;

inline constexpr soap::ArrayDecl ArrayOfModalAereoManuseioDecl{"ArrayOfModalAereoManuseio", ns::EmbarcadorCTe,
                                                               "ModalAereoManuseio"};
using ArrayOfModalAereoManuseio = soap::ArrayOf<ModalAereoManuseio, ArrayOfModalAereoManuseioDecl>;

inline constexpr soap::ArrayDecl ArrayOfModalAquaviarioBalsaDecl{"ArrayOfModalAquaviarioBalsa", ns::EmbarcadorCTe,
                                                                 "ModalAquaviarioBalsa"};
using ArrayOfModalAquaviarioBalsa = soap::ArrayOf<ModalAquaviarioBalsa, ArrayOfModalAquaviarioBalsaDecl>;

inline constexpr soap::ArrayDecl ArrayOfModalAquaviarioContainerDecl{"ArrayOfModalAquaviarioContainer",
                                                                     ns::EmbarcadorCTe, "ModalAquaviarioContainer"};
using ArrayOfModalAquaviarioContainer = soap::ArrayOf<ModalAquaviarioContainer, ArrayOfModalAquaviarioContainerDecl>;

inline constexpr soap::ArrayDecl ArrayOfModalAquaviarioContainerDocumentoDecl{
    "ArrayOfModalAquaviarioContainerDocumento", ns::EmbarcadorCTe, "ModalAquaviarioContainerDocumento"};
using ArrayOfModalAquaviarioContainerDocumento =
    soap::ArrayOf<ModalAquaviarioContainerDocumento, ArrayOfModalAquaviarioContainerDocumentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfModalFerroviarioFerroviaDecl{"ArrayOfModalFerroviarioFerrovia",
                                                                     ns::EmbarcadorCTe, "ModalFerroviarioFerrovia"};
using ArrayOfModalFerroviarioFerrovia = soap::ArrayOf<ModalFerroviarioFerrovia, ArrayOfModalFerroviarioFerroviaDecl>;

inline constexpr soap::ArrayDecl ArrayOfModalMultimodalContainerDecl{"ArrayOfModalMultimodalContainer",
                                                                     ns::EmbarcadorCTe, "ModalMultimodalContainer"};
using ArrayOfModalMultimodalContainer = soap::ArrayOf<ModalMultimodalContainer, ArrayOfModalMultimodalContainerDecl>;

inline constexpr soap::ArrayDecl ArrayOfModalMultimodalContainerDocumentoDecl{
    "ArrayOfModalMultimodalContainerDocumento", ns::EmbarcadorCTe, "ModalMultimodalContainerDocumento"};
using ArrayOfModalMultimodalContainerDocumento =
    soap::ArrayOf<ModalMultimodalContainerDocumento, ArrayOfModalMultimodalContainerDocumentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfModeloVeicularDecl{"ArrayOfModeloVeicular", ns::EmbarcadorCarga,
                                                           "ModeloVeicular"};
using ArrayOfModeloVeicular = soap::ArrayOf<ModeloVeicular, ArrayOfModeloVeicularDecl>;

inline constexpr soap::ArrayDecl ArrayOfMotoristaContatoDecl{"ArrayOfMotoristaContato", ns::EmbarcadorCarga,
                                                             "MotoristaContato"};
using ArrayOfMotoristaContato = soap::ArrayOf<MotoristaContato, ArrayOfMotoristaContatoDecl>;

// NFe here is the top-level class. Inside namespace Embarcador, an unqualified NFe would find the
// namespace Embarcador::NFe first, so code there must write services::NFe to reach this class.
inline constexpr soap::ArrayDecl ArrayOfNFeDecl{"ArrayOfNFe", ns::EmbarcadorCTe, "NFe"};
using ArrayOfNFe = soap::ArrayOf<NFe, ArrayOfNFeDecl>;

inline constexpr soap::ArrayDecl ArrayOfOrganizacaoDecl{"ArrayOfOrganizacao", ns::WebServicePedido, "Organizacao"};
using ArrayOfOrganizacao = soap::ArrayOf<Organizacao, ArrayOfOrganizacaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfOutroDocumentoDecl{"ArrayOfOutroDocumento", ns::EmbarcadorCTe,
                                                           "OutroDocumento"};
using ArrayOfOutroDocumento = soap::ArrayOf<OutroDocumento, ArrayOfOutroDocumentoDecl>;

// PedidoAgrupamento and Roteirizacao are the only arrays in ns::WebServiceCargaAgrupamento, though
// both item classes are top-level.
inline constexpr soap::ArrayDecl ArrayOfPedidoAgrupamentoDecl{"ArrayOfPedidoAgrupamento",
                                                              ns::WebServiceCargaAgrupamento, "PedidoAgrupamento"};
using ArrayOfPedidoAgrupamento = soap::ArrayOf<PedidoAgrupamento, ArrayOfPedidoAgrupamentoDecl>;

inline constexpr soap::ArrayDecl ArrayOfPostagemCorreiosDecl{"ArrayOfPostagemCorreios", ns::WebServiceCarga,
                                                             "PostagemCorreios"};
using ArrayOfPostagemCorreios = soap::ArrayOf<PostagemCorreios, ArrayOfPostagemCorreiosDecl>;

inline constexpr soap::ArrayDecl ArrayOfPracaValePedagioDecl{"ArrayOfPracaValePedagio", ns::WebServiceCarga,
                                                             "PracaValePedagio"};
using ArrayOfPracaValePedagio = soap::ArrayOf<PracaValePedagio, ArrayOfPracaValePedagioDecl>;

inline constexpr soap::ArrayDecl ArrayOfProdutoDivisaoCapacidadeDecl{"ArrayOfProdutoDivisaoCapacidade",
                                                                     ns::EmbarcadorPedido, "ProdutoDivisaoCapacidade"};
using ArrayOfProdutoDivisaoCapacidade = soap::ArrayOf<ProdutoDivisaoCapacidade, ArrayOfProdutoDivisaoCapacidadeDecl>;

inline constexpr soap::ArrayDecl ArrayOfProdutoPerigosoDecl{"ArrayOfProdutoPerigoso", ns::EmbarcadorCTe,
                                                            "ProdutoPerigoso"};
using ArrayOfProdutoPerigoso = soap::ArrayOf<ProdutoPerigoso, ArrayOfProdutoPerigosoDecl>;

inline constexpr soap::ArrayDecl ArrayOfQuantidadeCargaDecl{"ArrayOfQuantidadeCarga", ns::EmbarcadorCTe,
                                                            "QuantidadeCarga"};
using ArrayOfQuantidadeCarga = soap::ArrayOf<QuantidadeCarga, ArrayOfQuantidadeCargaDecl>;

inline constexpr soap::ArrayDecl ArrayOfRateioFreteProdutoDecl{"ArrayOfRateioFreteProduto", ns::EmbarcadorPedido,
                                                               "RateioFreteProduto"};
using ArrayOfRateioFreteProduto = soap::ArrayOf<RateioFreteProduto, ArrayOfRateioFreteProdutoDecl>;

inline constexpr soap::ArrayDecl ArrayOfRateioFreteProdutoComponentesDecl{
    "ArrayOfRateioFreteProdutoComponentes", ns::EmbarcadorPedido, "RateioFreteProdutoComponentes"};
using ArrayOfRateioFreteProdutoComponentes =
    soap::ArrayOf<RateioFreteProdutoComponentes, ArrayOfRateioFreteProdutoComponentesDecl>;

inline constexpr soap::ArrayDecl ArrayOfRetornoAlteracaoPedidoDecl{"ArrayOfRetornoAlteracaoPedido",
                                                                   ns::WebServicePedido, "RetornoAlteracaoPedido"};
using ArrayOfRetornoAlteracaoPedido = soap::ArrayOf<RetornoAlteracaoPedido, ArrayOfRetornoAlteracaoPedidoDecl>;

inline constexpr soap::ArrayDecl ArrayOfRoteirizacaoDecl{"ArrayOfRoteirizacao", ns::WebServiceCargaAgrupamento,
                                                         "Roteirizacao"};
using ArrayOfRoteirizacao = soap::ArrayOf<Roteirizacao, ArrayOfRoteirizacaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfScheduleDecl{"ArrayOfSchedule", ns::EmbarcadorCarga, "Schedule"};
using ArrayOfSchedule = soap::ArrayOf<Schedule, ArrayOfScheduleDecl>;

inline constexpr soap::ArrayDecl ArrayOfSeguroDecl{"ArrayOfSeguro", ns::EmbarcadorCTe, "Seguro"};
using ArrayOfSeguro = soap::ArrayOf<Seguro, ArrayOfSeguroDecl>;

// Stage is a top-level class, but its array shares its XML namespace constant with the last
// ArrayOfPedido in this file.
inline constexpr soap::ArrayDecl ArrayOfStageDecl{"ArrayOfStage", ns::WebServiceRestUnilever, "Stage"};
using ArrayOfStage = soap::ArrayOf<Stage, ArrayOfStageDecl>;

// Items are soap::String rather than std::string. Code filling an ArrayOfstring passes whatever
// soap::String accepts.
inline constexpr soap::ArrayDecl ArrayOfstringDecl{"ArrayOfstring", ns::SerializationArrays, "string"};
using ArrayOfstring = soap::ArrayOf<soap::String, ArrayOfstringDecl>;

inline constexpr soap::ArrayDecl ArrayOfSubareaClienteDecl{"ArrayOfSubareaCliente", ns::EmbarcadorLogistica,
                                                           "SubareaCliente"};
using ArrayOfSubareaCliente = soap::ArrayOf<SubareaCliente, ArrayOfSubareaClienteDecl>;

inline constexpr soap::ArrayDecl ArrayOfTipoCargaEmbarcadorDecl{"ArrayOfTipoCargaEmbarcador", ns::EmbarcadorCarga,
                                                                "TipoCargaEmbarcador"};
using ArrayOfTipoCargaEmbarcador = soap::ArrayOf<TipoCargaEmbarcador, ArrayOfTipoCargaEmbarcadorDecl>;

inline constexpr soap::ArrayDecl ArrayOfTipoOperacaoDecl{"ArrayOfTipoOperacao", ns::EmbarcadorCarga, "TipoOperacao"};
using ArrayOfTipoOperacao = soap::ArrayOf<TipoOperacao, ArrayOfTipoOperacaoDecl>;

inline constexpr soap::ArrayDecl ArrayOfTransbordoDecl{"ArrayOfTransbordo", ns::EmbarcadorCarga, "Transbordo"};
using ArrayOfTransbordo = soap::ArrayOf<Transbordo, ArrayOfTransbordoDecl>;

inline constexpr soap::ArrayDecl ArrayOfVolumeDecl{"ArrayOfVolume", ns::EmbarcadorNFe, "Volume"};
using ArrayOfVolume = soap::ArrayOf<Volume, ArrayOfVolumeDecl>;

namespace CTe {
// From here on, each array sits in the C++ namespace of its item, and its ArrayDecl takes a fourth
// string. That string is the namespace path in dots followed by the array name. For example,
// namespace CTe and ArrayOfObservacao give "CTe.ArrayOfObservacao". The item is spelled
// services::CTe::Observacao, which resolves to this top-level CTe namespace rather than
// Embarcador::CTe.
inline constexpr soap::ArrayDecl ArrayOfObservacaoDecl{"ArrayOfObservacao", ns::CTe, "Observacao",
                                                       "CTe.ArrayOfObservacao"};
using ArrayOfObservacao = soap::ArrayOf<services::CTe::Observacao, ArrayOfObservacaoDecl>;
} // namespace CTe

namespace Embarcador::Carga {
// Embarcador::Carga is reopened once per array, and each reopening adds to the same namespace.
// This array uses ns::EmbarcadorCarga, while the MontagemCarga array of the same name below uses
// ns::EmbarcadorCargaMontagemCarga.
inline constexpr soap::ArrayDecl ArrayOfBlocoCarregamentoDecl{
    "ArrayOfBlocoCarregamento", ns::EmbarcadorCarga, "BlocoCarregamento", "Embarcador.Carga.ArrayOfBlocoCarregamento"};
using ArrayOfBlocoCarregamento = soap::ArrayOf<Embarcador::Carga::BlocoCarregamento, ArrayOfBlocoCarregamentoDecl>;
} // namespace Embarcador::Carga

namespace Embarcador::Carga {
// The three ArrayOfMotorista aliases do not collide because they live in different C++ namespaces.
// Their fourth strings also differ: "Embarcador.Carga.ArrayOfMotorista",
// "ObjetosDeValor.ArrayOfMotorista" and "WebService.Rest.ArrayOfMotorista".
inline constexpr soap::ArrayDecl ArrayOfMotoristaDecl{"ArrayOfMotorista", ns::EmbarcadorCarga, "Motorista",
                                                      "Embarcador.Carga.ArrayOfMotorista"};
using ArrayOfMotorista = soap::ArrayOf<Embarcador::Carga::Motorista, ArrayOfMotoristaDecl>;
} // namespace Embarcador::Carga

namespace Embarcador::Carga::MontagemCarga {
// Inside MontagemCarga, the unqualified ArrayOfBlocoCarregamentoDecl in the alias below finds this
// namespace's Decl before the one in Embarcador::Carga. The alias must therefore stay after its
// own Decl in this namespace. Moved elsewhere, it would silently bind the outer Decl's namespace
// and strings.
inline constexpr soap::ArrayDecl ArrayOfBlocoCarregamentoDecl{
    "ArrayOfBlocoCarregamento", ns::EmbarcadorCargaMontagemCarga, "BlocoCarregamento",
    "Embarcador.Carga.MontagemCarga.ArrayOfBlocoCarregamento"};
using ArrayOfBlocoCarregamento =
    soap::ArrayOf<Embarcador::Carga::MontagemCarga::BlocoCarregamento, ArrayOfBlocoCarregamentoDecl>;
} // namespace Embarcador::Carga::MontagemCarga

namespace Embarcador::CTe {
// The fourth string "Embarcador.CTe.ArrayOfCTe" differs from "WebService.CTe.ArrayOfCTe" on the
// other ArrayOfCTe, as do their XML namespaces, ns::EmbarcadorCTe and ns::WebServiceCTe.
inline constexpr soap::ArrayDecl ArrayOfCTeDecl{"ArrayOfCTe", ns::EmbarcadorCTe, "CTe", "Embarcador.CTe.ArrayOfCTe"};
using ArrayOfCTe = soap::ArrayOf<Embarcador::CTe::CTe, ArrayOfCTeDecl>;
} // namespace Embarcador::CTe

namespace Embarcador::CTe {
// Three ArrayOfNotaFiscal aliases share the element name "NotaFiscal". They differ in XML
// namespace (ns::EmbarcadorCTe, ns::EmbarcadorNFe, ns::WebServiceCarga) and in their fourth
// strings.
inline constexpr soap::ArrayDecl ArrayOfNotaFiscalDecl{"ArrayOfNotaFiscal", ns::EmbarcadorCTe, "NotaFiscal",
                                                       "Embarcador.CTe.ArrayOfNotaFiscal"};
using ArrayOfNotaFiscal = soap::ArrayOf<Embarcador::CTe::NotaFiscal, ArrayOfNotaFiscalDecl>;
} // namespace Embarcador::CTe

namespace Embarcador::CTe {
// Pairs with CTe::ArrayOfObservacao. Both use element "Observacao", one in ns::CTe and this one in
// ns::EmbarcadorCTe.
inline constexpr soap::ArrayDecl ArrayOfObservacaoDecl{"ArrayOfObservacao", ns::EmbarcadorCTe, "Observacao",
                                                       "Embarcador.CTe.ArrayOfObservacao"};
using ArrayOfObservacao = soap::ArrayOf<Embarcador::CTe::Observacao, ArrayOfObservacaoDecl>;
} // namespace Embarcador::CTe

namespace Embarcador::Documentos {
// Its counterpart in WebService::Carga uses ns::WebServiceCarga and the fourth string
// "WebService.Carga.ArrayOfProtocolos".
inline constexpr soap::ArrayDecl ArrayOfProtocolosDecl{"ArrayOfProtocolos", ns::EmbarcadorDocumentos, "Protocolos",
                                                       "Embarcador.Documentos.ArrayOfProtocolos"};
using ArrayOfProtocolos = soap::ArrayOf<Embarcador::Documentos::Protocolos, ArrayOfProtocolosDecl>;
} // namespace Embarcador::Documentos

namespace Embarcador::Frota {
// Binds the fleet vehicle class. WebService::Rest::ArrayOfVeiculo binds a different Veiculo under
// ns::WebServiceRest.
inline constexpr soap::ArrayDecl ArrayOfVeiculoDecl{"ArrayOfVeiculo", ns::EmbarcadorFrota, "Veiculo",
                                                    "Embarcador.Frota.ArrayOfVeiculo"};
using ArrayOfVeiculo = soap::ArrayOf<Embarcador::Frota::Veiculo, ArrayOfVeiculoDecl>;
} // namespace Embarcador::Frota

namespace Embarcador::NFe {
// Same array name and element name as Embarcador::CTe::ArrayOfNotaFiscal, told apart by
// ns::EmbarcadorNFe and the "Embarcador.NFe" prefix.
inline constexpr soap::ArrayDecl ArrayOfNotaFiscalDecl{"ArrayOfNotaFiscal", ns::EmbarcadorNFe, "NotaFiscal",
                                                       "Embarcador.NFe.ArrayOfNotaFiscal"};
using ArrayOfNotaFiscal = soap::ArrayOf<Embarcador::NFe::NotaFiscal, ArrayOfNotaFiscalDecl>;
} // namespace Embarcador::NFe

namespace Embarcador::Pedido {
// The EncaixeRetira ArrayOfProduto later in this file binds the other Produto class, under
// ns::WebServiceCarregamentoEncaixeRetira.
inline constexpr soap::ArrayDecl ArrayOfProdutoDecl{"ArrayOfProduto", ns::EmbarcadorPedido, "Produto",
                                                    "Embarcador.Pedido.ArrayOfProduto"};
using ArrayOfProduto = soap::ArrayOf<Embarcador::Pedido::Produto, ArrayOfProdutoDecl>;
} // namespace Embarcador::Pedido

namespace ObjetosDeValor {
// Shaped like Embarcador::Carga::ArrayOfMotorista, but with the ns::ObjetosDeValor namespace and
// its own fourth string.
inline constexpr soap::ArrayDecl ArrayOfMotoristaDecl{"ArrayOfMotorista", ns::ObjetosDeValor, "Motorista",
                                                      "ObjetosDeValor.ArrayOfMotorista"};
using ArrayOfMotorista = soap::ArrayOf<ObjetosDeValor::Motorista, ArrayOfMotoristaDecl>;
} // namespace ObjetosDeValor

namespace WebService::Carga {
// WebService::Carga is opened four times, once for each of NotaFiscal, Pedido, Protocolos and
// ValePedagio, all in ns::WebServiceCarga.
inline constexpr soap::ArrayDecl ArrayOfNotaFiscalDecl{"ArrayOfNotaFiscal", ns::WebServiceCarga, "NotaFiscal",
                                                       "WebService.Carga.ArrayOfNotaFiscal"};
using ArrayOfNotaFiscal = soap::ArrayOf<WebService::Carga::NotaFiscal, ArrayOfNotaFiscalDecl>;
} // namespace WebService::Carga

namespace WebService::Carga {
// The first of four ArrayOfPedido aliases. Their XML namespaces are ns::WebServiceCarga,
// ns::WebServiceCargaResumo, ns::WebServiceCarregamentoEncaixeRetira and
// ns::WebServiceRestUnilever.
inline constexpr soap::ArrayDecl ArrayOfPedidoDecl{"ArrayOfPedido", ns::WebServiceCarga, "Pedido",
                                                   "WebService.Carga.ArrayOfPedido"};
using ArrayOfPedido = soap::ArrayOf<WebService::Carga::Pedido, ArrayOfPedidoDecl>;
} // namespace WebService::Carga

namespace WebService::Carga {
inline constexpr soap::ArrayDecl ArrayOfProtocolosDecl{"ArrayOfProtocolos", ns::WebServiceCarga, "Protocolos",
                                                       "WebService.Carga.ArrayOfProtocolos"};
using ArrayOfProtocolos = soap::ArrayOf<WebService::Carga::Protocolos, ArrayOfProtocolosDecl>;
} // namespace WebService::Carga

namespace WebService::Carga {
// No other ValePedagio array exists, yet this Decl still takes a fourth string. That string
// follows from its place in a nested namespace, not from a name clash.
inline constexpr soap::ArrayDecl ArrayOfValePedagioDecl{"ArrayOfValePedagio", ns::WebServiceCarga, "ValePedagio",
                                                        "WebService.Carga.ArrayOfValePedagio"};
using ArrayOfValePedagio = soap::ArrayOf<WebService::Carga::ValePedagio, ArrayOfValePedagioDecl>;
} // namespace WebService::Carga

namespace WebService::Carga::Resumo {
// Inside Resumo, the unqualified ArrayOfPedidoDecl below finds this Decl before
// WebService::Carga::ArrayOfPedidoDecl, so the alias binds the Resumo strings.
inline constexpr soap::ArrayDecl ArrayOfPedidoDecl{"ArrayOfPedido", ns::WebServiceCargaResumo, "Pedido",
                                                   "WebService.Carga.Resumo.ArrayOfPedido"};
using ArrayOfPedido = soap::ArrayOf<WebService::Carga::Resumo::Pedido, ArrayOfPedidoDecl>;
} // namespace WebService::Carga::Resumo

namespace WebService::Carregamento::EncaixeRetira {
// The item is the EncaixeRetira Pedido. The fourth string repeats the full path
// "WebService.Carregamento.EncaixeRetira" before the array name.
inline constexpr soap::ArrayDecl ArrayOfPedidoDecl{"ArrayOfPedido", ns::WebServiceCarregamentoEncaixeRetira, "Pedido",
                                                   "WebService.Carregamento.EncaixeRetira.ArrayOfPedido"};
using ArrayOfPedido = soap::ArrayOf<WebService::Carregamento::EncaixeRetira::Pedido, ArrayOfPedidoDecl>;
} // namespace WebService::Carregamento::EncaixeRetira

namespace WebService::Carregamento::EncaixeRetira {
// Shares its namespace block structure with the Pedido array above, and binds the EncaixeRetira
// Produto rather than Embarcador::Pedido::Produto.
inline constexpr soap::ArrayDecl ArrayOfProdutoDecl{"ArrayOfProduto", ns::WebServiceCarregamentoEncaixeRetira,
                                                    "Produto", "WebService.Carregamento.EncaixeRetira.ArrayOfProduto"};
using ArrayOfProduto = soap::ArrayOf<WebService::Carregamento::EncaixeRetira::Produto, ArrayOfProdutoDecl>;
} // namespace WebService::Carregamento::EncaixeRetira

namespace WebService::CTe {
// Binds WebService::CTe::CTe, whose namespace name is also its class name, as with the
// Embarcador::CTe array.
inline constexpr soap::ArrayDecl ArrayOfCTeDecl{"ArrayOfCTe", ns::WebServiceCTe, "CTe", "WebService.CTe.ArrayOfCTe"};
using ArrayOfCTe = soap::ArrayOf<WebService::CTe::CTe, ArrayOfCTeDecl>;
} // namespace WebService::CTe

namespace WebService::Rest {
// The Rest Motorista array uses ns::WebServiceRest. The Rest sub-namespace below uses a separate
// XML namespace constant.
inline constexpr soap::ArrayDecl ArrayOfMotoristaDecl{"ArrayOfMotorista", ns::WebServiceRest, "Motorista",
                                                      "WebService.Rest.ArrayOfMotorista"};
using ArrayOfMotorista = soap::ArrayOf<WebService::Rest::Motorista, ArrayOfMotoristaDecl>;
} // namespace WebService::Rest

namespace WebService::Rest {
// Counterpart of Embarcador::Frota::ArrayOfVeiculo, differing in XML namespace and fourth string.
inline constexpr soap::ArrayDecl ArrayOfVeiculoDecl{"ArrayOfVeiculo", ns::WebServiceRest, "Veiculo",
                                                    "WebService.Rest.ArrayOfVeiculo"};
using ArrayOfVeiculo = soap::ArrayOf<WebService::Rest::Veiculo, ArrayOfVeiculoDecl>;
} // namespace WebService::Rest

namespace WebService::Rest::Unilever {
// The last ArrayOfPedido. Its XML namespace is the one ArrayOfStage uses, although Stage is
// declared at top level.
inline constexpr soap::ArrayDecl ArrayOfPedidoDecl{"ArrayOfPedido", ns::WebServiceRestUnilever, "Pedido",
                                                   "WebService.Rest.Unilever.ArrayOfPedido"};
using ArrayOfPedido = soap::ArrayOf<WebService::Rest::Unilever::Pedido, ArrayOfPedidoDecl>;
} // namespace WebService::Rest::Unilever

} // namespace kelda::services
