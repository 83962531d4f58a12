#pragma once
// What the host's print commands share: the load behind the orders chosen, and the files they write.

#include <filesystem>
#include <string>
#include <vector>

namespace kelda::host_tool {

struct Carga {
  int Empresa = 0;
  int Romaneio = 0;
};

// The company and the load of the orders, as the host's order grid offers them: the orders of one load of
// one company. EInvalidArgument names an order that does not exist or the rule the orders break.
Carga CargaDosPedidos(const std::vector<int>& orders);

// Writes the text as it is; EInOutError when the file cannot be written.
void GravaTexto(const std::filesystem::path& path, const std::string& text);

} // namespace kelda::host_tool
