#include <cstdio>

#include "platform/textreport/rdprint_detail.h"

namespace kelda::rdprint_detail {

void ShowErrorBox(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
}

} // namespace kelda::rdprint_detail
