// Print jobs held back from a spool printer until released: out of the printer's reach while held, numbered into
// place in order when released, gone when withdrawn, and left by a writer that stops (a killed process, a
// release refused) for a recovery that its caller's data decides.

#include "platform/sys/exceptions.h"
#include "platform/sys/printers.h"
#include "platform/sys/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelda;
namespace fs = std::filesystem;

namespace {

class HeldJobs : public ::testing::Test {
protected:
  void SetUp() override {
    spool_ = fs::temp_directory_path() / ("kelda_held_" + std::to_string(::getpid()));
    fs::remove_all(spool_);
    fs::create_directories(spool_ / "Zebra");
    ::setenv("KELDA_PRINT_SPOOL", spool_.c_str(), 1);
    Printer().Refresh();
  }
  void TearDown() override {
    SimulatePrintJobFailure(TPrintJobStage::None);
    ::unsetenv("KELDA_PRINT_SPOOL");
    fs::remove_all(spool_);
    Printer().Refresh();
  }
  // The printer's folder: the numbered jobs with their content, then how many hidden files there are.
  std::vector<std::string> Printed() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(spool_ / "Zebra"))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> jobs;
    for (const std::string& n : names)
      if (!n.starts_with("."))
        jobs.push_back(n + "=" + ReadFileBytes((spool_ / "Zebra" / n).string()));
    return jobs;
  }
  int Hidden() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(spool_ / "Zebra"))
      n += e.path().filename().string().starts_with(".");
    return n;
  }
  static void Add(THeldPrintJobs& set, const std::string& key) {
    set.Open(key);
    set.Write("L" + key);
    set.Close();
  }
  // Every key released, or none (the set left alone), for a recovery.
  static std::vector<std::string> Recover(std::optional<bool> all, std::string* note = nullptr) {
    return RecoverHeldPrintJobs("Zebra", [&](const std::string& n, const std::vector<std::string>& keys) {
      if (note)
        *note = n;
      return all ? std::optional(std::vector<bool>(keys.size(), *all)) : std::nullopt;
    });
  }

  fs::path spool_;
};

TEST_F(HeldJobs, NothingReachesThePrinterBeforeTheReleaseThenEverythingInOrder) {
  WriteFileBytes((spool_ / "Zebra" / "000041.prn").string(), "earlier");
  THeldPrintJobs set("Zebra", "Etiquetas");
  for (const char* key : {"1000", "1001", "1002"})
    Add(set, key);
  set.Hold("pallets /db");
  EXPECT_EQ(Printed(), std::vector<std::string>{"000041.prn=earlier"});
  EXPECT_EQ(Recover(true), std::vector<std::string>{}) << "a live writer's set is its own";
  set.Release();
  EXPECT_EQ(set.Released(), 3U);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"000041.prn=earlier", "000042.prn=L1000", "000043.prn=L1001",
                                                 "000044.prn=L1002"}));
  EXPECT_EQ(Hidden(), 0);
}

TEST_F(HeldJobs, WithdrawnOrNeverHeldLeavesNothing) {
  {
    THeldPrintJobs set("Zebra", "Etiquetas");
    Add(set, "1");
    set.Hold("n");
    set.Withdraw();
  }
  {
    THeldPrintJobs set("Zebra", "Etiquetas");
    Add(set, "2");
    set.Open("3"); // being written when its writer gave up
    set.Write("L");
  }
  EXPECT_TRUE(Printed().empty());
  EXPECT_EQ(Hidden(), 0);
  EXPECT_THROW(THeldPrintJobs("Nenhuma", "x"), EPrinterError);
}

// A writer killed while it wrote its set's record leaves the record's temporary beside the set: the recovery takes
// both away, and nothing reaches the printer.
TEST_F(HeldJobs, ARecoveryTakesAwayTheRecordAKilledWriterWasWriting) {
  const fs::path folder = spool_ / "Zebra";
  WriteFileBytes((folder / ".kelda-held-W39tX6").string(), "Etiquetas");
  WriteFileBytes((folder / ".kelda-held-W39tX6.000001").string(), "L1");
  WriteFileBytes((folder / "..kelda-held-W39tX6.record.kelda-0gDQw8").string(), "pallets /d");
  EXPECT_TRUE(Recover(true).empty());
  EXPECT_TRUE(Printed().empty());
  EXPECT_EQ(Hidden(), 0);
}

// A held set its writer did not release stays for a recovery, which releases what its caller says and withdraws
// the rest; a caller that cannot decide leaves it as it is.
TEST_F(HeldJobs, ARecoveryReleasesWhatTheCallerSaysAndWithdrawsTheRest) {
  {
    THeldPrintJobs set("Zebra", "Etiquetas");
    for (const char* key : {"7", "8", "9"})
      Add(set, key);
    set.Hold("pallets /db");
  }
  EXPECT_TRUE(Printed().empty());
  std::string note;
  EXPECT_TRUE(Recover(std::nullopt, &note).empty());
  EXPECT_EQ(note, "pallets /db");
  EXPECT_GT(Hidden(), 0) << "a set not decided stays";
  const std::vector<std::string> released =
      RecoverHeldPrintJobs("Zebra", [](const std::string&, const std::vector<std::string>& keys) {
        EXPECT_EQ(keys, (std::vector<std::string>{"7", "8", "9"}));
        return std::optional(std::vector<bool>{true, false, true});
      });
  EXPECT_EQ(released, (std::vector<std::string>{"7", "9"}));
  EXPECT_EQ(Printed(), (std::vector<std::string>{"000001.prn=L7", "000002.prn=L9"}));
  EXPECT_EQ(Hidden(), 0);
}

// A release the printer refuses part-way: the jobs before it are out, the rest wait for a release again.
TEST_F(HeldJobs, AReleaseRefusedPartWayKeepsTheRest) {
  SimulatePrintJobFailure(TPrintJobStage::Release, 1);
  THeldPrintJobs set("Zebra", "Etiquetas");
  for (const char* key : {"1", "2", "3"})
    Add(set, key);
  set.Hold("n");
  EXPECT_THROW(set.Release(), EPrinterError);
  EXPECT_EQ(set.Pending(), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(Printed(), std::vector<std::string>{"000001.prn=L1"});
  set.Release();
  EXPECT_EQ(Printed(), (std::vector<std::string>{"000001.prn=L1", "000002.prn=L2", "000003.prn=L3"}));
  EXPECT_EQ(Hidden(), 0);
}

// A release stopped between linking a job into place and removing its held name (where the file system has no
// exclusive rename): the job is not printed twice.
TEST_F(HeldJobs, AJobAlreadyLinkedIntoPlaceIsNotReleasedAgain) {
  {
    THeldPrintJobs set("Zebra", "Etiquetas");
    Add(set, "1");
    Add(set, "2");
    set.Hold("n");
  }
  std::string first;
  for (const auto& e : fs::directory_iterator(spool_ / "Zebra"))
    if (e.path().string().ends_with(".000001"))
      first = e.path().string();
  ASSERT_FALSE(first.empty());
  fs::create_hard_link(first, spool_ / "Zebra" / "000001.prn");
  EXPECT_EQ(Recover(true), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Printed(), (std::vector<std::string>{"000001.prn=L1", "000002.prn=L2"}));
  EXPECT_EQ(Hidden(), 0);
}

// Writers killed at each point of their work: before holding, the set is withdrawn unasked; once held, the
// recovery decides.
TEST_F(HeldJobs, AKilledWritersSetIsRecoveredByItsState) {
  struct Caso {
    int jobs;
    bool hold;
    std::vector<std::string> printed;
  };
  const Caso casos[] = {{0, false, {}}, {2, false, {}}, {2, true, {"000001.prn=L0", "000002.prn=L1"}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.jobs * 10 + c.hold);
    fs::remove_all(spool_ / "Zebra");
    fs::create_directories(spool_ / "Zebra");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      THeldPrintJobs set("Zebra", "Etiquetas");
      for (int i = 0; i < c.jobs; ++i)
        Add(set, std::to_string(i));
      set.Open("half"); // a job being written
      set.Write("L");
      if (c.hold) {
        set.Close();
        set.Hold("n");
      }
      ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    bool asked = false;
    const auto released = RecoverHeldPrintJobs("Zebra", [&](const std::string&, const std::vector<std::string>& k) {
      asked = true;
      std::vector<bool> which(k.size(), true);
      which.back() = false; // the last job's key is not the caller's
      return std::optional(which);
    });
    EXPECT_EQ(asked, c.hold);
    EXPECT_EQ(Printed(), c.printed);
    EXPECT_EQ(Hidden(), 0);
  }
}

} // namespace
