/*
 * Reads a database command's options from argv[2] on, argv[1] being the command's name. A repeated
 * --db keeps the last folder, and anything not taken as an option is kept, in order, as a
 * positional argument.
 */
#include "tools/kelda-host/database_options.h"

#include "platform/sys/c_locale.h"

#include <algorithm>

namespace kelda::host_tool {

namespace {

// "--name" is an option; "-- a comment" followed by a statement, or any other text, is an argument.
bool LooksLikeOption(const std::string& arg) {
  // Only "--" followed by letters, digits, '-', '_' or '=' counts: "--" alone and "-- drop" stay
  // arguments, while "--demo=1" is refused as an unknown option.
  if (arg.size() <= 2 || arg.compare(0, 2, "--") != 0)
    return false;
  return std::all_of(arg.begin() + 2, arg.end(),
                     [](unsigned char c) { return IsAsciiAlnum(c) || c == '-' || c == '_' || c == '='; });
}

} // namespace

bool ParseDatabaseOptions(int argc, char** argv, DatabaseOptions& options, std::ostream& err) {
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--db") {
      if (i + 1 >= argc) {
        err << "kelda-host: a opção --db precisa de uma pasta\n";
        return false;
      }
      options.Db = argv[++i];
    } else if (arg == "--demo") {
      options.Demo = true;
    } else if (LooksLikeOption(arg)) {
      err << "kelda-host: opção desconhecida '" << arg << "' (kelda-host " << argv[1] << " --help mostra as opções)\n";
      return false;
    } else {
      options.Positional.push_back(arg);
    }
  }
  if (options.Db.empty()) {
    err << "kelda-host: " << argv[1] << " precisa de --db DIR\n";
    return false;
  }
  return true;
}

} // namespace kelda::host_tool
