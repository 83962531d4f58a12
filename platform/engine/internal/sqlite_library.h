#pragma once
// The SQLite the engine calls, as the loader bound it in the host's process. SQLite's locks on a database file are
// POSIX record locks, which belong to the process, and any close of a descriptor of the file drops them all. One
// copy of SQLite works around that for all its connections, through one list of the files they have open; a second
// copy in the same process has a list of its own, and its close drops the first one's locks. So the engine links the
// system's shared SQLite, which a host using it shares, and an SQLite the host's program exports takes its place; a
// session is refused when the engine's calls reach more than one copy, or not the one the host's program calls, or
// one older or built without what the engine relies on.

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kelda::engine {

// A function of SQLite's the engine calls, and the address its call reaches.
struct SqliteFunction {
  const char* Name;
  void* Address;
};

// Every SQLite function the engine calls.
std::span<const SqliteFunction> SqliteFunctionsCalled();

// What the engine's calls reach of SQLite in this process.
struct SqliteFound {
  std::string File;                                        // the file holding the copy the engine calls
  std::string Version;                                     // its sqlite3_libversion()
  int VersionNumber = 0;                                   // its sqlite3_libversion_number()
  std::vector<std::pair<std::string, std::string>> Strays; // a function reaching another file, and that file
  std::string ProgramCopy;                                 // the file of another copy the host's program calls
  bool Threadsafe = true;                                  // built with mutexes (SQLITE_THREADSAFE not 0)
  std::vector<std::string> OptionsAgainst;                 // compile options the engine cannot work with
};

SqliteFound FindSqlite();

// Why the engine must not work on that SQLite, in the users' language; empty when it may. `needed` is the least
// version the engine was built for, as sqlite3_libversion_number() counts.
std::string SqliteRefusal(const SqliteFound& found, int needed);

// Raises EOracleError with the refusal when the process's SQLite is not one the engine may use (found once).
void RequireUsableSqlite();

} // namespace kelda::engine
