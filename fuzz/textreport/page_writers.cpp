// Any bytes as the pages of a text report, written as the print writes them: the PDF of every page and the PNG
// of the first and the last, whole files or the component's own EInOutError; never a crash, a sheet cairo
// refuses or a temporary left behind.
#include "fuzz/textreport/report_program.h"
#include "platform/sys/exceptions.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("kelda-fuzz-page-writers-" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

void ExpectOnly(std::size_t files) {
  std::size_t found = 0;
  for (const auto& entry : fs::directory_iterator(Folder()))
    found += entry.is_regular_file() ? 1 : 0;
  if (found != files)
    std::abort(); // a temporary is left, or a file is missing
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelda::fuzzing::FuzzBytes in{data, size};
  kelda::TRDprint report(nullptr);
  if (!kelda::fuzzing::BuildReport(report, in, 3))
    return 0;
  const double dpi = 24.0 * static_cast<double>(1 + size % 4); // small sheets keep the runs quick
  const fs::path pdf = Folder() / "report.pdf", first = Folder() / "first.png", last = Folder() / "last.png";
  report.SaveToPDF(pdf.string());
  report.SavePageToPNG(1, first.string(), dpi);
  report.SavePageToPNG(report.PageCount(), last.string(), dpi);
  ExpectOnly(3);
  if (fs::file_size(pdf) == 0 || fs::file_size(first) == 0)
    std::abort();
  fs::remove(pdf);
  fs::remove(first);
  fs::remove(last);
  return 0;
}
