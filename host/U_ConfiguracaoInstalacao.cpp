#include "host/U_ConfiguracaoInstalacao.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system.h"
#include "platform/sys/textfile.h"

#include <map>

namespace kelda {
namespace {

std::map<std::string, std::string> LeArquivo(const std::string& arquivo) {
  std::map<std::string, std::string> valores;
  if (arquivo.empty())
    return valores;
  int numero = 0;
  for (const std::string& bruta : ReadTextFileLines(arquivo)) {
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
  return {valor("KELDA_DB_SERVER"), valor("KELDA_DB_USER"), valor("KELDA_DB_PASSWORD"), valor("KELDA_ROLE_PASSWORD")};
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
