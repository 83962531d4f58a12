// The runtime's conversions on any text and any number: the Str* parsers, FormatFloat and FormatCurr masks,
// FormatDateTime formats, Format specifiers and Variant casts. Each answers or raises the runtime's own error;
// nothing else escapes, crashes or asks for unbounded memory.
//
// Input: a format, a NUL, a value text, and the last 8 bytes (when there are at least 8 after the NUL) as a
// double.
#include "platform/sys/currency.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/variant.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

template <class F> void Guarded(F&& f) {
  try {
    f();
  } catch (const kelda::Exception&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelda;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view format = input.substr(0, nul);
  const std::string_view text = nul == std::string_view::npos ? input : input.substr(nul + 1);
  double number = 0;
  int months = 0;
  if (text.size() >= sizeof number) {
    std::memcpy(&number, text.data() + text.size() - sizeof number, sizeof number);
    std::memcpy(&months, text.data() + text.size() - sizeof months, sizeof months);
  }

  Guarded([&] { StrToInt(text); });
  Guarded([&] { StrToInt64(text); });
  Guarded([&] { StrToFloat(text); });
  Guarded([&] { StrToCurr(text); });
  Guarded([&] { StrToDate(text); });
  Guarded([&] { StrToTime(text); });
  Guarded([&] { StrToDateTime(text); });

  Guarded([&] { FormatFloat(format, number); });
  Guarded([&] { FormatCurr(format, Currency(number)); });
  Guarded([&] { FloatToStr(number); });
  Guarded([&] { FloatToStrF(number, ffFixed, 18, static_cast<int>(size % 24)); });
  Guarded([&] { FormatDateTime(format, number); });
  Guarded([&] { DateTimeToStr(number); });
  Guarded([&] { IncMonth(number, months); });
  Guarded([&] { Format(format, {FormatArg(static_cast<int>(size)), FormatArg(number), FormatArg(text)}); });

  for (const Variant& v : {Variant(number), Variant(std::string(text)), Variant(std::int64_t(size) << 50)}) {
    Guarded([&] { v.AsInteger(); });
    Guarded([&] { v.AsInt64(); });
    Guarded([&] { v.AsCurrency(); });
    Guarded([&] { v.AsDateTime(); });
    Guarded([&] { v.AsString(); });
  }
  return 0;
}
