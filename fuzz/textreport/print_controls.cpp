// Any bytes as the values a print hands the text-report component (geometry, line and column, style word,
// colour, text): each text is placed or refused with the component's own error, none lands before the page's
// first line or column, and the pages render as text; never a crash or a read past a text.
#include "fuzz/textreport/report_program.h"
#include "platform/sys/exceptions.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelda::fuzzing::FuzzBytes in{data, size};
  kelda::TRDprint report(nullptr);
  if (!kelda::fuzzing::BuildReport(report, in, 64))
    return 0;
  for (int page = 1; page <= report.PageCount(); ++page) {
    const kelda::TRDPage& p = report.Page(page);
    for (const kelda::TRDTextItem& item : p.Items)
      if (item.Line < 1 || item.Column < 1)
        std::abort(); // a text was placed off its page
    report.PageLines(page);
  }
  report.ReportText();
  try {
    report.Page(report.PageCount() + 1);
    std::abort();
  } catch (const kelda::EListError&) {
  }
  return 0;
}
