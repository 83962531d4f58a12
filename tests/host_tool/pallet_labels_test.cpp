// Pallet generations through kelda-host killed at random moments of their printing, then the pallet form opened
// again: every label in the printer's folder belongs to a stored pallet, and every stored pallet has its label,
// once. The kills land while the labels are written and held, and while they are released after the commit.
//
// KELDA_PALLET_KILLS rounds (4 here) of KELDA_PALLET_LABELS pallets each (200).

#include "host_program.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>

#include <map>
#include <random>
#include <set>

namespace kelda {
namespace {

namespace fs = std::filesystem;
using testing_host_tool::Outcome;
using testing_host_tool::ReadFile;

int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

class PalletLabels : public testing_host_tool::HostProgram {
protected:
  PalletLabels() : HostProgram("pallets") {}
  void SetUp() override {
    InitDemo();
    fs::create_directories(Spool());
    ::setenv("KELDA_PRINT_SPOOL", (dir_ / "spool").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("KELDA_PRINT_SPOOL"); }

  fs::path Spool() const { return dir_ / "spool" / "Zebra"; }
  std::string Order() const {
    Session s(Db());
    return s.QueryValue("SELECT MAX(ID_RECEPCAO_PRODUTO) FROM KELDA_VEN.RECEPCAO_PRODUTO").AsString();
  }
  // The pallet form opened on the order, generating the pallets when asked; its output to a log of its own.
  pid_t Start(const std::string& order, int pallets, const std::string& log) const {
    const std::string path = (dir_ / log).string(), db = Db(), quantidade = "1001=" + std::to_string(pallets);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
      const char* argv[] = {KELDA_HOST_PROGRAM, "receiving",        "--db",    db.c_str(),     "--order",
                            order.c_str(),      "--action",         "pallets", "--impressora", "Zebra",
                            "--pallets",        quantidade.c_str(), nullptr};
      ::execv(KELDA_HOST_PROGRAM, const_cast<char* const*>(argv));
      ::_exit(127);
    }
    return pid;
  }
  static int Wait(pid_t pid, int options = 0) {
    int status = 0;
    if (::waitpid(pid, &status, options) != pid)
      return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // The labels in the printer's folder and the held jobs waiting beside them.
  struct Folder {
    int Labels = 0, Held = 0, Hidden = 0;
  };
  Folder Look() const {
    Folder f;
    std::error_code ec;
    for (fs::directory_iterator it(Spool(), ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.ends_with(".prn"))
        ++f.Labels;
      else if (name.starts_with(".")) {
        ++f.Hidden;
        f.Held += name.starts_with(".kelda-held-") && name.size() == 25 && !name.ends_with(".record");
      }
    }
    return f;
  }
  // Every label against the pallets stored: each label's pallet stored, each stored pallet's label there once.
  void ExpectLabelsAreThePallets(const std::string& context) const {
    std::map<std::string, int> labels;
    for (const fs::path& folder : {Spool(), fs::path(Out()) / "spool" / "Etiquetas Recepcao"})
      for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        ASSERT_FALSE(name.starts_with(".")) << context << ": left in the printer's folder: " << name;
        const std::string text = ReadFile(e.path());
        const std::size_t p = text.find("^FDPALLET ");
        ASSERT_NE(p, std::string::npos) << context << ": " << name;
        ++labels[text.substr(p + 10, text.find('^', p + 10) - p - 10)];
      }
    Session s(Db());
    std::set<std::string> stored;
    for (const auto& row : s.Query("SELECT ID_PALLET FROM KELDA_PCP.PALLET").Rows)
      stored.insert(row[0].AsString());
    for (const auto& [id, n] : labels) {
      EXPECT_TRUE(stored.contains(id)) << context << ": a label for pallet " << id << ", which is not stored";
      EXPECT_EQ(n, 1) << context << ": pallet " << id << " has " << n << " labels";
    }
    for (const std::string& id : stored)
      EXPECT_TRUE(labels.contains(id)) << context << ": pallet " << id << " is stored without its label";
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(s.Handle(), "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") << context;
    sqlite3_finalize(check);
  }
};

TEST_F(PalletLabels, AGenerationKilledWhilePrintingLeavesLabelsOnlyForStoredPallets) {
  // An order of the demo plant with its product programmed and its own first pallets.
  const Outcome scenario = Host({"receiving", "--db", Db(), "--scenario", "serra-alta", "--out", Out()});
  ASSERT_EQ(scenario.Code, 0) << scenario.Out << scenario.Err;
  const std::string order = Order();
  const int rounds = Setting("KELDA_PALLET_KILLS", 4), pallets = Setting("KELDA_PALLET_LABELS", 200);
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  int killedHolding = 0, killedReleasing = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string context = "round " + std::to_string(round) + ", seed " + std::to_string(seed);
    // Half the kills wait for a number of labels written and held, half for a number released after the commit.
    const bool releasing = round % 2 == 1;
    const int target = std::uniform_int_distribution<int>(1, pallets)(random);
    const int before = Look().Labels;
    const pid_t generation = Start(order, pallets, "generation");
    int code = -1;
    while ((code = Wait(generation, WNOHANG)) < 0) {
      const Folder f = Look();
      if (releasing ? f.Labels - before >= target : f.Held >= target) {
        ::kill(generation, SIGKILL);
        code = Wait(generation);
        break;
      }
    }
    if (code == 128 + SIGKILL)
      ++(releasing ? killedReleasing : killedHolding);
    else
      EXPECT_EQ(code, 0) << context << "\n" << ReadFile(dir_ / "generation");
    // The clerk opens the pallet form again.
    const Outcome again = Host({"receiving", "--db", Db(), "--order", order, "--action", "pallets"});
    ASSERT_EQ(again.Code, 0) << context << "\n" << again.Out << again.Err;
    ExpectLabelsAreThePallets(context);
  }
  // And the plant goes on: a generation to its end after the kills.
  EXPECT_EQ(Wait(Start(order, 3, "last")), 0) << ReadFile(dir_ / "last");
  ExpectLabelsAreThePallets("after the kills");
  RecordProperty("killed_holding", killedHolding);
  RecordProperty("killed_releasing", killedReleasing);
  std::cout << "kills while holding: " << killedHolding << ", while releasing: " << killedReleasing << " (seed " << seed
            << ")\n";
}

} // namespace
} // namespace kelda
