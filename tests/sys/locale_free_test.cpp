// Nothing the library computes or writes follows the locale of the host's process. The conversions that hold the C
// locale give the same under a locale with a decimal comma, and the tree is kept free of the calls that follow the
// process's locale: the C library's number reading and writing, its character classes and case, its collation,
// time and message texts, regular expressions, and string streams that keep the global locale.
#include "platform/sys/c_locale.h"
#include "platform/sys/json.h"
#include "tests/fixtures/host_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kelda;
namespace fs = std::filesystem;

TEST(LocaleFree, NumbersReadAndWrittenInTheCLocaleUnderADecimalComma) {
  for (const char* locale : {"pt_BR.UTF-8", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    const bool ran = testing_locale::InLocale(locale, [] {
      char* end = nullptr;
      const char* text = " 2.675e1x";
      EXPECT_EQ(CStrToDouble(text, &end), 26.75);
      EXPECT_EQ(end, text + 8);
      EXPECT_EQ(CFormatDouble(2.675, std::chars_format::scientific, 3), "2.675e+00");
      EXPECT_EQ(CFormatDouble(0.1, std::chars_format::general, 17), "0.10000000000000001");
      EXPECT_EQ(CFormatDouble(-1234.5, std::chars_format::fixed, 2), "-1234.50");
      // A JSON float keeps the point it is written with (the parser reads it by the process's locale).
      const auto value = ParseJSONValue(R"({"ValorDocumento": 18450.75, "e": -1.5E3})");
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value->ToString(), R"({"ValorDocumento":18450.75,"e":-1.5E3})");
    });
    EXPECT_TRUE(ran) << "the locale is not installed (scripts/install-deps makes it)";
  }
}

// --- the tree's sources -------------------------------------------------------------------------------------------

// The text with its comments blanked; string and character literals kept.
std::string WithoutComments(const std::string& text) {
  std::string code = text;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '"' || code[i] == '\'') {
      const char quote = code[i];
      if (quote == '"' && i > 0 && code[i - 1] == 'R') { // a raw literal: R"delimiter( ... )delimiter"
        const std::size_t open = code.find('(', i);
        const std::string close = ")" + code.substr(i + 1, open - i - 1) + "\"";
        i = code.find(close, open);
        i = i == std::string::npos ? code.size() : i + close.size() - 1;
        continue;
      }
      for (++i; i < code.size() && code[i] != quote; ++i)
        if (code[i] == '\\')
          ++i;
    } else if (code.compare(i, 2, "//") == 0) {
      for (; i < code.size() && code[i] != '\n'; ++i)
        code[i] = ' ';
    } else if (code.compare(i, 2, "/*") == 0) {
      const std::size_t end = code.find("*/", i + 2);
      const std::size_t stop = end == std::string::npos ? code.size() : end + 2;
      for (; i < stop; ++i)
        if (code[i] != '\n')
          code[i] = ' ';
      --i;
    }
  }
  return code;
}

bool IdentifierChar(char c) {
  return IsAsciiAlnum(c) || c == '_';
}

struct Finding {
  std::string File;
  int Line;
  std::string What;
};

int LineOf(const std::string& code, std::size_t at) {
  return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The calls of the C library and the standard library that follow the process's locale, called as functions of
// their own (std:: or unqualified; a member of that name is another function).
const std::set<std::string> kLocaleCalls = {
    "strtod",   "strtof",   "strtold",    "atof",        "stod",      "stof",     "stold",    "isalpha",
    "isdigit",  "isspace",  "isalnum",    "isupper",     "islower",   "isxdigit", "ispunct",  "isprint",
    "iscntrl",  "isgraph",  "isblank",    "toupper",     "tolower",   "strcoll",  "strxfrm",  "strftime",
    "strptime", "strerror", "localeconv", "nl_langinfo", "setlocale", "put_time", "get_time", "iswalpha",
    "iswspace", "towupper", "towlower",   "mbstowcs",    "wcstombs",  "mbrtowc",  "wcrtomb"};

// printf's conversions of a floating-point value: "%f", "%.2f", "%-8.3e", "%g", "%La" ...
bool HasFloatConversion(const std::string& literal) {
  for (std::size_t i = 0; i + 1 < literal.size(); ++i) {
    if (literal[i] != '%')
      continue;
    std::size_t j = i + 1;
    if (literal[j] == '%') {
      i = j;
      continue;
    }
    while (j < literal.size() && std::string("-+ #0").find(literal[j]) != std::string::npos)
      ++j;
    while (j < literal.size() && (IsAsciiDigit(literal[j]) || literal[j] == '*' || literal[j] == '.'))
      ++j;
    while (j < literal.size() && (literal[j] == 'l' || literal[j] == 'L'))
      ++j;
    if (j < literal.size() && std::string("aAeEfFgG").find(literal[j]) != std::string::npos)
      return true;
  }
  return false;
}

std::vector<Finding> LocaleDependentCalls(const std::string& file, const std::string& text) {
  std::vector<Finding> found;
  const std::string code = WithoutComments(text);
  auto add = [&](std::size_t at, const std::string& what) { found.push_back({file, LineOf(code, at), what}); };
  for (std::size_t i = 0; i < code.size();) {
    if (code[i] == '"' || code[i] == '\'') { // literals are not calls
      const char quote = code[i];
      for (++i; i < code.size() && code[i] != quote; ++i)
        if (code[i] == '\\')
          ++i;
      ++i;
      continue;
    }
    if (!IdentifierChar(code[i]) || (i > 0 && IdentifierChar(code[i - 1]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < code.size() && IdentifierChar(code[end]))
      ++end;
    const std::string name = code.substr(i, end - i);
    std::size_t next = end;
    while (next < code.size() && (code[next] == ' ' || code[next] == '\n'))
      ++next;
    const bool called = next < code.size() && code[next] == '(';
    const bool member = i > 0 && (code[i - 1] == '.' || (i > 1 && code.compare(i - 2, 2, "->") == 0));
    const bool otherScope =
        i > 2 && code.compare(i - 2, 2, "::") == 0 &&
        !(i >= 5 && code.compare(i - 5, 5, "std::") == 0 && (i == 5 || !IdentifierChar(code[i - 6])));
    if (called && !member && !otherScope && kLocaleCalls.count(name) > 0)
      add(i, name + "()");
    if (name == "regex" && i >= 5 && code.compare(i - 5, 5, "std::") == 0)
      add(i, "std::regex");
    if (name == "global" && i >= 8 && code.compare(i - 8, 8, "locale::") == 0)
      add(i, "std::locale::global");
    // A printf of the family with a floating-point conversion in its format.
    if (called && name.find("printf") != std::string::npos && !member) {
      int depth = 0;
      std::size_t j = next;
      for (; j < code.size(); ++j) {
        if (code[j] == '(')
          ++depth;
        else if (code[j] == ')' && --depth == 0)
          break;
        else if (code[j] == '"') {
          std::size_t k = j + 1;
          for (; k < code.size() && code[k] != '"'; ++k)
            if (code[k] == '\\')
              ++k;
          if (HasFloatConversion(code.substr(j + 1, k - j - 1)))
            add(j, name + " of a floating-point value");
          j = k;
        }
      }
    }
    i = end;
  }
  // A string stream formats numbers by the global locale, which the host sets: one that does not keep the C
  // locale's is refused.
  if (code.find("stringstream") != std::string::npos && code.find("imbue(std::locale::classic())") == std::string::npos)
    add(code.find("stringstream"), "a string stream in the global locale");
  return found;
}

TEST(LocaleFree, TheFindingsOfTheSourcesCheck) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"double v = std::strtod(s, nullptr);", 1},
      {"if (isdigit(c)) {}", 1},
      {"char u = static_cast<char>(std::toupper(c));", 1},
      {"std::snprintf(b, sizeof b, \"%.2f\", v);", 1},
      {"std::snprintf(b, sizeof b,\n  \"%s %-8.3Le\", t, v);", 1},
      {"std::snprintf(b, sizeof b, \"%04d-%02d\", y, m);", 0},
      {"std::snprintf(b, sizeof b, \"100%% %s\", t);", 0},
      {"std::ostringstream out; out << 1234;", 1},
      {"std::ostringstream out; out.imbue(std::locale::classic());", 0},
      {"std::regex pattern(\"a+\");", 1},
      {"std::locale::global(std::locale(\"\"));", 1},
      {"// std::strtod in a comment\n/* isdigit(c) */ x = \"isdigit(c)\";", 0},
      {"bool d = IsAsciiDigit(c) || std::isnan(v) || field.toupper();", 0},
      {"return CStrToDouble(text);", 0},
  };
  for (const auto& [code, findings] : cases)
    EXPECT_EQ(LocaleDependentCalls("case.cpp", code).size(), static_cast<std::size_t>(findings)) << code;
}

TEST(LocaleFree, NoSourceCallsWhatFollowsTheProcesssLocale) {
  const char* source = std::getenv("KELDA_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  // What implements the C locale's conversions, the host stand-in, which takes its locale as a host does, and
  // the tests' switch that gives their process a host's locale.
  const std::set<std::string> allowed = {"platform/sys/c_locale.cpp", "platform/sys/c_locale.h",
                                         "tools/kelda-host/main.cpp", "tests/fixtures/host_locale.h"};
  std::vector<Finding> found;
  std::size_t files = 0;
  for (const char* folder : {"platform", "host", "framework", "receiving", "printing", "bank_slips", "services", "erp",
                             "tools", "tests/fixtures"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(source) / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
        continue;
      const std::string name = fs::relative(entry.path(), source).string();
      if (allowed.count(name) > 0)
        continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const std::vector<Finding> more = LocaleDependentCalls(name, text);
      found.insert(found.end(), more.begin(), more.end());
      ++files;
    }
  }
  EXPECT_GT(files, 500u);
  for (const Finding& f : found)
    ADD_FAILURE() << f.File << ":" << f.Line << ": " << f.What
                  << " follows the process's locale (platform/sys/c_locale.h has the C locale's)";
}

} // namespace
