#pragma once
// "kelda-host connect": the host's connection handed to the plug-in as the ERP hands it over.

#include <ostream>
#include <string>

namespace kelda::host_tool {

// A connection parameter line as the host shows it: the value of a secret (a password) masked.
std::string MaskParameter(const std::string& line);

// Opens the ERP database in the folder, leaves the connection parameters in kelda.kelda_session as "*BDE*"
// rows (the language given), loads libkelda.so from the program's folder, calls DBSync with the session,
// prints the library's active language ("language: N") and its connection parameters (NAME=VALUE, secrets
// masked), then calls LibExit and unloads it. Answers the exit code.
int RunConnect(const std::string& folder, int language, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool

namespace kelda::host_tool {

// "kelda-host connect --db DIR [--language N]": reads the options after the command and runs it.
int ConnectMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
