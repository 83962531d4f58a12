/*
 * Splits the slips' JSON into file members and slip elements: an object's members, except an array
 * "Titulos", go to the member callback during construction, and the elements stay as text for
 * Proximo to parse one at a time. LerTitulosEmPartes runs construction, then Proximo until it
 * ends.
 */
#include "tools/kelda-host/slips_titles_reader.h"

#include "platform/sys/exceptions.h"

#include <optional>

namespace kelda::host_tool {

namespace {

std::vector<std::string_view> Elementos(std::string_view AArray) {
  auto elementos = JSONArrayElements(AArray);
  if (!elementos)
    throw Exception("o arquivo de títulos não é JSON válido");
  return std::move(*elementos);
}

} // namespace

TTitulosJSON::TTitulosJSON(std::string_view AJson, const TMembroTitulos& AMembro) {
  if (auto elementos = JSONArrayElements(AJson)) {
    FElementos = std::move(*elementos);
    return;
  }
  const auto membros = JSONObjectMembers(AJson);
  if (!membros) {
    // Tells text that is not JSON apart from valid JSON that is neither an array nor an object.
    if (!ParseJSONValue(AJson))
      throw Exception("o arquivo de títulos não é JSON válido");
    throw Exception("'arquivo' deve ser um objeto");
  }
  std::optional<std::string_view> titulos;
  for (const TJSONMemberText& m : *membros) {
    // A "Titulos" that is not an array falls through to the member callback like any other member.
    if (m.Name == "Titulos" && m.Value.starts_with('[')) {
      titulos = m.Value;
      continue;
    }
    const std::unique_ptr<TJSONValue> valor = ParseJSONValue(m.Value);
    if (!valor) // never, for a part of a text checked whole
      throw Exception("o arquivo de títulos não é JSON válido");
    AMembro(m.Name, *valor);
  }
  FTemTitulos = titulos.has_value();
  if (titulos)
    FElementos = Elementos(*titulos);
}

const TJSONValue* TTitulosJSON::Proximo() {
  // Frees the previous slip's tree, so the pointer from the last call is no longer valid.
  FAtual.reset();
  if (FIndice == FElementos.size())
    return nullptr;
  FAtual = ParseJSONValue(FElementos[FIndice++]);
  if (!FAtual)
    throw Exception("o arquivo de títulos não é JSON válido");
  return FAtual.get();
}

bool LerTitulosEmPartes(std::string_view AJson, const TLeitorTitulos& ALeitor) {
  TTitulosJSON titulos(AJson, ALeitor.Membro);
  while (const TJSONValue* titulo = titulos.Proximo())
    ALeitor.Titulo(*titulo);
  return titulos.TemTitulos();
}

} // namespace kelda::host_tool
