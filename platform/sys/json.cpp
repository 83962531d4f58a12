#include "platform/sys/json.h"

#include "platform/sys/c_locale.h"
#include "platform/sys/exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace kelda {

// JSON sets no bound on a number, and the tree keeps a number's text as written, but the parser refuses one that
// no double holds ("number overflow", 1e999999999 or a million digits). Such a text is read again with each of
// those numbers written over by a marker, a number of its own that the parser takes, whose node then gets the
// number's own text back: a reader refuses it by the field it stands in, as any other value it does not take.
namespace json_detail {

constexpr int kNumberOverflow = 406; // the parser's own code
// "-0.0e-0" and the number's index: a valid JSON number, zero, in no text written by people. A number of the
// text that begins so is written over too, so that every marker in the text read again is one of these.
constexpr std::string_view kMarker = "-0.0e-0";

bool IsNumber(std::string_view t) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
      ++i;
    return i > start;
  };
  if (i < t.size() && t[i] == '-')
    ++i;
  if (i < t.size() && t[i] == '0')
    ++i;
  else if (!digits())
    return false;
  if (i < t.size() && t[i] == '.' && (++i, !digits()))
    return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
      ++i;
    if (!digits())
      return false;
  }
  return i == t.size();
}

// As the parser reads a number: a double, by the C locale's rules whatever the process's.
bool NoDoubleHolds(const std::string& number) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c != locale_t{} && std::isinf(strtod_l(number.c_str(), nullptr, c));
}

struct Tamed {
  std::string Text;
  std::vector<std::string> Numbers; // by their markers' index
};

// The text with every number no double holds written over by its marker.
Tamed Tame(std::string_view text) {
  Tamed tamed;
  tamed.Text.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != '"')
        end += text[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, text.size());
      tamed.Text.append(text.substr(i, end - i));
      i = end;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t end = std::min(text.find_first_not_of("+-.0123456789eE", i), text.size());
      std::string number(text.substr(i, end - i));
      if (IsNumber(number) && (number.starts_with(kMarker) || NoDoubleHolds(number))) {
        tamed.Text.append(kMarker).append(std::to_string(tamed.Numbers.size()));
        tamed.Numbers.push_back(std::move(number));
      } else {
        tamed.Text.append(number);
      }
      i = end;
    } else {
      tamed.Text.push_back(c);
      ++i;
    }
  }
  return tamed;
}

// The text a number node keeps: its own, or, for a marker, the number it stands for.
const std::string& Restored(const std::string& text, const std::vector<std::string>* numbers) {
  if (numbers == nullptr || !text.starts_with(kMarker))
    return text;
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(text.data() + kMarker.size(), text.data() + text.size(), index);
  return error == std::errc() && end == text.data() + text.size() && index < numbers->size() ? (*numbers)[index] : text;
}

} // namespace json_detail

// Builds the tree from the parser's events, which hand over a float's text as written.
class JsonTreeBuilder {
public:
  using json = nlohmann::json;

  bool null() { return Add(TJSONValue(TJSONValue::Kind::Null)); }
  bool boolean(bool v) { return Add(TJSONValue(v ? TJSONValue::Kind::True : TJSONValue::Kind::False)); }
  bool number_integer(json::number_integer_t v) { return Number(std::to_string(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return Number(std::to_string(v)); }
  bool number_float(json::number_float_t, const json::string_t& text) {
    return Number(json_detail::Restored(AsWritten(text), numbers_));
  }
  bool string(json::string_t& v) {
    TJSONValue value(TJSONValue::Kind::String);
    value.text_ = std::move(v);
    return Add(std::move(value));
  }
  bool binary(json::binary_t&) { return false; }
  bool start_object(std::size_t) { return Open(TJSONValue::Kind::Object); }
  bool key(json::string_t& name) {
    pending_key_ = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(TJSONValue::Kind::Array); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    overflow_ = e.id == json_detail::kNumberOverflow;
    return false;
  }
  bool Overflow() const { return overflow_; }
  // The numbers the text's markers stand for (json_detail::Tame).
  void Restoring(const std::vector<std::string>* numbers) { numbers_ = numbers; }

  std::unique_ptr<TJSONValue> Take() {
    if (!root_ || !stack_.empty())
      return nullptr;
    return std::move(root_);
  }

private:
  struct Open_ {
    TJSONValue value;
    std::string key; // under which it goes into its parent object
  };

  // The parser hands a float's text over with its point turned into the decimal point of the process's locale
  // (a comma under pt_BR): the file's own is a point.
  static std::string AsWritten(std::string text) {
    for (char& c : text)
      if (!IsAsciiDigit(c) && c != '-' && c != '+' && c != 'e' && c != 'E')
        c = '.';
    return text;
  }

  bool Number(const std::string& text) {
    TJSONValue value(TJSONValue::Kind::Number);
    value.text_ = text;
    return Add(std::move(value));
  }

  bool Open(TJSONValue::Kind kind) {
    if (stack_.size() >= static_cast<std::size_t>(kMaxJSONDepth))
      return false;
    stack_.push_back({TJSONValue(kind), std::move(pending_key_)});
    pending_key_.clear();
    return true;
  }

  bool Close() {
    Open_ done = std::move(stack_.back());
    stack_.pop_back();
    pending_key_ = std::move(done.key);
    return Add(std::move(done.value));
  }

  bool Add(TJSONValue value) {
    if (stack_.empty()) {
      root_ = std::make_unique<TJSONValue>(std::move(value));
      return true;
    }
    TJSONValue& parent = stack_.back().value;
    if (parent.kind_ == TJSONValue::Kind::Object)
      parent.names_.push_back(std::move(pending_key_));
    pending_key_.clear();
    parent.items_.push_back(std::move(value));
    return true;
  }

  std::vector<Open_> stack_;
  std::string pending_key_;
  std::unique_ptr<TJSONValue> root_;
  const std::vector<std::string>* numbers_ = nullptr;
  bool overflow_ = false;
};

namespace {

// Checks the text as JSON, nesting depth included, and keeps nothing.
class JsonChecker {
public:
  using json = nlohmann::json;

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const json::string_t&) { return true; }
  bool string(json::string_t&) { return true; }
  bool binary(json::binary_t&) { return false; }
  bool start_object(std::size_t) { return ++depth_ <= kMaxJSONDepth; }
  bool key(json::string_t&) { return true; }
  bool end_object() { return --depth_ >= 0; }
  bool start_array(std::size_t) { return ++depth_ <= kMaxJSONDepth; }
  bool end_array() { return --depth_ >= 0; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    overflow_ = e.id == json_detail::kNumberOverflow;
    return false;
  }
  bool Overflow() const { return overflow_; }

private:
  int depth_ = 0;
  bool overflow_ = false;
};

// The parser's reading of the text through the handler; false for text that is no JSON.
template <class Handler> bool Parse(std::string_view utf8, Handler& handler) {
  try {
    return nlohmann::json::sax_parse(utf8.begin(), utf8.end(), &handler);
  } catch (const std::exception&) {
    return false;
  }
}

bool IsJsonBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The spans of the root array's elements, in a text already checked as JSON.
std::optional<std::vector<std::string_view>> SplitRootArray(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsJsonBlank(text[i]))
    ++i;
  if (i == text.size() || text[i] != '[')
    return std::nullopt;
  std::vector<std::string_view> elements;
  int depth = 0;
  std::size_t start = std::string_view::npos;
  auto close = [&](std::size_t end) {
    while (end > start && IsJsonBlank(text[end - 1]))
      --end;
    if (start != std::string_view::npos && end > start)
      elements.push_back(text.substr(start, end - start));
    start = std::string_view::npos;
  };
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (depth == 1 && start == std::string_view::npos && !IsJsonBlank(c) && c != ',' && c != ']')
      start = i;
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\')
          ++i;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (--depth == 0) {
        close(i);
        break;
      }
    } else if (c == ',' && depth == 1) {
      close(i);
    }
  }
  return elements;
}

// Where the string that starts at text[i] (its opening quote) ends: just past its closing quote.
std::size_t PastString(std::string_view text, std::size_t i) {
  for (++i; i < text.size() && text[i] != '"'; ++i)
    if (text[i] == '\\')
      ++i;
  return i + 1;
}

// The members of the root object, in a text already checked as JSON.
std::optional<std::vector<TJSONMemberText>> SplitRootObject(std::string_view text) {
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && IsJsonBlank(text[i]))
      ++i;
  };
  skipBlanks();
  if (i == text.size() || text[i] != '{')
    return std::nullopt;
  std::vector<TJSONMemberText> members;
  for (++i, skipBlanks(); i < text.size() && text[i] == '"'; skipBlanks()) {
    const std::size_t nameEnd = PastString(text, i);
    const std::unique_ptr<TJSONValue> name = ParseJSONValue(text.substr(i, nameEnd - i));
    i = nameEnd;
    skipBlanks();
    ++i; // the colon
    skipBlanks();
    const std::size_t start = i;
    for (int depth = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"')
        i = PastString(text, i) - 1;
      else if (c == '[' || c == '{')
        ++depth;
      else if ((c == ']' || c == '}') && depth-- == 0)
        break;
      else if (c == ',' && depth == 0)
        break;
    }
    std::size_t end = i;
    while (end > start && IsJsonBlank(text[end - 1]))
      --end;
    members.push_back({name ? name->Value() : std::string(), text.substr(start, end - start)});
    if (i < text.size() && text[i] == ',')
      ++i;
  }
  return members;
}

bool IsJson(std::string_view utf8) {
  JsonChecker checker;
  if (Parse(utf8, checker))
    return true;
  if (!checker.Overflow())
    return false;
  JsonChecker tamed;
  return Parse(json_detail::Tame(utf8).Text, tamed);
}

} // namespace

std::optional<std::vector<std::string_view>> JSONArrayElements(std::string_view utf8) {
  if (!IsJson(utf8))
    return std::nullopt;
  return SplitRootArray(utf8);
}

std::optional<std::vector<TJSONMemberText>> JSONObjectMembers(std::string_view utf8) {
  if (!IsJson(utf8))
    return std::nullopt;
  return SplitRootObject(utf8);
}

namespace {

void WriteString(std::string& out, std::string_view s) {
  out.push_back('"');
  for (char ch : s) {
    switch (ch) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      if (static_cast<unsigned char>(ch) < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(ch));
        out += buf;
      } else {
        out.push_back(ch);
      }
    }
  }
  out.push_back('"');
}

} // namespace

std::string TJSONValue::Value() const {
  switch (kind_) {
  case Kind::Null:
    return "null";
  case Kind::True:
    return "true";
  case Kind::False:
    return "false";
  case Kind::Number:
  case Kind::String:
    return text_;
  default:
    return {};
  }
}

std::string TJSONValue::ToString() const {
  std::string out;
  WriteTo(out);
  return out;
}

void TJSONValue::WriteTo(std::string& out) const {
  switch (kind_) {
  case Kind::String:
    WriteString(out, text_);
    break;
  case Kind::Array:
  case Kind::Object:
    out.push_back(kind_ == Kind::Array ? '[' : '{');
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (i > 0)
        out.push_back(',');
      if (kind_ == Kind::Object) {
        WriteString(out, names_[i]);
        out.push_back(':');
      }
      items_[i].WriteTo(out);
    }
    out.push_back(kind_ == Kind::Array ? ']' : '}');
    break;
  default:
    out += Value();
    break;
  }
}

const TJSONValue& TJSONValue::Items(int index) const {
  if (index < 0 || index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return items_[static_cast<std::size_t>(index)];
}

TJSONPair TJSONValue::Pairs(int index) const {
  if (kind_ != Kind::Object || index < 0 || index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return {names_[static_cast<std::size_t>(index)], items_[static_cast<std::size_t>(index)]};
}

const TJSONValue* TJSONValue::GetValue(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name)
      return &items_[i];
  return nullptr;
}

std::unique_ptr<TJSONValue> ParseJSONValue(std::string_view utf8) {
  JsonTreeBuilder builder;
  if (Parse(utf8, builder))
    return builder.Take();
  if (!builder.Overflow())
    return nullptr;
  const json_detail::Tamed tamed = json_detail::Tame(utf8);
  JsonTreeBuilder again;
  again.Restoring(&tamed.Numbers);
  return Parse(tamed.Text, again) ? again.Take() : nullptr;
}

} // namespace kelda
