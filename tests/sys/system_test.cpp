#include "platform/sys/exceptions.h"
#include "platform/sys/printers.h"
#include "platform/sys/system.h"
#include "platform/sys/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace kelda;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for a scope.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name))
      old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(System, EnvironmentComputerNameAndTempFolder) {
  {
    ScopedEnv env("KELDA_TEST_VAR", "Terminal 7");
    EXPECT_EQ(GetEnvironmentVariable("KELDA_TEST_VAR"), "Terminal 7");
  }
  EXPECT_EQ(GetEnvironmentVariable("KELDA_TEST_VAR"), "");
  const std::string name = GetComputerName();
  EXPECT_FALSE(name.empty());
  EXPECT_LE(name.size(), 15u);
  EXPECT_EQ(name.find('.'), std::string::npos);
  EXPECT_EQ(fs::path(ExecutableFileName()).filename(), "test_sys");
  {
    ScopedEnv env("TMPDIR", "/var/tmp");
    EXPECT_EQ(GetTempPath(), "/var/tmp/");
  }
  {
    ScopedEnv env("TMPDIR", "");
    EXPECT_EQ(GetTempPath(), "/tmp/");
  }
}

// The user's own temporary folder: made at 0700, closed again when it was opened to others, and refused when it
// is no folder of this user's (a link, a file), for whoever made it would read or replace what goes into it.
TEST(System, ThePrivateTempFolderIsTheUsersAlone) {
  const fs::path tmp = fs::temp_directory_path() / ("kelda_private_" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  ScopedEnv env("TMPDIR", tmp.string());
  const fs::path own = tmp / ("kelda-" + std::to_string(::geteuid()));
  const auto mode = [&] {
    struct stat st {};
    return ::lstat(own.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
  };
  EXPECT_EQ(GetPrivateTempPath(), own.string() + "/");
  EXPECT_EQ(mode(), 0700u);
  ::chmod(own.c_str(), 0755);
  EXPECT_EQ(GetPrivateTempPath(), own.string() + "/");
  EXPECT_EQ(mode(), 0700u);
  fs::remove(own);
  fs::create_directories(tmp / "elsewhere");
  for (const bool link : {true, false}) {
    if (link)
      fs::create_symlink(tmp / "elsewhere", own);
    else
      WriteFileBytes(own.string(), "x");
    try {
      GetPrivateTempPath();
      ADD_FAILURE() << (link ? "a link" : "a file") << " taken for the folder";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message, "A pasta temporária " + own.string() +
                               " não é uma pasta só deste usuário: remova-a, ou defina TMPDIR com uma pasta que seja");
    }
    fs::remove(own);
  }
  fs::remove_all(tmp);
}

class SpoolPrinters : public ::testing::Test {
protected:
  void SetUp() override {
    spool_ = fs::temp_directory_path() / ("kelda_spool_" + std::to_string(::getpid()));
    fs::create_directories(spool_ / "Zebra Expedicao");
    fs::create_directories(spool_ / "Argox");
    env_ = std::make_unique<ScopedEnv>("KELDA_PRINT_SPOOL", spool_.string());
    Printer().Refresh();
  }
  void TearDown() override {
    env_.reset();
    fs::remove_all(spool_);
    Printer().Refresh();
  }
  std::vector<std::string> Jobs(const std::string& printer) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(spool_ / printer))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path spool_;
  std::unique_ptr<ScopedEnv> env_;
};

TEST_F(SpoolPrinters, FoldersOfTheSpoolAreThePrinters) {
  const TStringList names = PrinterNames();
  ASSERT_GE(names.Count(), 2);
  EXPECT_GE(names.IndexOf("Argox"), 0);
  EXPECT_GT(names.IndexOf("Zebra Expedicao"), names.IndexOf("Argox"));
  const int zebra = Printer().Printers().IndexOf("Zebra Expedicao");
  Printer().SetPrinterIndex(zebra);
  EXPECT_EQ(Printer().PrinterName(), "Zebra Expedicao");
  Printer().Refresh(); // the choice survives a new reading of the list
  EXPECT_EQ(Printer().PrinterName(), "Zebra Expedicao");
  EXPECT_THROW(Printer().SetPrinterIndex(names.Count()), EPrinterError);
}

TEST_F(SpoolPrinters, AJobBecomesOneNumberedFileWhenClosed) {
  {
    TRawPrintJob job;
    job.Open("Zebra Expedicao", "Etiqueta");
    EXPECT_TRUE(job.Active());
    job.WriteText("^XA^FDPeça 1^FS^XZ\r\n");
    // Being written, the job is a hidden temporary: no spooler takes a label half written.
    ASSERT_EQ(Jobs("Zebra Expedicao").size(), 1U);
    EXPECT_TRUE(Jobs("Zebra Expedicao")[0].starts_with(".000001.prn.")) << Jobs("Zebra Expedicao")[0];
    job.Close();
    EXPECT_FALSE(job.Active());
  }
  {
    TRawPrintJob job; // closed by its destructor
    job.Open("Zebra Expedicao", "Etiqueta");
    job.Write("^XA^XZ");
  }
  EXPECT_EQ(Jobs("Zebra Expedicao"), (std::vector<std::string>{"000001.prn", "000002.prn"}));
  EXPECT_EQ(ReadFileBytes((spool_ / "Zebra Expedicao" / "000001.prn").string()), "^XA^FDPe\xE7"
                                                                                 "a 1^FS^XZ\r\n");
  EXPECT_EQ(ReadFileBytes((spool_ / "Zebra Expedicao" / "000002.prn").string()), "^XA^XZ");
}

// A job takes the number after the largest job of the folder; names that are no job's number (past twelve
// digits, of other files, of a job being written) are passed over, and the last number is never passed.
TEST_F(SpoolPrinters, JobNumbersComeFromTheJobsNamesAlone) {
  const fs::path pasta = spool_ / "Argox";
  for (const char* nome : {"99999999999999999999.prn", "9223372036854775807.prn", "0000000000123.prn", "000041.txt",
                           "77.prn.bak", "abc.prn", ".000900.prn.kelda-Ab12Cd", "000007.prn", "12a.prn"})
    WriteFileBytes((pasta / nome).string(), "x");
  const auto Imprime = [] {
    TRawPrintJob job;
    job.Open("Argox", "Etiqueta");
    job.Write("^XA^XZ");
    job.Close();
  };
  Imprime();
  EXPECT_EQ(ReadFileBytes((pasta / "000008.prn").string()), "^XA^XZ");
  WriteFileBytes((pasta / "999999999998.prn").string(), "x");
  Imprime();
  EXPECT_EQ(ReadFileBytes((pasta / "999999999999.prn").string()), "^XA^XZ");
  try {
    Imprime();
    ADD_FAILURE() << "a job past the last number";
  } catch (const EPrinterError& e) {
    EXPECT_EQ(e.Message, "A impressora Argox já tem o trabalho de número 999999999999 na sua pasta " + pasta.string() +
                             ": retire da pasta os trabalhos já impressos");
  }
  for (const std::string& nome : Jobs("Argox"))
    EXPECT_FALSE(nome.starts_with(".") && nome != ".000900.prn.kelda-Ab12Cd") << "a temporary left: " << nome;
}

// Under a strict umask a label job is its user's alone, as any file the program writes.
TEST_F(SpoolPrinters, AJobTakesTheModeTheUmaskGives) {
  const mode_t anterior = ::umask(077);
  {
    TRawPrintJob job;
    job.Open("Argox", "Etiqueta");
    job.Write("^XA^XZ");
    job.Close();
  }
  ::umask(anterior);
  struct stat st {};
  ASSERT_EQ(::stat((spool_ / "Argox" / "000001.prn").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SpoolPrinters, UnknownPrintersAndClosedJobsRaise) {
  TRawPrintJob job;
  for (const char* name : {"Nenhuma", "", "..", "../Argox"})
    EXPECT_THROW(job.Open(name, "x"), EPrinterError) << name;
  EXPECT_THROW(job.Write("x"), EPrinterError);
  EXPECT_NO_THROW(job.Close());
}

// A printer that fails at one stage of a job: the job after the ones let through raises there, and a job
// that failed part-way never appears in the spool as a finished job.
TEST_F(SpoolPrinters, SimulatedFailuresRaiseOnceAndLeaveNoHalfJob) {
  struct Caso {
    TPrintJobStage stage;
    int jobsBefore;
  };
  for (const Caso c : {Caso{TPrintJobStage::Open, 0}, Caso{TPrintJobStage::Write, 1}, Caso{TPrintJobStage::Close, 1}}) {
    fs::remove_all(spool_ / "Argox");
    fs::create_directories(spool_ / "Argox");
    SimulatePrintJobFailure(c.stage, c.jobsBefore);
    std::vector<TPrintJobStage> falhas;
    for (int n = 0; n < 3; ++n) {
      TRawPrintJob job;
      TPrintJobStage etapa = TPrintJobStage::Open;
      try {
        job.Open("Argox", "Etiqueta");
        etapa = TPrintJobStage::Write;
        job.Write("^XA^XZ");
        etapa = TPrintJobStage::Close;
        job.Close();
      } catch (const EPrinterError&) {
        falhas.push_back(etapa);
      }
    }
    EXPECT_EQ(falhas, std::vector<TPrintJobStage>{c.stage}) << static_cast<int>(c.stage);
    EXPECT_EQ(Jobs("Argox").size(), 2U) << static_cast<int>(c.stage);
    for (const std::string& nome : Jobs("Argox"))
      EXPECT_TRUE(nome.ends_with(".prn")) << nome;
  }
  SimulatePrintJobFailure(TPrintJobStage::None);
}

} // namespace
