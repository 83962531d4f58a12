// Every printing export that "kelda-host print --list" names, printed for the demo load as the ERP prints
// it: each leaves its text, PDF, page pictures and placed-text table, or ends with its layout's message.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace kelda;
using namespace kelda::testing_host_tool;

namespace {

class EveryExport : public HostProgram {
protected:
  EveryExport() : HostProgram("every-export") {}
};

TEST_F(EveryExport, EachPrintsTheDemoLoadOrEndsWithItsMessage) {
  InitDemo();
  const Outcome list = Host({"print", "--list"});
  ASSERT_EQ(list.Code, 0) << list.Err;
  std::vector<std::string> exports;
  std::istringstream lines(list.Out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("ex_", 0) == 0)
      exports.push_back(line.substr(0, line.find('\t')));
  ASSERT_GE(exports.size(), 26u);

  for (const std::string& layout : exports) {
    SCOPED_TRACE(layout);
    const Outcome run = Host({"print", "--db", Db(), "--layout", layout, "--orders", "5001,5002,5003", "--out", Out()});
    if (run.Code == 3) {
      EXPECT_EQ(run.Err, "Não há produtos para imprimir!\n");
      continue;
    }
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_THAT(run.Out, ::testing::HasSubstr(layout + ": "));
    const fs::path base = fs::path(Out()) / layout;
    for (const char* suffix : {".txt", ".pdf", "-1.png", ".tsv"})
      EXPECT_GT(fs::file_size(base.string() + suffix), 0u) << suffix;
  }
}

} // namespace
