#pragma once
// The program's refusals of a command line, in the operator's language (the library's), said the same way by
// every command: a line each, "kelda-host: " first. The command's usage (--help) names its options.

#include <string>
#include <string_view>

namespace kelda::host_tool {

// "kelda-host: connect não aceita '--x'".
inline std::string NaoAceita(std::string_view comando, std::string_view argumento) {
  return "kelda-host: " + std::string(comando) + " não aceita '" + std::string(argumento) + "'\n";
}

// "kelda-host: a opção --out precisa de um valor".
inline std::string OpcaoSemValor(std::string_view opcao) {
  return "kelda-host: a opção " + std::string(opcao) + " precisa de um valor\n";
}

// "kelda-host: connect precisa de --db DIR".
inline std::string FaltaOpcao(std::string_view comando, std::string_view opcoes) {
  return "kelda-host: " + std::string(comando) + " precisa de " + std::string(opcoes) + "\n";
}

} // namespace kelda::host_tool
