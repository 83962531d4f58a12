#pragma once
// The titles JSON of "kelda-host slips", read in parts: a month's file holds a hundred thousand slips, and a
// tree of the whole costs several times the file. The text is checked as JSON once without a tree; then the
// file's own members come as small trees, in the order written, and the slips one at a time, each tree
// released before the next is read.

#include "platform/sys/json.h"

#include <functional>
#include <string>
#include <string_view>

namespace kelda::host_tool {

struct TLeitorTitulos {
  // A member of the root object, "Titulos" included when it is not an array (for its own refusal).
  std::function<void(const std::string& ANome, const TJSONValue& AValor)> Membro;
  // Each slip, in order; called after every member.
  std::function<void(const TJSONValue& ATitulo)> Titulo;
};

// Raises Exception "the slips are not JSON" for text that is not one JSON value, and "'the file' must be an
// object" for a root that is neither array nor object; answers false, having read the members, when a root
// object has no array "Titulos" (of several, the last one written is the slips).
bool LerTitulosEmPartes(std::string_view AJson, const TLeitorTitulos& ALeitor);

} // namespace kelda::host_tool
