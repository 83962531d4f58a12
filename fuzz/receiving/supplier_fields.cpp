// Any bytes as a line of a supplier's file, cut by the field helpers of the fixed-width and delimited formats
// and by the field readers of the layouts a user defines: a field comes out, or the conversion's own error,
// never a crash or a read past the line.
#include "platform/sys/exceptions.h"
#include "receiving/import/formats/U_FormatoArquivo.h"
#include "receiving/import/formats/U_ImportacaoArquivoLayout.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3)
    return 0;
  // The first bytes choose the field and its width; the rest is the line.
  const int campo = static_cast<int>(data[0] % 24) - 2;
  const int tamanho = static_cast<int>(data[1] % 40);
  const std::string linha(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string resultado;
  for (const char* delimitador : {";", ",", "|", ";;"}) {
    kelda::ExtraiCampo(campo, linha, delimitador, resultado);
    kelda::PosicaoDelimitador(campo, linha, delimitador);
  }
  kelda::CampoCSV(campo < 0 ? 0 : campo % 10, linha);
  kelda::CampoPreenchido(linha, campo, tamanho, std::string(static_cast<std::size_t>(tamanho), '0'));
  kelda::RemoveZerosEsquerda(linha);
  try {
    kelda::NumeroCampo(resultado);
  } catch (const kelda::Exception&) {
  }
  try {
    kelda::DataCampo(resultado);
  } catch (const kelda::Exception&) {
  }
  // The layout readers walk the line field by field, past its end too.
  kelda::TLinhaLayout leitor;
  leitor.Inicia(linha, 0);
  for (int i = 0; i < 12; ++i) {
    leitor.LeProximoCampoPontoVirgula();
    leitor.LeProximoCampoVirgula();
  }
  kelda::TCampoLayout fixo;
  fixo.Tamanho = tamanho;
  fixo.QtdeFixo = static_cast<int>(data[0] % 40);
  fixo.TipoFormato = (data[0] & 0x80) != 0 ? "REAL" : "STRING";
  fixo.Formato = linha.substr(0, static_cast<std::size_t>(tamanho));
  leitor.Inicia(linha, 1);
  for (int i = 0; i < 12; ++i) {
    try {
      leitor.LeProximoCampoFixo(fixo);
    } catch (const kelda::EConvertError&) {
    }
  }
  return 0;
}
