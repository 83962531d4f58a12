// Which SQLite the engine refuses to work on, and what the refusal names: the copies found, the version against
// the one it needs, the build options against it.

#include "platform/engine/internal/sqlite_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelda::engine {
namespace {

using ::testing::HasSubstr;

constexpr int Needed = 3040001;
const std::string System = "/usr/lib/x86_64-linux-gnu/libsqlite3.so.0";
const std::string Program = "/opt/erp/bin/erp";

// Fit builds the library the refusal accepts: the system copy at exactly Needed, labelled
// "3.40.1", with no strays and no program copy, every other field as the type defaults it. Each
// case below copies it and changes one thing, so its refusal should name just that fault.
SqliteFound Fit() {
  SqliteFound found;
  found.File = System;
  found.Version = "3.40.1";
  found.VersionNumber = Needed;
  return found;
}

TEST(SqliteRefusal, NamesWhatMakesTheProcessSqliteUnfitAndNothingElse) {
  // Named holds the pieces the refusal must contain. An empty list means the refusal must be the
  // empty string, so accepted cases are checked exactly and refused ones only by substring.
  struct Case {
    const char* What;
    SqliteFound Found;
    std::vector<std::string> Named; // empty: accepted
  };
  SqliteFound newer = Fit();
  newer.Version = "3.45.0";
  newer.VersionNumber = 3045000;
  // A cleared path is still accepted, so the refusal does not depend on knowing which file the
  // library came from.
  SqliteFound unknownFile = Fit();
  unknownFile.File.clear();
  // File is set to Program while the five strays resolve to System. The refusal lists the first
  // three names, then counts the rest: five names give "e mais 2".
  SqliteFound strays = Fit();
  strays.File = Program;
  for (const char* name : {"sqlite3_backup_init", "sqlite3_backup_step", "sqlite3_backup_finish", "sqlite3_blob_open",
                           "sqlite3_serialize"})
    strays.Strays.emplace_back(name, System);
  // A single stray is named in full, with no count, and "o resto" points back at the library's own
  // file.
  SqliteFound oneStray = Fit();
  oneStray.Strays.emplace_back("sqlite3_wal_hook", Program);
  SqliteFound programCopy = Fit();
  programCopy.ProgramCopy = Program;
  SqliteFound older = Fit();
  older.Version = "3.31.1";
  older.VersionNumber = 3031001;
  SqliteFound olderElsewhere = older;
  olderElsewhere.ProgramCopy = Program;
  SqliteFound unsafe = Fit();
  unsafe.Threadsafe = false;
  SqliteFound options = Fit();
  // The options are expected joined with ", " in the order they were given.
  options.OptionsAgainst = {"SQLITE_OMIT_WAL", "SQLITE_DEFAULT_LOCKING_MODE=1"};
  const std::vector<Case> cases = {
      {"the version built for", Fit(), {}},
      {"a newer one", newer, {}},
      {"a file not known", unknownFile, {}},
      {"calls reaching two copies",
       strays,
       {"duas cópias do SQLite",
        "sqlite3_backup_init, sqlite3_backup_step, sqlite3_backup_finish e mais 2 em " + System,
        "o resto em " + Program, "exportar inteira"}},
      {"one call reaching another copy", oneStray, {"sqlite3_wal_hook em " + Program + ", o resto em " + System}},
      {"the program calling another copy",
       programCopy,
       {"usa o SQLite de " + System, "a de " + Program, "RTLD_DEEPBIND"}},
      {"an older one", older, {"(" + System + ") é a versão 3.31.1", "precisa da 3.40.1 ou mais nova"}},
      // two copies are the worse fault, whatever the version
      {"an older one beside the program's", olderElsewhere, {"a de " + Program}},
      {"built without mutexes", unsafe, {"(" + System + ")", "SQLITE_THREADSAFE=0"}},
      {"built with options against", options, {"SQLITE_OMIT_WAL, SQLITE_DEFAULT_LOCKING_MODE=1"}},
  };
  for (const Case& c : cases) {
    // Needed is passed rather than read from Found, so the same number judges every case.
    const std::string refusal = SqliteRefusal(c.Found, Needed);
    if (c.Named.empty()) {
      EXPECT_EQ(refusal, "") << c.What;
    }
    for (const std::string& part : c.Named)
      EXPECT_THAT(refusal, HasSubstr(part)) << c.What;
  }
}

} // namespace
} // namespace kelda::engine
