#pragma once
// "kelda-host convert": a database folder of the earlier layout (a file per schema) made the one database file.

#include <ostream>

namespace kelda::host_tool {

// "kelda-host convert --db DIR": refused, naming the cause, when the folder is missing, is not a whole folder of the
// earlier layout, or holds files of the old naming the conversion did not copy. Answers the exit code.
int ConvertMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
