// "kelda-host print" among other clerks and against a crash: two prints at the same moment each draw a
// document number of their own and report their own batches; what a print killed while its outputs are moved in
// leaves, the next print completes or undoes, so that the folder shows one whole set, the one the batches carry.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/fixtures/external_tools.h"

using namespace kelda;
using namespace kelda::testing_host_tool;
using ::testing::HasSubstr;

namespace {

constexpr const char* kGuia = "ex_impressao_guia_transito_quelmar";

class PrintTurns : public HostProgram {
protected:
  PrintTurns() : HostProgram("print-turns") {}

  std::vector<std::string> PrintArgs(const std::string& db, const std::string& orders, const std::string& out) const {
    return {"print", "--db", db, "--layout", kGuia, "--orders", orders, "--document-kind", "G", "--out", out};
  }
  static std::string Command(const std::vector<std::string>& args) {
    std::string command = Quoted(KELDA_HOST_PROGRAM);
    for (const std::string& arg : args)
      command += " " + Quoted(arg);
    return command;
  }
  // The first column of every row a query gives, joined by ", ".
  std::string Column(const std::string& query) const {
    Session session(Db());
    std::ostringstream out, err;
    EXPECT_EQ(host_tool::RunSql(session, query, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string line, list;
    std::getline(lines, line); // the heading
    while (std::getline(lines, line))
      list += (list.empty() ? "" : ", ") + line;
    return list;
  }
  // The head office's batches of the orders: the ones a family A guide marks.
  std::string BatchesOf(const std::string& orders) const {
    return Column("SELECT LE.ID_LOTE_ENTRADA FROM KELDA_PCP.LOTE_ENTRADA LE, KELDA_VEN.ITEM_PEDIDO_LOTE IPL, "
                  "KELDA_VEN.ITEM_PEDIDO IP, KELDA_VEN.PEDIDO P, KELDA_FIS.EMPRESA E "
                  "WHERE IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE "
                  "AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO "
                  "AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                  "AND TO_CHAR(E.SIF) = LE.CODIGO_SIF AND IP.SEQUENCIAL_PEDIDO IN (" +
                  orders + ") ORDER BY LE.ID_LOTE_ENTRADA");
  }
  std::string BatchesWith(const std::string& number) const {
    return Column("SELECT ID_LOTE_ENTRADA FROM KELDA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'G' AND "
                  "NUMERO_DOCUMENTO = " +
                  number + " ORDER BY ID_LOTE_ENTRADA");
  }
};

// Two clerks print the transit guides of the demo's two loads at the same moment: each print draws its own
// number inside its transaction, marks its own load's batches with it and reports those, and only those.
TEST_F(PrintTurns, TwoClerksPrintingGuidesOfTwoLoadsAtOnce) {
  InitDemo();
  const std::string loads[] = {"5001,5002,5003", "5101"};
  std::string both;
  for (int i = 0; i < 2; ++i) {
    const fs::path out = dir_ / ("clerk" + std::to_string(i));
    both += "(" + Command(PrintArgs(Db(), loads[i], (out / "out").string())) + " >" + Quoted(out.string() + ".out") +
            " 2>" + Quoted(out.string() + ".err") + "; echo $? >" + Quoted(out.string() + ".code") + ") & ";
  }
  ASSERT_EQ(std::system(("sh -c " + Quoted(both + "wait")).c_str()), 0);

  std::set<std::string> numbers;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(loads[i]);
    const fs::path out = dir_ / ("clerk" + std::to_string(i));
    const std::string printed = ReadFile(out.string() + ".out");
    ASSERT_EQ(ReadFile(out.string() + ".code"), "0\n") << ReadFile(out.string() + ".err");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(printed, found, std::regex("document G ([0-9]+)\nbatches marked: ([^\n]*)\n")))
        << printed;
    numbers.insert(found[1]);
    const std::string own = BatchesOf(loads[i]);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(found[2].str(), own) << "the batches this print marked";
    EXPECT_EQ(BatchesWith(found[1]), own) << "its number on its load's batches alone";
  }
  EXPECT_EQ(numbers, (std::set<std::string>{"1", "2"}));
}

// The visible outputs of the guide in a folder: each name's content (the PDF's page count for the PDF, whose
// bytes carry their time of making), and the page pictures there are.
std::map<std::string, std::string> Visible(const fs::path& folder) {
  std::map<std::string, std::string> set;
  const std::string name = kGuia;
  for (const std::string& file : {name + ".txt", name + ".tsv"})
    set[file] = fs::exists(folder / file) ? ReadFile(folder / file) : "<none>";
  set[name + ".pdf"] = std::to_string(PdfPages(folder / (name + ".pdf")));
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with(name + "-") && file.ends_with(".png") && fs::exists(entry.path()))
      set[file] = ReadFile(entry.path());
  }
  return set;
}

// The earlier print's files as an earlier version of the program left them: each name a link into ".NAME", a link
// to the print's own folder; beside them the staging folder of a killed print of a process that ended.
void AsAnEarlierVersionLeftThem(const fs::path& folder) {
  const pid_t ended = ::fork();
  if (ended == 0)
    ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  const std::string name = kGuia;
  const std::string own = "." + name + ".print-" + std::to_string(ended) + "-1";
  fs::create_directory(folder / own);
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      files.push_back(entry.path());
  for (const fs::path& file : files) {
    fs::rename(file, folder / own / file.filename());
    fs::create_symlink(fs::path("." + name) / file.filename(), file);
  }
  fs::create_symlink(own, folder / ("." + name));
  fs::create_directories(folder / ("." + name + ".novo-" + std::to_string(ended)));
}

// A print of one page over an earlier print of two, killed at each rename in turn (strace makes the n-th rename the
// process tries its end). What a killed print leaves is completed or undone by the next print of the guide into the
// folder, here one refused for a control the form does not have: the folder then shows the killed print's set
// whole when its commit stood (its load's batches took a new number), the set it showed before when not. The
// print that runs through shows its own, nothing beside it of the killed ones nor of the earlier version.
TEST_F(PrintTurns, APrintKilledWhileItsOutputsAreMovedInIsCompletedOrUndoneByTheNext) {
  if (!fixtures::HaveTool("strace") || !fixtures::HaveTool("pdfinfo"))
    GTEST_SKIP() << "strace and pdfinfo are needed";
  InitDemo();
  // The new print's outputs, made on a copy of the database.
  const fs::path copy = dir_ / "copy";
  fs::copy(Db(), copy, fs::copy_options::recursive);
  ASSERT_EQ(Host(PrintArgs(copy.string(), "5001,5002,5003", (dir_ / "expected").string())).Code, 0);
  const std::map<std::string, std::string> novo = Visible(dir_ / "expected");
  ASSERT_EQ(Host(PrintArgs(Db(), "5101", Out())).Code, 0);
  AsAnEarlierVersionLeftThem(Out());
  std::map<std::string, std::string> before = Visible(Out());
  ASSERT_EQ(before.count(std::string(kGuia) + "-2.png"), 1u);

  const std::string number = "SELECT NVL(MAX(NUMERO_DOCUMENTO), 0) FROM KELDA_PCP.LOTE_ENTRADA WHERE "
                             "ID_LOTE_ENTRADA IN (" +
                             BatchesOf("5001,5002,5003") + ")";
  std::vector<std::string> refused = PrintArgs(Db(), "5001,5002,5003", Out());
  refused.insert(refused.end(), {"--set", "edNada=1"});
  int undone = 0, completed = 0;
  bool through = false;
  for (int n = 1; n < 60; ++n) {
    SCOPED_TRACE("killed at rename " + std::to_string(n));
    const std::string earlier = Column(number);
    const std::string calls = "rename,renameat,renameat2";
    // The leak checker does not run under a tracer.
    const std::string command =
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -qq -o /dev/null -e trace=" + calls +
        " -e inject=" + calls + ":signal=KILL:when=" + std::to_string(n) + " " +
        Command(PrintArgs(Db(), "5001,5002,5003", Out())) + " >/dev/null 2>&1";
    const int status = std::system(("sh -c " + Quoted(command)).c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      EXPECT_EQ(Visible(Out()), novo);
      through = true;
      break;
    }
    const bool stood = Column(number) != earlier;
    const Outcome next = Host(refused);
    EXPECT_EQ(next.Code, 1) << next.Err;
    EXPECT_THAT(next.Err, HasSubstr("has no control 'edNada'"));
    const std::map<std::string, std::string> visible = Visible(Out());
    EXPECT_TRUE(visible == (stood ? novo : before)) << (stood ? "not completed" : "not undone");
    ++(stood ? completed : undone);
    before = visible;
  }
  EXPECT_TRUE(through) << "no print ran through";
  EXPECT_GT(undone, 2) << "kills before the commit";
  EXPECT_GT(completed, 2) << "kills between the commit and the end of the moves";
  // What is left: the names, nothing else.
  std::set<std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(Out()))
    entries.insert(entry.path().filename().string());
  const std::string name = kGuia;
  EXPECT_EQ(entries, (std::set<std::string>{name + ".txt", name + ".pdf", name + "-1.png", name + ".tsv"}));
  for (const std::string& entry : entries)
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fs::path(Out()) / entry))) << entry;
}

// A print that finds another session writing says once that it waits, and for which process; it goes on once
// that write ends.
TEST_F(PrintTurns, APrintThatWaitsForAnotherWriteSaysSoOnce) {
  InitDemo();
  Session writer(Db());
  writer.StartTransaction();
  writer.Execute("UPDATE KELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = OBSERVACAO_CERTIFICADO WHERE 1 = 0");
  writer.TakeWriterTurn();
  const fs::path err = dir_ / "waiting.err";
  const pid_t print = ::fork();
  if (print == 0) {
    const std::vector<std::string> args = PrintArgs(Db(), "5101", Out());
    std::vector<char*> argv = {const_cast<char*>(KELDA_HOST_PROGRAM)};
    for (const std::string& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (std::freopen(err.c_str(), "w", stderr) == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr)
      ::_exit(127);
    ::execv(KELDA_HOST_PROGRAM, argv.data());
    ::_exit(127);
  }
  ASSERT_GT(print, 0);
  std::string told;
  for (int tries = 0; tries < 600 && told.find('\n') == std::string::npos; ++tries) {
    ::usleep(50000);
    told = ReadFile(err);
  }
  writer.Commit();
  int status = 0;
  ::waitpid(print, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(err);
  const std::string said = ReadFile(err);
  EXPECT_THAT(said,
              ::testing::StartsWith("kelda-host: the print waits for process " + std::to_string(::getpid()) + " ("));
  EXPECT_THAT(said, HasSubstr(") to end its write to the database (at most 300 s)\n"));
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
