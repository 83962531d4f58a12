// The shipped libraries and SQLite: the platform library calls the system's shared SQLite and carries no copy of its
// own, the plug-in and the ERP stand-in call none, and every function the platform calls is one the engine checks
// is reached in the one SQLite of the process before it opens a session.

#include "platform/engine/internal/sqlite_library.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace kelda {
namespace {

// The names beginning "sqlite3_" in a library's dynamic symbols, those it imports or those it defines.
std::set<std::string> SqliteNames(const std::string& library, bool imported) {
  const std::string command =
      std::string("nm -D ") + (imported ? "--undefined-only" : "--defined-only") + " '" + library + "'";
  std::set<std::string> names;
  FILE* nm = popen(command.c_str(), "r");
  EXPECT_NE(nm, nullptr) << command;
  if (nm == nullptr)
    return names;
  char line[512];
  while (std::fgets(line, sizeof line, nm) != nullptr) {
    std::string text(line);
    const std::size_t at = text.find(" sqlite3_");
    if (at != std::string::npos)
      names.insert(text.substr(at + 1, text.find_first_of(" \n@", at + 1) - at - 1));
  }
  EXPECT_EQ(pclose(nm), 0) << command;
  return names;
}

TEST(PlatformSqlite, TheEngineChecksEveryFunctionThePlatformCalls) {
  std::set<std::string> checked;
  for (const engine::SqliteFunction& function : engine::SqliteFunctionsCalled())
    checked.insert(function.Name);
  const std::set<std::string> imported = SqliteNames(KELDA_PLATFORM_LIBRARY, true);
  EXPECT_FALSE(imported.empty());
  // A function called and not checked could reach another copy unseen; one checked and not called is dead weight.
  for (const std::string& name : imported)
    EXPECT_TRUE(checked.count(name)) << name << " is called but not in the engine's table";
  for (const std::string& name : checked)
    EXPECT_TRUE(imported.count(name)) << name << " is in the engine's table but not called";
}

TEST(PlatformSqlite, OnlyThePlatformCallsSqliteAndNoLibraryCarriesACopy) {
  EXPECT_TRUE(SqliteNames(KELDA_PLATFORM_LIBRARY, false).empty());
  for (const char* library : {KELDA_LIBRARY, KELDA_ERP_LIBRARY}) {
    EXPECT_TRUE(SqliteNames(library, false).empty()) << library;
    EXPECT_TRUE(SqliteNames(library, true).empty()) << library;
  }
}

TEST(PlatformSqlite, InAProcessOfTheSystemsSqliteTheEngineFindsItAlone) {
  const engine::SqliteFound found = engine::FindSqlite();
  EXPECT_EQ(std::filesystem::path(found.File).filename(), "libsqlite3.so.0");
  EXPECT_TRUE(found.Strays.empty());
  EXPECT_EQ(found.ProgramCopy, "");
  EXPECT_EQ(found.VersionNumber, sqlite3_libversion_number());
  EXPECT_EQ(engine::SqliteRefusal(found, SQLITE_VERSION_NUMBER), "");
}

} // namespace
} // namespace kelda
