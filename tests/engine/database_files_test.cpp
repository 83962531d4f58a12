// A database folder is opened whole or not at all: a session that may not create refuses a folder missing any of
// the database's files, naming them, and makes nothing; a file that is not a database is named.
#include "engine_test_util.h"

#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace kelda;
using test::TempFolder;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

SessionOptions Existing(const fs::path& folder) {
  SessionOptions options;
  options.Folder = folder.string();
  options.CreateMissing = false;
  return options;
}

std::string Refusal(const fs::path& folder) {
  try {
    Session session(Existing(folder));
  } catch (const EDatabaseError& e) {
    return e.Message;
  }
  return {};
}

TEST(DatabaseFiles, AFolderMissingAnyFileIsRefusedNamingItAndNothingIsMade) {
  TempFolder folder;
  { Session made(folder.str()); }
  ASSERT_TRUE(MissingDatabaseFiles(folder.str()).empty());
  const fs::path aside = folder.path().string() + "-aside";
  fs::create_directories(aside);
  for (const std::string& name : DatabaseFileNames()) {
    SCOPED_TRACE(name);
    fs::rename(folder.path() / name, aside / name);
    EXPECT_EQ(MissingDatabaseFiles(folder.str()), std::vector<std::string>{name});
    const std::string message = Refusal(folder.path());
    EXPECT_THAT(message, HasSubstr("ORA-12154"));
    EXPECT_THAT(message, HasSubstr("está incompleto, falta " + name + ";"));
    EXPECT_THAT(message, HasSubstr("restaure"));
    EXPECT_FALSE(fs::exists(folder.path() / name)) << "the missing file was made";
    fs::rename(aside / name, folder.path() / name);
  }
  fs::remove_all(aside);
  Session whole(Existing(folder.path()));
}

TEST(DatabaseFiles, AFolderWithNoDatabaseIsRefusedAndNotCreated) {
  TempFolder folder;
  // A folder that is not there may be a database moved away: never one to make in its place.
  const std::string missing = Refusal(folder.path());
  EXPECT_THAT(missing, HasSubstr("ORA-12154"));
  EXPECT_THAT(missing, HasSubstr("a pasta " + folder.str() + " não existe (foi movida, renomeada ou apagada?)"));
  EXPECT_THAT(missing, HasSubstr("ponha-a de volta no lugar"));
  EXPECT_THAT(missing, Not(HasSubstr("could not resolve")));
  EXPECT_FALSE(fs::exists(folder.path()));

  fs::create_directories(folder.path());
  EXPECT_THAT(Refusal(folder.path()), HasSubstr("não há banco de dados em"));
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(DatabaseFiles, AFileThatIsNotADatabaseIsNamed) {
  const std::vector<std::string> names = DatabaseFileNames();
  for (const std::string& name : {names.front(), names.back()}) {
    SCOPED_TRACE(name);
    TempFolder folder;
    { Session made(folder.str()); }
    std::ofstream(folder.path() / name, std::ios::trunc) << std::string(4096, 'x');
    try {
      Session session(folder.str());
      ADD_FAILURE() << "opened a damaged database";
    } catch (const EDatabaseError& e) {
      EXPECT_THAT(e.Message, HasSubstr("ORA-00600"));
      EXPECT_THAT(e.Message, HasSubstr("o arquivo " + (folder.path() / name).string() + " não é um banco de dados"));
      EXPECT_THAT(e.Message, HasSubstr("restaure-o"));
    }
  }
}

} // namespace
