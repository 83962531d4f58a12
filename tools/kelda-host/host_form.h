#pragma once
// What the host's print commands share: the load behind the orders chosen, and the files they write.

#include <filesystem>
#include <string>
#include <vector>

namespace kelda {
class TF_CertificadoInspecao;
}

namespace kelda::host_tool {

// The farthest positions the layouts and the common blocks print at, on components the form designs smaller.
constexpr int kLayoutLines = 51;
constexpr int kLayoutColumns = 156;

struct Carga {
  int Empresa = 0;
  int Romaneio = 0;
};

// The company and the load of the orders, as the host's order grid offers them: the orders of one load of
// one company. EInvalidArgument names an order that does not exist or the rule the orders break.
Carga CargaDosPedidos(const std::vector<int>& orders);

// The totals of the common data blocks as the host leaves them before a print: the host does not divide a
// print into blocks, so the whole print is one block (QuantidadeBloco and PesoBloco, and the running totals
// that billing method C copies into them). The report query is left on its first row.
void TotaisDaImpressao(TF_CertificadoInspecao& form);

// Writes the text as it is; EInOutError when the file cannot be written.
void GravaTexto(const std::filesystem::path& path, const std::string& text);

} // namespace kelda::host_tool
