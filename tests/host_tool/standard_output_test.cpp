// A command whose product is its standard output fails when that output cannot be written or flushed: one
// "kelda-host: " line naming the cause and exit code 1, never success over a cut or lost output.
#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

std::string Source() {
  const char* source = std::getenv("KELDA_SOURCE_DIR");
  return source != nullptr ? source : ".";
}

class StandardOutput : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("kelda-host-standard-output-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ostringstream out, err;
    ASSERT_EQ(host_tool::RunInit(Demo(), true, out, err), 0) << err.str();
    const Outcome copied = RunHost(dir_, {"backup", "--db", Demo(), "--out", Copy()});
    ASSERT_EQ(copied.Code, 0) << copied.Err;
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static std::string Demo() { return (dir_ / "demo").string(); }
  static std::string Copy() { return (dir_ / "copia").string(); }

  // The command with its standard output sent where `output` says (a shell redirection), on a fresh copy of the
  // demo database for the commands that change it.
  static Outcome Run(const std::vector<std::string>& args, const std::string& output) {
    fs::remove_all(dir_ / "db");
    fs::copy(Demo(), dir_ / "db", fs::copy_options::recursive);
    fs::remove_all(dir_ / "out");
    fs::create_directories(dir_ / "out");
    std::string command = Quoted(KELDA_HOST_PROGRAM);
    for (std::string arg : args) {
      if (arg == "DB")
        arg = (dir_ / "db").string();
      else if (arg.starts_with("OUT"))
        arg = (dir_ / "out").string() + arg.substr(3);
      command += " " + Quoted(arg);
    }
    const fs::path err = dir_ / "stderr", out = dir_ / "stdout";
    fs::remove(out);
    command += " " + output + " 2>" + Quoted(err.string());
    const int status = std::system(("sh -c " + Quoted(command)).c_str());
    Outcome run;
    run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = fs::exists(out) ? ReadFile(out) : std::string();
    run.Err = ReadFile(err);
    return run;
  }

  static inline fs::path dir_;
};

TEST_F(StandardOutput, ACommandWhoseOutputCannotBeWrittenFailsNamingTheCause) {
  const std::string fornecedores = Source() + "/erp/demo/fornecedores/";
  const std::string boletos = Source() + "/erp/demo/boletos/";
  const std::vector<std::vector<std::string>> commands = {
      {"--help"},
      {"sql", "--help"},
      {"sql", "--db", "DB", "SELECT * FROM KELDA_VEN.PEDIDO"},
      {"init", "--db", "OUT/nova"},
      {"convert", "--db", "DB"},
      {"backup", "--db", "DB", "--out", "OUT/copia"},
      {"restore", "--from", Copy(), "--db", "OUT/restaurada"},
      {"connect", "--db", "DB"},
      {"receiving", "--db", "DB"},
      {"receiving", "--db", "DB", "--order", "502", "--action", "itens"},
      {"receiving", "--db", "DB", "--order", "502", "--action", "pallets"},
      {"receiving", "--db", "DB", "--order", "502", "--action", "pre-recebimento", "--out", "OUT/pre.pdf"},
      {"receiving", "--db", "DB", "--scenario", "serra-alta", "--out", "OUT"},
      {"import", "--db", "DB", "--order", "501", "--file", fornecedores + "SERRA_ALTA_45871.TXT"},
      {"listing", "--db", "DB", "--out", "OUT/lista.pdf"},
      {"certificate", "--db", "DB", "--orders", "5001", "--out", "OUT"},
      {"print", "--list"},
      {"print", "--db", "DB", "--layout", "ex_impressao_certificado_sanitario_quelmar", "--orders", "5001,5002,5003",
       "--out", "OUT"},
      {"slips", "--bank", "104", "--titles", boletos + "titulos-104.json", "--remittance", "OUT/remessa.rem"},
      {"slips", "--bank", "341", "--return", boletos + "retorno-341.ret", "--report", "OUT/retorno.txt"},
      {"soap", "types"},
      {"soap", "interfaces"},
  };
  struct Output {
    const char* Redirection;
    const char* Cause;
  };
  // /dev/full is a disk without room; ">&-" closes the stream.
  const Output outputs[] = {{">/dev/full", "não há espaço livre no disco"}, {">&-", "uma saída fechada"}};
  for (const auto& args : commands) {
    SCOPED_TRACE(::testing::PrintToString(args));
    // Where its output can be written, the command does its work.
    const Outcome fine = Run(args, ">" + Quoted((dir_ / "stdout").string()));
    ASSERT_EQ(fine.Code, 0) << fine.Err;
    ASSERT_FALSE(fine.Out.empty());
    for (const Output& output : outputs) {
      SCOPED_TRACE(output.Redirection);
      const Outcome run = Run(args, output.Redirection);
      EXPECT_EQ(run.Code, 1);
      EXPECT_THAT(run.Err, StartsWith("kelda-host: não foi possível gravar a saída padrão: "));
      EXPECT_THAT(run.Err, HasSubstr(output.Cause));
      EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
  }
}

// A closed output is not a free descriptor: no file the command opens takes its number, so nothing meant for the
// output lands in one.
TEST_F(StandardOutput, NoFileTheCommandOpensTakesTheClosedOutputsPlace) {
  const Outcome run = Run({"listing", "--db", "DB", "--out", "OUT/lista.pdf"}, ">&-");
  EXPECT_EQ(run.Code, 1) << run.Err;
  const std::string pdf = ReadFile(dir_ / "out" / "lista.pdf");
  EXPECT_THAT(pdf, StartsWith("%PDF-"));
  EXPECT_THAT(pdf, ::testing::Not(HasSubstr("products"))) << "the listing's report line went into its PDF";
}

} // namespace
