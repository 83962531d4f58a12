/*
 * Builds, at compile time, the namespace URIs that the service's SOAP contracts are tagged with.
 * The three bases are plain string views. Every data-contract namespace comes from a variable
 * template that copies the data-contract base and a CLR namespace name into one static char array
 * per distinct name. A second variable template exposes that array as a string_view. The tagged
 * constants are instantiations of that template, so they cost no runtime work and share the
 * storage of their template instance.
 */
#pragma once
// Namespaces of the transport-management service. Its data contracts, enumerations and arrays live in
// data-contract namespaces (the data-contract base followed by a CLR namespace), its arrays of plain values in
// the serialization-arrays namespace and its interfaces in the service's default namespace. The names below
// are the namespaces' tags: the CLR namespace less its leading "Dominio.ObjetosDeValor.".

#include "platform/soap/contract.h"

#include <array>
#include <string_view>

namespace kelda::services::ns {

// Ends in a slash, so DataContract can append the CLR namespace with no separator; its 40
// characters fill indexes 0 to 39 of every composed array.
inline constexpr std::string_view DataContractBase = "http://schemas.datacontract.org/2004/07/";
// Used as it stands, without the trailing slash the other two bases have, and never passed through
// DataContract.
inline constexpr std::string_view SerializationArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr std::string_view ServiceDefault = "http://tempuri.org/";

namespace detail {
// Each distinct CLR string gets one instantiation and so one array with static storage; that
// lifetime is what lets the string_views below point into it without dangling.
template <soap::FixedString Clr>
inline constexpr auto DataContractText = [] {
  // Sized exactly to the two texts with no slot for a terminator, so views built on it are not
  // NUL-terminated and .data() must not go to code expecting a C string. The braces initialize
  // every element, which constant evaluation requires before the array can be returned.
  std::array<char, DataContractBase.size() + Clr.View().size()> text{};
  // std::copy returns the position just past the base, index 40, so the CLR text is written from
  // there with no gap.
  auto end = std::copy(DataContractBase.begin(), DataContractBase.end(), text.begin());
  std::copy(Clr.View().begin(), Clr.View().end(), end);
  return text;
}();
} // namespace detail

// The data-contract namespace of a CLR namespace.
template <soap::FixedString Clr>
inline constexpr std::string_view DataContract{detail::DataContractText<Clr>.data(),
                                               detail::DataContractText<Clr>.size()};

// ZEVWebService and Enumeradores come from CLR namespaces outside Dominio.ObjetosDeValor, and
// ObjetosDeValor names that root itself; only the remaining constants follow the tag rule above.
inline constexpr std::string_view ZEVWebService = DataContract<"ZEV.WebService">;
// Not the same namespace as Enumerador on the next line, which lies under Dominio.ObjetosDeValor
// despite the near-equal tag.
inline constexpr std::string_view Enumeradores = DataContract<"Dominio.Enumeradores">;
inline constexpr std::string_view Enumerador = DataContract<"Dominio.ObjetosDeValor.Enumerador">;
inline constexpr std::string_view ObjetosDeValor = DataContract<"Dominio.ObjetosDeValor">;
inline constexpr std::string_view CTe = DataContract<"Dominio.ObjetosDeValor.CTe">;
inline constexpr std::string_view EmbarcadorCarga = DataContract<"Dominio.ObjetosDeValor.Embarcador.Carga">;
inline constexpr std::string_view EmbarcadorCargaMontagemCarga =
    DataContract<"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga">;
inline constexpr std::string_view EmbarcadorConfiguracaoContabil =
    DataContract<"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil">;
inline constexpr std::string_view EmbarcadorCTe = DataContract<"Dominio.ObjetosDeValor.Embarcador.CTe">;
inline constexpr std::string_view EmbarcadorDocumentos = DataContract<"Dominio.ObjetosDeValor.Embarcador.Documentos">;
inline constexpr std::string_view EmbarcadorEnumeradores =
    DataContract<"Dominio.ObjetosDeValor.Embarcador.Enumeradores">;
inline constexpr std::string_view EmbarcadorFilial = DataContract<"Dominio.ObjetosDeValor.Embarcador.Filial">;
inline constexpr std::string_view EmbarcadorFinanceiro = DataContract<"Dominio.ObjetosDeValor.Embarcador.Financeiro">;
inline constexpr std::string_view EmbarcadorFrete = DataContract<"Dominio.ObjetosDeValor.Embarcador.Frete">;
inline constexpr std::string_view EmbarcadorFrota = DataContract<"Dominio.ObjetosDeValor.Embarcador.Frota">;
inline constexpr std::string_view EmbarcadorICMS = DataContract<"Dominio.ObjetosDeValor.Embarcador.ICMS">;
inline constexpr std::string_view EmbarcadorISS = DataContract<"Dominio.ObjetosDeValor.Embarcador.ISS">;
inline constexpr std::string_view EmbarcadorLocalidade = DataContract<"Dominio.ObjetosDeValor.Embarcador.Localidade">;
inline constexpr std::string_view EmbarcadorLogistica = DataContract<"Dominio.ObjetosDeValor.Embarcador.Logistica">;
inline constexpr std::string_view EmbarcadorNFe = DataContract<"Dominio.ObjetosDeValor.Embarcador.NFe">;
inline constexpr std::string_view EmbarcadorPedido = DataContract<"Dominio.ObjetosDeValor.Embarcador.Pedido">;
inline constexpr std::string_view EmbarcadorPessoas = DataContract<"Dominio.ObjetosDeValor.Embarcador.Pessoas">;
inline constexpr std::string_view EmbarcadorProdutos = DataContract<"Dominio.ObjetosDeValor.Embarcador.Produtos">;
inline constexpr std::string_view EmbarcadorUsuarios = DataContract<"Dominio.ObjetosDeValor.Embarcador.Usuarios">;
inline constexpr std::string_view WebService = DataContract<"Dominio.ObjetosDeValor.WebService">;
inline constexpr std::string_view WebServiceCarga = DataContract<"Dominio.ObjetosDeValor.WebService.Carga">;
inline constexpr std::string_view WebServiceCargaAgrupamento =
    DataContract<"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento">;
inline constexpr std::string_view WebServiceCargaResumo =
    DataContract<"Dominio.ObjetosDeValor.WebService.Carga.Resumo">;
// Tags drop the dots of the CLR name, so this stands for WebService.CargaCancelamento, a sibling
// of WebService.Carga rather than a child like WebServiceCargaResumo.
inline constexpr std::string_view WebServiceCargaCancelamento =
    DataContract<"Dominio.ObjetosDeValor.WebService.CargaCancelamento">;
inline constexpr std::string_view WebServiceCarregamentoEncaixeRetira =
    DataContract<"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira">;
inline constexpr std::string_view WebServiceCTe = DataContract<"Dominio.ObjetosDeValor.WebService.CTe">;
inline constexpr std::string_view WebServiceGestaoPatio = DataContract<"Dominio.ObjetosDeValor.WebService.GestaoPatio">;
inline constexpr std::string_view WebServicePedido = DataContract<"Dominio.ObjetosDeValor.WebService.Pedido">;
inline constexpr std::string_view WebServiceRest = DataContract<"Dominio.ObjetosDeValor.WebService.Rest">;
inline constexpr std::string_view WebServiceRestUnilever =
    DataContract<"Dominio.ObjetosDeValor.WebService.Rest.Unilever">;

} // namespace kelda::services::ns
