#pragma once
// "kelda-host sql": one statement or block run on a database, its result printed.

#include "platform/engine/session.h"

#include <ostream>
#include <string>
#include <string_view>

namespace kelda::host_tool {

// A value as "kelda-host sql" prints it: null empty; numbers in their shortest exact decimal form with
// "." (no ".0" on whole numbers); dates "YYYY-MM-DD HH:MM:SS"; tabs and line breaks as \t and \n.
std::string FormatValue(const Variant& value);

// Runs one statement or block. A query prints a header of column names and one line per row, tab-separated;
// anything else prints "N rows". Errors go to `err`; answers the exit code (0, or 1 on an error).
int RunSql(Session& session, std::string_view text, std::ostream& out, std::ostream& err);

// "kelda-host sql --db DIR TEXT": reads the options after the command and runs the statement on the ERP database.
int SqlMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
