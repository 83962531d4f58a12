#pragma once
// The command line of the commands that work on a database folder alone (init, sql, convert): "--db DIR",
// "--demo" and the arguments, each command refusing what it does not take.

#include <ostream>
#include <string>
#include <vector>

namespace kelda::host_tool {

struct DatabaseOptions {
  std::string Db;
  bool Demo = false;
  std::vector<std::string> Positional;
};

// Reads the options after the command (argv[1]); false, with a message on `err`, on an unknown or incomplete one
// or without --db.
bool ParseDatabaseOptions(int argc, char** argv, DatabaseOptions& options, std::ostream& err);

} // namespace kelda::host_tool
