// The text readers: byte-order marks and line splitting, the code-page and UTF-16 conversions, string lists
// set from any text (lines, comma and delimited text, name=value pairs) and JSON. None crashes or raises
// anything but the runtime's own errors, and what each writes back reads back the same.
//
// Input: one byte of options (the list's delimiter and quote), then the text.
#include "platform/sys/encoding.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/json.h"
#include "platform/sys/string_list.h"
#include "platform/sys/strutils.h"
#include "platform/sys/textfile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
  if (!condition)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelda;
  if (size == 0)
    return 0;
  const std::uint8_t options = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  TextEncoding encoding;
  const std::string text = DecodeText(bytes, &encoding);
  Check(Utf8IsValid(text) || encoding == TextEncoding::Utf8);
  SplitLines(text);
  const std::string ansi = Utf8ToAnsi(bytes);
  AnsiToUtf8(ansi);
  Check(Utf16ToUtf8(Utf8ToUtf16(AnsiToUtf8(bytes))) == AnsiToUtf8(bytes));
  Utf16BytesToUtf8(bytes, options & 1);
  Utf8Length(bytes);
  Copy(bytes, static_cast<int>(options) - 8, static_cast<int>(size));
  AnsiUpperCase(bytes);
  RemoveAccents(bytes);

  TStringList list;
  list.Delimiter = ",;|\t"[options & 3];
  list.QuoteChar = (options & 4) ? '\'' : '"';
  list.StrictDelimiter = options & 8;
  list.SetText(text);
  list.Values(list.Count() > 0 ? list.Names(0) : "");
  list.SetCommaText(text);
  const std::vector<std::string> items = list.Lines();
  TStringList again;
  again.SetCommaText(list.CommaText());
  Check(again.Lines() == items);
  list.SetDelimitedText(text);
  list.DelimitedText();

  // The array's elements, split without a tree, are each the JSON the whole tree holds at their place.
  if (const auto elements = JSONArrayElements(bytes)) {
    const auto whole = ParseJSONValue(bytes);
    Check(whole && whole->IsArray() && whole->Count() == static_cast<int>(elements->size()));
    for (std::size_t i = 0; i < elements->size(); ++i) {
      const auto element = ParseJSONValue((*elements)[i]);
      Check(element && element->ToString() == whole->Items(static_cast<int>(i)).ToString());
    }
  }
  // Likewise the root object's members, by name and value.
  if (const auto members = JSONObjectMembers(bytes)) {
    const auto whole = ParseJSONValue(bytes);
    Check(whole && whole->IsObject() && whole->Count() == static_cast<int>(members->size()));
    for (std::size_t i = 0; i < members->size(); ++i) {
      const auto value = ParseJSONValue((*members)[i].Value);
      const TJSONPair pair = whole->Pairs(static_cast<int>(i));
      Check(value && (*members)[i].Name == pair.JsonString && value->ToString() == pair.JsonValue.ToString());
    }
  }
  if (const auto json = ParseJSONValue(bytes)) {
    const std::string written = json->ToString();
    const auto reread = ParseJSONValue(written);
    Check(reread && reread->ToString() == written);
  }
  return 0;
}
