#pragma once
// "kelda-host restore": a backup put back into a database folder, whole or not at all.

#include <ostream>
#include <string>

namespace kelda::host_tool {

// Restores the backup `copy` (a folder kelda-host backup wrote) into the database folder `folder`: refused, with
// nothing changed, when the two are one folder, while any session has the folder open, or when the copy is not a
// whole, sound backup of a database (platform/engine/whole_copy.h says how). Prints what it restored and answers the
// exit code.
int RunRestore(const std::string& copy, const std::string& folder, std::ostream& out, std::ostream& err);

// "kelda-host restore --from COPY --db FOLDER": reads the options after the command and runs it.
int RestoreMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
