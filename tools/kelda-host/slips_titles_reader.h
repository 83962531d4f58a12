#pragma once
// The titles JSON of "kelda-host slips", read in parts: a month's file holds a hundred thousand slips, and a
// tree of the whole costs several times the file. The text is checked as JSON once without a tree; then the
// file's own members come as small trees, in the order written, and the slips one at a time, each tree
// released before the next is read.

#include "platform/sys/json.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelda::host_tool {

// A member of the root object, "Titulos" included when it is not an array (for its own refusal).
using TMembroTitulos = std::function<void(const std::string& ANome, const TJSONValue& AValor)>;

// The slips of the text, taken in order after the file's members. The text must outlive the reader.
class TTitulosJSON {
public:
  // Reads every member of a root object through AMembro. Raises Exception "o arquivo de títulos não é JSON válido" for
  // text that is not one JSON value, and "'arquivo' deve ser um objeto" for a root that is neither array nor object.
  TTitulosJSON(std::string_view AJson, const TMembroTitulos& AMembro);
  // False when a root object has no array "Titulos" (of several, the last one written is the slips).
  bool TemTitulos() const { return FTemTitulos; }
  std::size_t Quantidade() const { return FElementos.size(); }
  // The next slip, nullptr after the last; the tree lives until the next call.
  const TJSONValue* Proximo();

private:
  std::vector<std::string_view> FElementos;
  std::size_t FIndice = 0;
  std::unique_ptr<TJSONValue> FAtual;
  bool FTemTitulos = true;
};

struct TLeitorTitulos {
  TMembroTitulos Membro;
  // Each slip, in order; called after every member.
  std::function<void(const TJSONValue& ATitulo)> Titulo;
};

// The reader above, pushing: raises as it does, and answers TemTitulos having read the members and the slips.
bool LerTitulosEmPartes(std::string_view AJson, const TLeitorTitulos& ALeitor);

} // namespace kelda::host_tool
