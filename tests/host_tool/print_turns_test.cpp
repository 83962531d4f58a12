// "kelda-host print" among other clerks and against a crash: two prints at the same moment each draw a
// document number of their own and report their own batches; a print killed while its outputs are moved in
// leaves one whole set, the earlier print's or its own, and the next print removes what it left.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

// A print of one page over an earlier print of two, killed at each rename in turn (strace makes the n-th
// rename the process tries its end): the folder always shows one whole set, and the print that finally runs
// through shows its own with nothing left of the killed ones nor of an earlier version's staging. The earlier
// print's files are of the time before the links, so the first kills fall while they are taken over.
TEST_F(PrintTurns, APrintKilledWhileItsOutputsAreMovedInLeavesOneWholeSet) {
  if (!fixtures::HaveTool("strace") || !fixtures::HaveTool("pdfinfo"))
    GTEST_SKIP() << "strace and pdfinfo are needed";
  InitDemo();
  // The new print's outputs, made on a copy of the database.
  const fs::path copy = dir_ / "copy";
  fs::copy(Db(), copy, fs::copy_options::recursive);
  ASSERT_EQ(Host(PrintArgs(copy.string(), "5001,5002,5003", (dir_ / "expected").string())).Code, 0);
  const std::map<std::string, std::string> novo = Visible(dir_ / "expected");
  ASSERT_EQ(Host(PrintArgs(Db(), "5101", Out())).Code, 0);
  // The earlier print's files as an earlier version left them: files of their own under the names.
  std::vector<fs::path> links;
  for (const fs::directory_entry& entry : fs::directory_iterator(Out()))
    links.push_back(entry.path());
  for (const fs::path& link : links) {
    if (link.filename().string().starts_with(".")) {
      fs::remove_all(link);
    } else {
      const std::string bytes = ReadFile(link);
      fs::remove(link);
      std::ofstream(link, std::ios::binary) << bytes;
    }
  }
  // The staging folder an earlier version left when it was killed, of a process that ended.
  const pid_t ended = ::fork();
  if (ended == 0)
    ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  fs::create_directories(fs::path(Out()) / ("." + std::string(kGuia) + ".novo-" + std::to_string(ended)));
  const std::map<std::string, std::string> anterior = Visible(Out());
  ASSERT_EQ(anterior.count(std::string(kGuia) + "-2.png"), 1u);

  int killed = 0;
  for (int n = 1; n < 60; ++n) {
    SCOPED_TRACE("killed at rename " + std::to_string(n));
    const std::string calls = "rename,renameat,renameat2";
    const std::string command = "strace -f -qq -o /dev/null -e trace=" + calls + " -e inject=" + calls +
                                ":signal=KILL:when=" + std::to_string(n) + " " +
                                Command(PrintArgs(Db(), "5001,5002,5003", Out())) + " >/dev/null 2>&1";
    const int status = std::system(("sh -c " + Quoted(command)).c_str());
    const bool done = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::map<std::string, std::string> visible = Visible(Out());
    if (!done) {
      ++killed;
      EXPECT_TRUE(visible == anterior || visible == novo) << "a mixed set";
      continue;
    }
    EXPECT_EQ(visible, novo);
    break;
  }
  EXPECT_GT(killed, 2) << "the kills reached the moves";
  // What is left: the names, the link to the print in place and its folder.
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(Out()))
    entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries.size(), 6u) << ::testing::PrintToString(entries);
  for (const std::string& entry : entries)
    EXPECT_THAT(entry, ::testing::Not(HasSubstr(".novo-")));
}

} // namespace
