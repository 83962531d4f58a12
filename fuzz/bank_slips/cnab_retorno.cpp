// Any bytes as a return file, read by the modules that read returns (banks 341, 653 and 104): the slips
// come out or the component's own error does, never a crash, a hang or any other exception.
#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/model/bkModuloBanco.h"
#include "bank_slips/registry/bkRegistroBancos.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/textfile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelda::RegistrarModulosBanco();
  kelda::TStringList linhas;
  for (std::string& linha : kelda::SplitLines(kelda::DecodeText({reinterpret_cast<const char*>(data), size})))
    linhas.Add(std::move(linha));
  for (const char* banco : {"341", "653", "104"}) {
    kelda::TbkCobranca cobranca(nullptr);
    try {
      kelda::ChamarModuloBanco(banco, banco, {"", ""}, [&](const kelda::TbkModuloBanco& modulo) {
        return modulo.LerRetorno(cobranca, linhas);
      });
      // What was read must report.
      cobranca.GerarRelatorio();
    } catch (const kelda::Exception&) {
    }
  }
  return 0;
}
