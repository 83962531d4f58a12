#pragma once
// A database folder copied whole while other sessions read and write it (kelda-host backup), and a copy put back
// (kelda-host restore): each through SQLite's backup API, so that SQLite's own commit keeps every file whole.

#include <string>

#include <sys/types.h>

namespace kelda {

// Copies the SQLite database file `source` into the new file `copy`, made with `mode` (the umask applies), through
// SQLite's backup API, every page in one step: the copy is the source as its last commit left it when the copy
// began (what sits in its write-ahead log too), and the copy holds back no session's read or commit. The copy is
// synced before this returns. Raises EInOutError naming the file and the cause on any failure; a part of `copy`
// may be left for the caller to remove.
void CopyDatabaseFile(const std::string& source, const std::string& copy, mode_t mode);

// Refuses, naming it, a file that is not a database of this system: an empty one (a copy cut short), another
// program's, one that is no database at all. Reads it only, writing nothing into it.
void RequireErpDatabaseFile(const std::string& file);

// Whether a database file and a store file carry one identity: made together, as one pair.
bool BelongTogether(const std::string& databaseFile, const std::string& storeFile);

// Folds a closed database file's log into it, so that the file is whole alone; the log stays, empty, beside it.
void FoldLog(const std::string& databaseFile);

// Checks a folder's database (a copy to restore, a backup just written) without changing it: the database file
// holds the engine's catalog, the sequences' store is beside it, each passes SQLite's integrity check, and the
// store is its database's own, not behind it. Raises EInOutError naming the file and what is wrong.
void CheckDatabaseCopy(const std::string& folder);

// Puts the copy in `copy` (checked first) back into the database folder `folder`, made when missing. Refused, with
// nothing changed, while any session has the folder open: the folder's files are held with SQLite's exclusive lock
// for the whole restore, the way SQLite itself sees an open session. Each file is replaced in one SQLite
// transaction (what its log held of the earlier database goes with it), the database file first: a restore cut
// short leaves the earlier pair, or the copy's database beside the earlier store, which draws on only when it is the
// copy's own store and ahead of it (else it is refused by name until the restore is run again).
// A file that is no database at all is replaced by a rename, its log removed first. The folder's log and its index
// are made again, empty, as a session leaves them. Raises EInOutError naming the file and the cause.
void RestoreDatabaseCopy(const std::string& copy, const std::string& folder);

} // namespace kelda
