#include "host/U_ConfiguracaoInstalacao.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system.h"
#include "platform/sys/system_error.h"
#include "platform/sys/textfile.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>

namespace kelda {
namespace {

// A settings file holds a few lines: a larger one (a device that never ends, a file named by mistake) is refused
// before more than this is read.
constexpr std::size_t kMaximoArquivo = 16 * 1024;

std::string LeBytes(const std::string& arquivo) {
  const std::string nome = "o arquivo de configurações " + arquivo + " (KELDA_SETTINGS)";
  std::ifstream entrada(arquivo, std::ios::binary);
  if (!entrada)
    throw EInOutError("Não foi possível abrir " + nome + ": " + SystemCause(errno));
  std::string bytes(kMaximoArquivo + 1, '\0');
  entrada.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (entrada.bad())
    throw EInOutError("Não foi possível ler " + nome + ": " + SystemCause(errno));
  bytes.resize(static_cast<std::size_t>(entrada.gcount()));
  if (bytes.size() > kMaximoArquivo)
    throw EInOutError(
        "O arquivo de configurações " + arquivo + " (KELDA_SETTINGS) passa de " +
        std::to_string(kMaximoArquivo / 1024) +
        " KB e não é um arquivo de configurações: indique em KELDA_SETTINGS o arquivo de linhas NOME=VALOR");
  return bytes;
}

std::map<std::string, std::string> LeArquivo(const std::string& arquivo) {
  std::map<std::string, std::string> valores;
  if (arquivo.empty())
    return valores;
  int numero = 0;
  for (const std::string& bruta : SplitLines(DecodeText(LeBytes(arquivo)))) {
    ++numero;
    const std::string linha = Trim(bruta);
    if (linha.empty() || linha[0] == '#' || linha[0] == ';')
      continue;
    const std::size_t igual = linha.find('=');
    // Not passed over: a setting mistyped would leave its default in force without a word. The line is not
    // shown, it may hold a password.
    if (igual == std::string::npos)
      throw EInOutError("A linha " + std::to_string(numero) + " do arquivo de configurações " + arquivo +
                        " (KELDA_SETTINGS) não tem a forma NOME=VALOR; corrija-a ou comente-a com #");
    valores[UpperCase(Trim(linha.substr(0, igual)))] = Trim(linha.substr(igual + 1));
  }
  return valores;
}

} // namespace

TConfiguracaoInstalacao LeConfiguracaoInstalacao() {
  const std::map<std::string, std::string> arquivo = LeArquivo(GetEnvironmentVariable("KELDA_SETTINGS"));
  auto valor = [&](const char* nome) {
    std::string v = GetEnvironmentVariable(nome);
    if (!v.empty())
      return v;
    auto i = arquivo.find(nome);
    return i == arquivo.end() ? std::string() : i->second;
  };
  TConfiguracaoInstalacao lida{valor("KELDA_DB_SERVER"), valor("KELDA_DB_USER"), valor("KELDA_DB_PASSWORD"),
                               valor("KELDA_ROLE_PASSWORD")};
  // The role's password was the library's own: named nowhere, it keeps that value. Named empty, it stays empty
  // and is refused as missing.
  if (std::getenv("KELDA_ROLE_PASSWORD") == nullptr && !arquivo.contains("KELDA_ROLE_PASSWORD"))
    lida.SenhaPapel = SenhaPapelPadrao;
  return lida;
}

bool ParametroSecreto(std::string_view nome) {
  const std::string upper = UpperCase(Trim(nome));
  return upper.find("PASSWORD") != std::string::npos || upper.find("SENHA") != std::string::npos;
}

std::string MascaraParametro(const std::string& linha) {
  const std::size_t igual = linha.find('=');
  if (igual == std::string::npos || !ParametroSecreto(std::string_view(linha).substr(0, igual)))
    return linha;
  return linha.substr(0, igual + 1) + "********";
}

} // namespace kelda
