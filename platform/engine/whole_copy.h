#pragma once
// A database file copied whole while other sessions read and write it (kelda-host backup).

#include <string>

namespace kelda {

// Copies the SQLite database file `source` into the new file `copy` through SQLite's backup API, every page
// in one step: the copy is the source as its last commit left it when the copy began (what sits in its
// write-ahead log too), and the copy holds back no session's read or commit. The copy is synced before this
// returns. Raises EInOutError naming the file on any failure; a part of `copy` may be left for the caller to
// remove.
void CopyDatabaseFile(const std::string& source, const std::string& copy);

} // namespace kelda
