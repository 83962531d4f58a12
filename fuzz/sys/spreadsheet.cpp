// Any file handed to the spreadsheet reader (.xls as a compound file of records, .xlsx/.xlsm through libzip and
// expat): it reads or raises EInOutError, never crashes, throws anything else or takes memory past the sheet
// limits.
#include "platform/sys/spreadsheet.h"
#include "platform/sys/exceptions.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/kelda-fuzz-sheet-" + std::to_string(::getpid());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f)
    return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  try {
    kelda::TSpreadsheet::Load(path);
  } catch (const kelda::EInOutError&) {
  }
  std::remove(path.c_str());
  return 0;
}
