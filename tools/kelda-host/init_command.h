#pragma once
// "kelda-host init": the ERP database created in a folder, whole or not at all.

#include <ostream>
#include <string>

namespace kelda::host_tool {

// Creates the ERP schema in the folder (created when missing), and the demo plant when asked.
int RunInit(const std::string& folder, bool demo, std::ostream& out, std::ostream& err);

// "kelda-host init --db DIR [--demo]": reads the options after the command and runs it.
int InitMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
