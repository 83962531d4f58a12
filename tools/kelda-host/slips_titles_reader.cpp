#include "tools/kelda-host/slips_titles_reader.h"

#include "platform/sys/exceptions.h"

#include <memory>
#include <optional>

namespace kelda::host_tool {

namespace {

std::unique_ptr<TJSONValue> Arvore(std::string_view ATexto) {
  std::unique_ptr<TJSONValue> valor = ParseJSONValue(ATexto);
  if (!valor) // never, for a part of a text checked whole
    throw Exception("the slips are not JSON");
  return valor;
}

void LerElementos(std::string_view AArray, const TLeitorTitulos& ALeitor) {
  const auto elementos = JSONArrayElements(AArray);
  if (!elementos)
    throw Exception("the slips are not JSON");
  for (std::string_view elemento : *elementos)
    ALeitor.Titulo(*Arvore(elemento));
}

} // namespace

bool LerTitulosEmPartes(std::string_view AJson, const TLeitorTitulos& ALeitor) {
  if (auto elementos = JSONArrayElements(AJson)) {
    for (std::string_view elemento : *elementos)
      ALeitor.Titulo(*Arvore(elemento));
    return true;
  }
  const auto membros = JSONObjectMembers(AJson);
  if (!membros) {
    if (!ParseJSONValue(AJson))
      throw Exception("the slips are not JSON");
    throw Exception("'the file' must be an object");
  }
  std::optional<std::string_view> titulos;
  for (const TJSONMemberText& m : *membros) {
    if (m.Name == "Titulos" && m.Value.starts_with('['))
      titulos = m.Value;
    else
      ALeitor.Membro(m.Name, *Arvore(m.Value));
  }
  if (!titulos)
    return false;
  LerElementos(*titulos, ALeitor);
  return true;
}

} // namespace kelda::host_tool
