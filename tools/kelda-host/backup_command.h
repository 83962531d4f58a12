#pragma once
// "kelda-host backup": an online copy of a database folder, taken while other sessions read and write it.

#include <ostream>
#include <string>

namespace kelda::host_tool {

// Copies every SQLite database file of `folder` (each "*.db"; never the -wal, -shm or -journal files beside
// them) through SQLite's backup API, each copy one consistent snapshot holding every transaction committed
// before it began, into a new folder `target`. The copies are written into a temporary folder beside
// `target`, synced, and renamed to `target` only when all are complete: a failure leaves nothing, and a
// `target` that exists is refused. Prints one line per file copied and answers the exit code.
int RunBackup(const std::string& folder, const std::string& target, std::ostream& out, std::ostream& err);

// "kelda-host backup --db FOLDER --out FOLDER2": reads the options after the command and runs it.
int BackupMain(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace kelda::host_tool
