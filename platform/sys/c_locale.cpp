#include "platform/sys/c_locale.h"

#include <cstdlib>
#include <stdexcept>

namespace kelda {

locale_t CLocale() {
  static const locale_t c = [] {
    const locale_t made = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (made == locale_t{}) // only when out of memory at the first call
      throw std::runtime_error("the C locale could not be made");
    return made;
  }();
  return c;
}

double CStrToDouble(const char* text, char** end) {
  return strtod_l(text, end, CLocale());
}

std::string CFormatDouble(double value, std::chars_format format, int precision) {
  // %.40e of a double and %.17g fit; %f of a large value needs its 309 integer digits.
  char buffer[400];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  if (r.ec != std::errc{})
    throw std::length_error("a number's text is longer than its buffer");
  return std::string(buffer, r.ptr);
}

} // namespace kelda
