#include "platform/sys/whole_file.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/textfile.h"
#include "tests/fixtures/disk_full.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelda {
namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kelda_whole_file_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    target_ = (dir_ / "remessa.rem").string();
    WriteFileBytes(target_, "good file\r\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // What the folder holds: the target alone, with no temporary left beside it.
  std::vector<std::string> Folder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path dir_;
  std::string target_;
};

TEST_F(WholeFile, ReplacesTheTargetAndKeepsItsMode) {
  ::chmod(target_.c_str(), 0640);
  WriteFileBytes(target_, "new");
  EXPECT_EQ(ReadFileBytes(target_), "new");
  struct stat st {};
  ASSERT_EQ(::stat(target_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  const std::string fresh = (dir_ / "novo.txt").string();
  TWholeFile pieces(fresh);
  pieces.Write("a");
  pieces.Write("b");
  EXPECT_FALSE(fs::exists(fresh)) << "the target appears only when complete";
  pieces.Commit();
  EXPECT_EQ(ReadFileBytes(fresh), "ab");
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(WholeFile, ADiskThatFillsPartWayLeavesTheTargetAsItWas) {
  const std::string big(200000, 'x');
  const std::string result = fixtures::WriteWithRoomFor(4096, [&] { WriteFileBytes(target_, big); });
  EXPECT_THAT(result, ::testing::HasSubstr("Cannot write file \"" + target_ + "\""));
  EXPECT_EQ(ReadFileBytes(target_), "good file\r\n");
  EXPECT_EQ(Folder(), std::vector<std::string>{"remessa.rem"});
  // With room enough the same write goes through.
  EXPECT_EQ(fixtures::WriteWithRoomFor(1 << 20, [&] { WriteFileBytes(target_, big); }), "written");
  EXPECT_EQ(ReadFileBytes(target_), big);
}

TEST_F(WholeFile, AFailureOfTheWriterOrOfTheRenameRemovesTheTemporary) {
  EXPECT_THROW(WriteWholeFileWith(target_,
                                  [](const std::string& temporary) {
                                    WriteFileBytes(temporary, "half");
                                    throw EInOutError("render failed");
                                  }),
               EInOutError);
  EXPECT_EQ(ReadFileBytes(target_), "good file\r\n");
  EXPECT_EQ(Folder(), std::vector<std::string>{"remessa.rem"});

  // A folder where the file should go: nothing can replace it, and nothing is left beside it.
  fs::create_directories(dir_ / "pasta" / "dentro");
  EXPECT_THROW(WriteFileBytes((dir_ / "pasta").string(), "x"), EInOutError);
  EXPECT_TRUE(fs::is_directory(dir_ / "pasta"));
  EXPECT_EQ(Folder().size(), 2u);
  EXPECT_THROW(WriteFileBytes((dir_ / "no" / "such.txt").string(), "x"), EInOutError);
}

TEST_F(WholeFile, ANewFileNeverReplacesOneOfItsName) {
  TWholeFile job((dir_ / "000001.prn").string());
  job.Write("label");
  EXPECT_FALSE(job.CommitNew(target_)) << "taken: the existing file stays";
  EXPECT_EQ(ReadFileBytes(target_), "good file\r\n");
  const std::string free = (dir_ / "000002.prn").string();
  EXPECT_TRUE(job.CommitNew(free));
  EXPECT_EQ(ReadFileBytes(free), "label");
  EXPECT_EQ(Folder().size(), 2u) << "no temporary left beside them";
  EXPECT_THROW(TWholeFile((dir_ / "x").string()).CommitNew((dir_ / "no" / "such").string()), EInOutError);
  EXPECT_EQ(Folder().size(), 2u);
}

} // namespace

} // namespace kelda
