#pragma once
// The installation's connection settings: the server (on this system the folder of the ERP database), the
// database user, that user's password and the application role's password. They come from the environment
// (KELDA_DB_SERVER, KELDA_DB_USER, KELDA_DB_PASSWORD, KELDA_ROLE_PASSWORD) or, for what the environment
// leaves unset, from the settings file named by KELDA_SETTINGS (NAME=VALUE lines with the same names; lines
// starting with "#" or ";" are comments). They are never written anywhere. The role's password, named by neither,
// is SenhaPapelPadrao, the one the ERP stand-in's databases take.

#include <string>
#include <string_view>

namespace kelda {

inline constexpr const char* SenhaPapelPadrao = "kelda";

struct TConfiguracaoInstalacao {
  std::string Servidor;
  std::string Usuario;
  std::string Senha;
  std::string SenhaPapel;
};

// Raises EInOutError when KELDA_SETTINGS names a file that cannot be read, is larger than 16 KB (a settings file
// is a few lines) or holds a line that is not NAME=VALUE.
TConfiguracaoInstalacao LeConfiguracaoInstalacao();

// Whether a connection parameter holds a secret, so that whoever shows the list masks its value.
bool ParametroSecreto(std::string_view nome);
// "NAME=VALUE" with the value of a secret parameter replaced by asterisks.
std::string MascaraParametro(const std::string& linha);

} // namespace kelda
