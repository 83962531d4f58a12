/*
 * Hands the host's connection to the plug-in the way the ERP does. RunConnect passes
 * RunWithLibrary two callbacks. The first is given the session and writes the connection
 * parameters into kelda.kelda_session. The second prints the library's active language and the
 * Data_Base parameters, each line through MaskParameter, which also picks the bind each parameter
 * is written through. ConnectMain reads --db and --language, the language defaulting to 1.
 */
#include "tools/kelda-host/connect_command.h"
#include "platform/sys/strutils.h"
#include "tools/kelda-host/usage_errors.h"

#include "tools/kelda-host/plugin.h"

#include "platform/db/database.h"
#include "platform/engine/session.h"
#include "platform/sys/system.h"
#include "platform/vcl/application.h"
#include "platform/vcl/silang.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kelda::host_tool {

namespace {

// What the ERP leaves for the plug-in: its connection parameters, in their order.
void LeaveSessionParameters(Session& session, const std::string& folder, int language) {
  // KELDA_DB_USER, when not empty, replaces the session's user name; the password comes only from
  // KELDA_DB_PASSWORD.
  std::vector<std::pair<std::string, std::string>> parameters = {
      {"SERVER NAME", folder},
      {"USER NAME",
       GetEnvironmentVariable("KELDA_DB_USER").empty() ? session.UserName() : GetEnvironmentVariable("KELDA_DB_USER")},
      {"PASSWORD", GetEnvironmentVariable("KELDA_DB_PASSWORD")},
      {"LANGUAGE", std::to_string(language)},
  };
  // n_value numbers the rows 1 to 4 in the vector's order, and each name is stored as *BDE*
  // followed by it.
  int order = 0;
  for (const auto& [name, value] : parameters) {
    // A secret goes through a bind the session's trace masks.
    const bool secret = MaskParameter(name + "=") != name + "=";
    session.Execute(secret ? "INSERT INTO kelda.kelda_session (name, n_value, c_value) VALUES (:name, :n, :senha)"
                           : "INSERT INTO kelda.kelda_session (name, n_value, c_value) VALUES (:name, :n, :value)",
                    Params{{"name", Variant("*BDE*" + name)},
                           {"n", Variant(++order)},
                           {secret ? "senha" : "value", Variant(value)}});
  }
}

} // namespace

std::string MaskParameter(const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos)
    return line;
  // The name before the first '=' is upper-cased before the test, so "Password=abc" gives
  // Password=********. Any value, even an empty one, becomes eight asterisks, and a line without
  // '=' is returned as is.
  const std::string name = UpperCase(line.substr(0, equals));
  if (name.find("PASSWORD") == std::string::npos && name.find("SENHA") == std::string::npos)
    return line;
  return line.substr(0, equals + 1) + "********";
}

int RunConnect(const std::string& folder, int language, std::ostream& out, std::ostream& err) {
  return RunWithLibrary(
      folder, err, [&](Session& session) { LeaveSessionParameters(session, folder, language); },
      [&] {
        const TsiLangDispatcher* dispatcher = Application->LangDispatcher;
        // A missing dispatcher prints language 0; without a Data_Base database only this line is
        // printed.
        out << "language: " << (dispatcher != nullptr ? dispatcher->ActiveLanguage() : 0) << '\n';
        if (TDatabase* database = TDatabase::FindDatabase("Data_Base"))
          for (const std::string& line : database->Params()->Lines())
            out << MaskParameter(line) << '\n';
        return 0;
      });
}

int ConnectMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string folder;
  int language = 1;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--db" || arg == "--language") && i + 1 >= argc) {
      err << OpcaoSemValor(arg);
      return 2;
    }
    if (arg == "--db") {
      folder = argv[++i];
    } else if (arg == "--language") {
      const std::string value = argv[++i];
      // The whole value must be an integer: "2x" and "+1" are refused, and "-1" is taken.
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), language);
      if (ec != std::errc() || end != value.data() + value.size()) {
        err << "kelda-host: a opção --language recebe um número inteiro, não '" << value << "'\n";
        return 2;
      }
    } else {
      err << NaoAceita("connect", arg);
      return 2;
    }
  }
  if (folder.empty()) {
    err << FaltaOpcao("connect", "--db DIR");
    return 2;
  }
  return RunConnect(folder, language, out, err);
}

} // namespace kelda::host_tool
