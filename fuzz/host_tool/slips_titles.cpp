// Any bytes as the titles JSON of "kelda-host slips": read in parts into the collection component, the slips
// come out or the reader's own error naming what is wrong does, never a crash or any other exception. The
// reader in parts also hands over exactly the slips a whole tree of the same text holds.
#include "bank_slips/model/bkCobranca.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/json.h"
#include "tools/kelda-host/slips_command.h"
#include "tools/kelda-host/slips_titles_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The slips of a whole tree: the root array's elements, or those of the root object's last array "Titulos";
// -1 when the tree has no slips to give.
int SlipsOfTheTree(const kelda::TJSONValue& root) {
  if (root.IsArray())
    return root.Count();
  if (!root.IsObject())
    return -1;
  int slips = -1;
  for (int i = 0; i < root.Count(); ++i) {
    const kelda::TJSONPair pair = root.Pairs(i);
    if (pair.JsonString == "Titulos" && pair.JsonValue.IsArray())
      slips = pair.JsonValue.Count();
  }
  return slips;
}

void ReadInParts(const std::string& text) {
  const std::unique_ptr<kelda::TJSONValue> tree = kelda::ParseJSONValue(text);
  int slips = 0;
  bool read = false;
  try {
    read = kelda::host_tool::LerTitulosEmPartes(
        text, {.Membro = [](const std::string&, const kelda::TJSONValue& value) { value.ToString(); },
               .Titulo = [&](const kelda::TJSONValue&) { ++slips; }});
  } catch (const kelda::Exception&) {
    if (tree && (tree->IsArray() || tree->IsObject()))
      std::abort(); // a text the whole reader takes is refused in parts
    return;
  }
  if (!tree)
    std::abort(); // taken in parts, refused whole
  if ((read ? slips : -1) != SlipsOfTheTree(*tree))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadInParts(text);
  kelda::TbkCobranca cobranca(nullptr);
  try {
    kelda::host_tool::LerTitulosJSON(text, cobranca);
  } catch (const kelda::Exception&) {
  }
  return 0;
}
