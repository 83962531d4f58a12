// Every printing export that "kelda-host print --list" names, printed for the demo load as the ERP prints
// it: each leaves its text, PDF, page pictures and placed-text table, or ends with its layout's message.

#include "tests/host_tool/host_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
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

  // A few programs at a time, each on a copy of the demo database of its own (a print numbers its
  // document and marks batches) and with its own folder for what it writes on its streams.
  constexpr std::size_t kAoMesmoTempo = 4;
  for (std::size_t k = 0; k < kAoMesmoTempo; ++k)
    fs::copy(Db(), Db() + "-" + std::to_string(k), fs::copy_options::recursive);
  const auto print = [this](const std::string& layout, std::size_t k) {
    const fs::path streams = fs::path(Out()) / ("streams-" + layout);
    fs::create_directories(streams);
    return RunHost(streams, {"print", "--db", Db() + "-" + std::to_string(k), "--layout", layout, "--orders",
                             "5001,5002,5003", "--out", Out()});
  };
  for (std::size_t inicio = 0; inicio < exports.size(); inicio += kAoMesmoTempo) {
    std::vector<std::future<Outcome>> runs;
    for (std::size_t i = inicio; i < std::min(exports.size(), inicio + kAoMesmoTempo); ++i)
      runs.push_back(std::async(std::launch::async, print, exports[i], i - inicio));
    for (std::size_t i = inicio; i < std::min(exports.size(), inicio + kAoMesmoTempo); ++i) {
      const std::string& layout = exports[i];
      SCOPED_TRACE(layout);
      const Outcome run = runs[i - inicio].get();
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
}

} // namespace
