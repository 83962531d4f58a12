#pragma once
// Shared helpers of the report tests: a small in-memory dataset, temporary files and external tools.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/fields.h"
#include "platform/sys/variant.h"
#include "tests/fixtures/external_tools.h"

namespace kelda::test {

// A dataset over fixed rows of (CODIGO integer, NOME text).
class TRowsDataSet : public TDataSet {
public:
  explicit TRowsDataSet(std::vector<std::pair<int, std::string>> rows) : TDataSet(nullptr), FRows(std::move(rows)) {}

protected:
  void InternalOpen() override {
    FieldDefs().Clear();
    FieldDefs().Add("CODIGO", ftInteger);
    FieldDefs().Add("NOME", ftString, 60);
    std::vector<std::vector<Variant>> rows;
    for (const auto& [code, name] : FRows)
      rows.push_back({Variant(code), Variant(name)});
    SetRows(std::move(rows));
  }

private:
  std::vector<std::pair<int, std::string>> FRows;
};

inline std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("kelda_report_" + std::to_string(::getpid()) + "_" + name);
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using fixtures::HaveTool;
using fixtures::RunCommand;

} // namespace kelda::test
