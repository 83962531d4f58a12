// The Oracle functions the translated text calls (ORA_*), the case-sensitive LIKE and the bridge to the
// ERP routines, installed on each session's connection. Each one keeps Oracle's rules: null in, null out;
// an empty text result is null; text becomes a number only when it is one (ORA-01722).

#include "platform/engine/internal/decimal.h"
#include "platform/engine/internal/engine_core.h"
#include "platform/engine/internal/lob_packing.h"
#include "platform/engine/internal/oracle_format.h"
#include "platform/engine/internal/sql_lexer.h"
#include "platform/engine/internal/sql_parser.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

namespace kelda::engine {

namespace {

// The session pointer is the user data that RegisterFunctions hands to SQLite with every function,
// so this cast is valid only inside functions registered there.
Session& SessionOf(sqlite3_context* ctx) {
  return *static_cast<Session*>(sqlite3_user_data(ctx));
}

// Bytes of a blob argument. A zero-length blob gives a null pointer from sqlite3_value_blob, which
// becomes an empty view. The blob call comes before sqlite3_value_bytes, the order SQLite needs
// for the count to match the returned bytes.
std::string_view BytesOf(sqlite3_value* v) {
  const void* b = sqlite3_value_blob(v);
  return b ? std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(sqlite3_value_bytes(v)))
           : std::string_view();
}

// Only SQL NULL counts here. An empty text is a text value, and callers that need Oracle's
// empty-is-null rule get it from ResultText on output.
bool IsNull(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_NULL;
}

// Text of any value as UTF-8, with SQLite converting numbers to text. The byte count is read after
// the text call, so it measures the converted form.
std::string_view TextOf(sqlite3_value* v) {
  const unsigned char* t = sqlite3_value_text(v);
  return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_value_bytes(v)))
           : std::string_view();
}

// Reads the session's NLS numeric characters by position: the first is the decimal mark, the
// second the group separator.
NumericChars NumericCharsOf(Session& s) {
  NumericChars chars;
  chars.decimal = s.NlsNumericCharacters()[0];
  chars.group = s.NlsNumericCharacters()[1];
  return chars;
}

// A numeric argument: integer or real; text converts or raises ORA-01722.
using Num = OracleNumber;

// SQLite's storage class picks the form. An integer stays exact in i with integer set, a real goes
// to d, and text and blobs are parsed by ParseOracleNumber with its default characters, not the
// session's. Null is not handled here, so callers test for it first.
Num NumOf(sqlite3_value* v) {
  Num n;
  switch (sqlite3_value_type(v)) {
  case SQLITE_INTEGER:
    n.integer = true;
    n.i = sqlite3_value_int64(v);
    return n;
  case SQLITE_FLOAT:
    n.d = sqlite3_value_double(v);
    return n;
  default: {
    auto parsed = ParseOracleNumber(TextOf(v));
    if (!parsed)
      RaiseOracle(ora::InvalidNumber, "invalid number");
    return *parsed;
  }
  }
}

// A numeric argument used as a count or position, kept in range so huge values cannot overflow.
long long WholeOf(sqlite3_value* v) {
  // A NaN count or position becomes zero instead of reaching the cast.
  double d = NumOf(v).Value();
  if (std::isnan(d))
    return 0;
  // Clamping to plus or minus 1e15 keeps the double inside long long's range before the cast.
  // trunc goes toward zero: 2.7 gives 2, -2.7 gives -2, and 1e300 gives 1000000000000000.
  return static_cast<long long>(std::trunc(std::clamp(d, -1e15, 1e15)));
}

// A computed number, as its decimal on 15 significant digits.
void ResultNumber(sqlite3_context* ctx, double d) {
  // NaN and infinity have no Oracle number form, so they raise numeric overflow instead of
  // reaching SQLite.
  if (std::isnan(d) || std::isinf(d))
    RaiseOracle(ora::NumericOverflow, "numeric overflow");
  d = Canonical(d);
  // Whole values below 9e15 in magnitude go out as integers, so 2.0 comes back as 2 and prints and
  // compares as an integer. Fractions and larger values stay doubles.
  if (std::floor(d) == d && std::fabs(d) < 9.0e15)
    sqlite3_result_int64(ctx, static_cast<long long>(d));
  else
    sqlite3_result_double(ctx, d);
}

void ResultNumber(sqlite3_context* ctx, const Num& n) {
  // An exact integer goes out untouched. A real passes through the overflow check and the 15-digit
  // canonical form above.
  n.integer ? sqlite3_result_int64(ctx, n.i) : ResultNumber(ctx, n.d);
}

// Orders two numbers, integers on their exact values.
bool Less(const Num& a, const Num& b) {
  // A mixed pair, or two reals, compares on the double values.
  return a.integer && b.integer ? a.i < b.i : a.Value() < b.Value();
}

void ResultText(sqlite3_context* ctx, const std::string& text) {
  // Oracle has no empty string, so an empty result goes out as NULL. SQLITE_TRANSIENT makes SQLite
  // copy the bytes, because the string dies when the caller returns.
  if (text.empty())
    sqlite3_result_null(ctx);
  else
    sqlite3_result_text64(ctx, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The text of a value as Oracle converts it implicitly.
std::string TextForm(Session& s, sqlite3_value* v) {
  // Null gives an empty string, which ResultText turns back into null. Integers print as plain
  // digits. Reals print as Oracle number text with the session's decimal mark. Text and blobs give
  // their bytes.
  switch (sqlite3_value_type(v)) {
  case SQLITE_NULL:
    return std::string();
  case SQLITE_INTEGER:
    return std::to_string(sqlite3_value_int64(v));
  case SQLITE_FLOAT:
    return OracleNumberText(sqlite3_value_double(v), NumericCharsOf(s));
  default:
    return std::string(TextOf(v));
  }
}

// A stored number is already a date value and passes through as a double. Text is parsed with the
// session's NLS date format, and the session's SYSDATE is also handed to ParseDateMask.
double DateOf(Session& s, sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
  case SQLITE_INTEGER:
  case SQLITE_FLOAT:
    return sqlite3_value_double(v);
  default:
    return ParseDateMask(TextOf(v), s.NlsDateFormat(), s.SysDate());
  }
}

// Runs a function body, turning exceptions into SQLite errors; the exception itself waits in the session
// so the statement rethrows it unchanged.
template <typename F> void Guard(sqlite3_context* ctx, F&& body) {
  // Every ORA function that can throw runs its body through this. The catch order matters: the
  // engine's Exception comes first so its Oracle message reaches SQLite, then standard exceptions,
  // then anything else.
  try {
    body();
  } catch (const Exception& e) {
    Session& s = SessionOf(ctx);
    // sqlite3_result_error carries only the message text. The exception object itself, with its
    // Oracle code and type, travels through Pending.
    s.Core().Pending = std::current_exception();
    sqlite3_result_error(ctx, e.Message.c_str(), -1);
  } catch (const std::exception& e) {
    // A standard exception keeps its what() text as SQLite's error message.
    Session& s = SessionOf(ctx);
    s.Core().Pending = std::current_exception();
    sqlite3_result_error(ctx, e.what(), -1);
  } catch (...) { // nothing may unwind through SQLite's C frames
    Session& s = SessionOf(ctx);
    s.Core().Pending = std::current_exception();
    sqlite3_result_error(ctx, "unknown error in a routine", -1);
  }
}

// The signature SQLite expects of a scalar function. Each ORA_FN body below is declared through
// it, so ctx, argc and argv are always in scope.
#define ORA_FN(name) void name(sqlite3_context* ctx, int argc, sqlite3_value** argv)
// Returns NULL as soon as any argument is null. Its return leaves only the enclosing lambda or
// function, so it must be the first step of a Guard body.
#define NULL_IF_ANY_NULL()                                                                                             \
  for (int k = 0; k < argc; ++k)                                                                                       \
    if (IsNull(argv[k])) {                                                                                             \
      sqlite3_result_null(ctx);                                                                                        \
      return;                                                                                                          \
    }

// ORA_NUM is the implicit conversion of one value to a number. Integers and reals pass unchanged,
// text must parse or raise invalid number, and null stays null.
ORA_FN(FnNum) {
  Guard(ctx, [&] {
    (void)argc;
    if (IsNull(argv[0]))
      return sqlite3_result_null(ctx);
    Num n = NumOf(argv[0]);
    if (n.integer)
      sqlite3_result_int64(ctx, n.i);
    else
      sqlite3_result_double(ctx, n.d);
  });
}

// TO_NUMBER: text with a mask is parsed by that mask, plain text with the session's decimal and
// group characters, and numbers pass through unchanged.
ORA_FN(FnToNumber) {
  Guard(ctx, [&] {
    // A null value or a null mask gives null before any parsing is tried.
    if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1])))
      return sqlite3_result_null(ctx);
    // A mask applies only to text. A number given with a mask falls through to the unchanged path
    // below.
    if (argc > 1 && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
      auto parsed = ParseNumberMask(TextOf(argv[0]), TextOf(argv[1]), NumericCharsOf(SessionOf(ctx)));
      if (!parsed)
        RaiseOracle(ora::InvalidNumber, "invalid number");
      return ResultNumber(ctx, *parsed);
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
      auto parsed = ParseOracleNumber(TextOf(argv[0]), NumericCharsOf(SessionOf(ctx)));
      if (!parsed)
        RaiseOracle(ora::InvalidNumber, "invalid number");
      return ResultNumber(ctx, *parsed);
    }
    // Values that are not text (numbers and blobs) go through NumOf, so a blob is parsed with the
    // default characters.
    Num n = NumOf(argv[0]);
    n.integer ? sqlite3_result_int64(ctx, n.i) : sqlite3_result_double(ctx, n.d);
  });
}

// ORA_NUMSCALE(x, scale, precision): a value for a NUMBER(p,s) column, rounded to s decimals; past p digits
// it raises ORA-01438.
ORA_FN(FnNumScale) {
  Guard(ctx, [&] {
    (void)argc;
    if (IsNull(argv[0]))
      return sqlite3_result_null(ctx);
    Num n = NumOf(argv[0]);
    // Scale and precision arrive as integer literals in the translated text.
    int scale = sqlite3_value_int(argv[1]);
    int precision = sqlite3_value_int(argv[2]);
    // Integers need no rounding when the scale is zero or more, only the digit check, and they are
    // returned as the same integer.
    if (n.integer && scale >= 0) {
      CheckIntegerPrecision(n.i, precision, scale);
      return sqlite3_result_int64(ctx, n.i);
    }
    // Reals and negative scales are rounded first. The precision check then sees the rounded
    // value, not the input.
    double value = DecimalRound(n.Value(), scale);
    CheckPrecision(value, precision, scale);
    ResultNumber(ctx, value);
  });
}

// ORA_FIT(text, size, column, pad): a value for a VARCHAR2(n) or CHAR(n) column: at most n characters
// (ORA-12899), and a CHAR's blank-padded to n.
ORA_FN(FnFit) {
  Guard(ctx, [&] {
    (void)argc;
    if (IsNull(argv[0]))
      return sqlite3_result_null(ctx);
    // The value in its implicit text form, so a number written into a text column is measured by
    // its digits.
    std::string text = TextForm(SessionOf(ctx), argv[0]);
    std::size_t size = static_cast<std::size_t>(sqlite3_value_int(argv[1]));
    // Length counts UTF-8 characters, not bytes: 'é' counts as one.
    std::size_t length = Utf8Length(text);
    // For example, 'abcd' into VARCHAR2(3) raises with actual 4 and maximum 3. The third argument
    // only names the column in the message.
    if (length > size)
      RaiseOracle(ora::ColumnValueTooLarge, "value too large for column \"" + std::string(TextOf(argv[2])) +
                                                "\" (actual: " + std::to_string(length) +
                                                ", maximum: " + std::to_string(size) + ")");
    // The fourth argument marks a CHAR column: 'ab' into CHAR(5) becomes 'ab' followed by three
    // blanks. Other values keep their length.
    if (sqlite3_value_int(argv[3]) && length < size)
      text.append(size - length, ' ');
    ResultText(ctx, text);
  });
}

// An integral operand as an exact integer, where 128 bits hold it: an integer, or a double whose decimal has no
// fraction (1e20).
bool ExactIntegral(const Num& n, __int128& value) {
  // An integer is exact as it stands.
  if (n.integer) {
    value = n.i;
    return true;
  }
  if (!std::isfinite(n.d))
    return false;
  // The double is read as at most 15 significant digits and a power of ten: 1e20 gives coefficient
  // 1 and exponent 20.
  const Decimal15 d = DecimalOf(n.d);
  // A negative exponent means a fraction, which is not integral. The 22 cap keeps 15 digits times
  // 10^22 inside 128 bits.
  if (d.exponent < 0 || d.exponent > 22)
    return false;
  __int128 power = 1;
  for (int k = 0; k < d.exponent; ++k)
    power *= 10;
  // For example, 1e20 becomes 1 times 10^20 = 100000000000000000000, exact.
  value = d.coefficient * power;
  return true;
}

// a + b, a - b, a * b on exact integers; false when 128 bits do not hold the result.
bool ExactOperation(char op, __int128 a, __int128 b, __int128& result) {
  // The builtins report overflow as true, hence the negation. Any operator other than + and -
  // multiplies.
  switch (op) {
  case '+':
    return !__builtin_add_overflow(a, b, &result);
  case '-':
    return !__builtin_sub_overflow(a, b, &result);
  default:
    return !__builtin_mul_overflow(a, b, &result);
  }
}

// +, - and * as Oracle's: integers exact, and a result past 64 bits refused unless 15 significant digits hold it
// (SQLite's own operators would make it a double, 9223372036854775807 * 2 becoming 18446744073709551616); other
// numbers the decimal on 15 significant digits (0.1 + 0.2 is 0.3).
template <char Op> void FnArithmetic(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // This fast path runs outside Guard: it neither throws nor converts text.
  const int left = sqlite3_value_type(argv[0]), right = sqlite3_value_type(argv[1]);
  if (left == SQLITE_NULL || right == SQLITE_NULL)
    return sqlite3_result_null(ctx);
  // Two integers whose result fits in 64 bits return at once, with no exception setup: 2 + 3 gives
  // 5 here.
  if (left == SQLITE_INTEGER && right == SQLITE_INTEGER) {
    const long long a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
    long long r = 0;
    const bool over = Op == '+'   ? __builtin_add_overflow(a, b, &r)
                      : Op == '-' ? __builtin_sub_overflow(a, b, &r)
                                  : __builtin_mul_overflow(a, b, &r);
    if (!over)
      return sqlite3_result_int64(ctx, r);
  }
  // Reached for 64-bit overflow, reals, and text operands. Text converts or raises inside the
  // guard.
  Guard(ctx, [&] {
    const Num a = NumOf(argv[0]), b = NumOf(argv[1]);
    // The double result decides below whether the exact path is needed, and serves as the answer
    // when it is not.
    const double r = Op == '+' ? a.Value() + b.Value() : Op == '-' ? a.Value() - b.Value() : a.Value() * b.Value();
    __int128 x = 0, y = 0, exact = 0;
    // Integral operands whose result a double may not hold (past 2^53: 9007199254740993 + 0.0, 1e20 + 1), on
    // their exact digits.
    if ((a.integer && b.integer) ||
        (std::fabs(r) >= 9007199254740992.0 && ExactIntegral(a, x) && ExactIntegral(b, y))) {
      // Two integers take their values directly. Otherwise ExactIntegral has already filled x and
      // y. For example, 9223372036854775807 * 2 overflows 64 bits above but fits in 128 here.
      if (a.integer && b.integer)
        x = a.i, y = b.i;
      // When even 128 bits overflow, the double result below answers instead.
      if (ExactOperation(Op, x, y, exact))
        return ResultNumber(ctx, IntegerResult(exact));
    }
    // Only a result past a double's range raises. A large finite result goes out as a double in
    // canonical form.
    if (!std::isfinite(r)) // past a double
      RaiseOracle(ora::NumericOverflow, "numeric overflow");
    sqlite3_result_double(ctx, Canonical(r));
  });
}

// Division: null gives null, text converts, and integer quotients stay integers when they divide
// evenly.
ORA_FN(FnDiv) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    Num a = NumOf(argv[0]);
    Num b = NumOf(argv[1]);
    // A zero divisor raises whether it is an integer or a real.
    if (b.Value() == 0)
      RaiseOracle(ora::DivisionByZero, "divisor is equal to zero");
    if (a.integer && b.integer && b.i == -1) // the one quotient of integers past 64 bits: -(-2^63), refused
      return ResultNumber(ctx, IntegerResult(-static_cast<__int128>(a.i)));
    // An even integer quotient stays exact: 6 / 3 gives 2, while 7 / 2 falls through to the double
    // 3.5.
    if (a.integer && b.integer && b.i != 0 && a.i % b.i == 0)
      return sqlite3_result_int64(ctx, a.i / b.i);
    // Reals and uneven quotients go out in the 15-digit decimal form with overflow checked.
    ResultNumber(ctx, a.Value() / b.Value());
  });
}

// Each argument's text form is appended. A null adds nothing, so 'a' || NULL is 'a', and only
// all-null or all-empty arguments give null.
ORA_FN(FnConcat) {
  Guard(ctx, [&] {
    Session& s = SessionOf(ctx);
    std::string out;
    for (int k = 0; k < argc; ++k)
      out += TextForm(s, argv[k]);
    ResultText(ctx, out);
  });
}

// Implicit conversion to text. Null, and anything whose text is empty, gives null.
ORA_FN(FnText) {
  Guard(ctx, [&] {
    (void)argc;
    ResultText(ctx, TextForm(SessionOf(ctx), argv[0]));
  });
}

// A date needed as text. Text passes as it is, and a number is formatted in the session's date
// format; that session format is why the helper is registered as not deterministic.
ORA_FN(FnDateText) {
  Guard(ctx, [&] {
    (void)argc;
    if (IsNull(argv[0]))
      return sqlite3_result_null(ctx);
    Session& s = SessionOf(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
      return ResultText(ctx, std::string(TextOf(argv[0])));
    ResultText(ctx, FormatDateMask(sqlite3_value_double(argv[0]), s.NlsDateFormat()));
  });
}

// A date computed by arithmetic: it must stay within the years a DATE holds.
ORA_FN(FnDateVal) {
  Guard(ctx, [&] {
    (void)argc;
    if (IsNull(argv[0]))
      return sqlite3_result_null(ctx);
    // Only the range is checked. The argument itself is returned, keeping its storage class.
    double date = sqlite3_value_double(argv[0]);
    CheckDateRange(date);
    sqlite3_result_value(ctx, argv[0]);
  });
}

// Implicit conversion to a date, using DateOf: numbers pass through and text is parsed in the
// session's date format.
ORA_FN(FnAsDate) {
  Guard(ctx, [&] {
    (void)argc;
    if (IsNull(argv[0]))
      return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, DateOf(SessionOf(ctx), argv[0]));
  });
}

// ORA_TO_CHAR(x, [mask, [nls,]] isDate)
ORA_FN(FnToChar) {
  // TO_CHAR's argument list always ends with the date flag that PlainCall appends.
  Guard(ctx, [&] {
    Session& s = SessionOf(ctx);
    // The last argument is 1 when the translator knew the first argument was a DATE. n counts the
    // arguments before the flag.
    bool isDate = sqlite3_value_int(argv[argc - 1]) != 0;
    int n = argc - 1;
    if (IsNull(argv[0]) || (n > 1 && IsNull(argv[1])))
      return sqlite3_result_null(ctx);
    int type = sqlite3_value_type(argv[0]);
    // With no mask, a known date stored as a number prints in the session's date format. Anything
    // else, including a date held as text, prints as its implicit text.
    if (n == 1) {
      if (isDate && type != SQLITE_TEXT)
        return ResultText(ctx, FormatDateMask(sqlite3_value_double(argv[0]), s.NlsDateFormat()));
      return ResultText(ctx, TextForm(s, argv[0]));
    }
    std::string_view mask = TextOf(argv[1]);
    // With a mask and a value not known as a date, a number mask formats the value as a number,
    // with integers on their exact digits.
    if (!isDate && IsNumberMask(mask)) {
      Num value = NumOf(argv[0]);
      return ResultText(ctx, value.integer ? FormatNumberMask(value.i, mask, NumericCharsOf(s))
                                           : FormatNumberMask(value.d, mask, NumericCharsOf(s)));
    }
    // Otherwise the mask is treated as a date mask, and a text value is first read as a date in
    // the session's format.
    double date = type == SQLITE_TEXT ? DateOf(s, argv[0]) : sqlite3_value_double(argv[0]);
    ResultText(ctx, FormatDateMask(date, mask));
  });
}

// ORA_TO_DATE(x, [mask, [nls,]] isDate)
ORA_FN(FnToDate) {
  // TO_DATE takes the same trailing date flag as TO_CHAR.
  Guard(ctx, [&] {
    Session& s = SessionOf(ctx);
    bool isDate = sqlite3_value_int(argv[argc - 1]) != 0;
    int n = argc - 1;
    if (IsNull(argv[0]) || (n > 1 && IsNull(argv[1])))
      return sqlite3_result_null(ctx);
    // Without a mask, the session's date format reads the text.
    std::string mask = n > 1 ? std::string(TextOf(argv[1])) : s.NlsDateFormat();
    int type = sqlite3_value_type(argv[0]);
    std::string text;
    // The text to parse: text as given, a DATE through its session-format text, and any other
    // number through its implicit text.
    if (type == SQLITE_TEXT)
      text = std::string(TextOf(argv[0]));
    else if (isDate) // a DATE given to TO_DATE goes through its text in the session's format
      text = FormatDateMask(sqlite3_value_double(argv[0]), s.NlsDateFormat());
    else
      text = TextForm(s, argv[0]);
    // The result is always a date number, even when the input was one already.
    sqlite3_result_double(ctx, ParseDateMask(text, mask, s.SysDate()));
  });
}

// An integer cut or rounded to tens, hundreds... (negative places) on its exact digits: ROUND(-2^63, -1)
// passes 64 bits and is refused; a double would change the digits kept.
OracleNumber IntegerPlaces(long long value, int places, bool round) {
  // 10^38 is the largest power of ten that 128 bits hold, so more than 38 places left of the point
  // leaves zero for any 64-bit value.
  if (places < -38)
    return IntegerResult(0);
  __int128 unit = 1;
  for (int k = 0; k < -places; ++k)
    unit *= 10;
  const __int128 v = value;
  // Division truncates toward zero, so kept has the value's sign: 1234 at -2 places keeps 1200
  // with rest 34, and -1250 keeps -1200 with rest -50.
  __int128 kept = v / unit * unit;
  const __int128 rest = v - kept;
  // Rounding adds one unit away from zero when the rest is at least half: 1250 gives 1300, -1250
  // gives -1300, and 1249 gives 1200.
  if (round && (rest < 0 ? -rest : rest) * 2 >= unit) // half away from zero
    kept += v < 0 ? -unit : unit;
  return IntegerResult(kept);
}

// A text second argument means date truncation to that format unit. Otherwise the value is
// truncated as a number to places decimals, which defaults to 0.
ORA_FN(FnTrunc) {
  Guard(ctx, [&] {
    if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1])))
      return sqlite3_result_null(ctx);
    if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
      return sqlite3_result_double(ctx, TruncDate(DateOf(SessionOf(ctx), argv[0]), TextOf(argv[1])));
    }
    Num n = NumOf(argv[0]);
    // The places value is clamped so the cast to int cannot overflow.
    int places = argc > 1 ? static_cast<int>(std::clamp<long long>(WholeOf(argv[1]), -1000000, 1000000)) : 0;
    // An integer with zero or more places is already exact and returned as it is.
    if (n.integer)
      return ResultNumber(ctx, places >= 0 ? n : IntegerPlaces(n.i, places, false));
    ResultNumber(ctx, DecimalTrunc(n.Value(), places));
  });
}

// The same split as TRUNC: a text second argument rounds a date to that unit, and anything else
// rounds a number half away from zero.
ORA_FN(FnRound) {
  Guard(ctx, [&] {
    if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1])))
      return sqlite3_result_null(ctx);
    if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
      return sqlite3_result_double(ctx, RoundDate(DateOf(SessionOf(ctx), argv[0]), TextOf(argv[1])));
    }
    Num n = NumOf(argv[0]);
    int places = argc > 1 ? static_cast<int>(std::clamp<long long>(WholeOf(argv[1]), -1000000, 1000000)) : 0;
    if (n.integer)
      return ResultNumber(ctx, places >= 0 ? n : IntegerPlaces(n.i, places, true));
    ResultNumber(ctx, DecimalRound(n.Value(), places));
  });
}

// --- character positions in UTF-8 text
std::vector<std::size_t> CharStarts(std::string_view s) {
  // Reserving one slot per byte covers the worst case, where every character is a single byte.
  std::vector<std::size_t> starts;
  starts.reserve(s.size());
  // Every byte that is not a UTF-8 continuation byte starts a character: "aé" (61 C3 A9) gives
  // starts {0, 1}.
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
      starts.push_back(i);
  return starts;
}

// from and count are in characters, and the slice is clipped at the end. In "aéb", from 1 with
// count 5 gives "éb", and from past the end gives empty.
std::string Chars(std::string_view s, const std::vector<std::size_t>& starts, std::size_t from, std::size_t count) {
  if (from >= starts.size() || count == 0)
    return std::string();
  std::size_t begin = starts[from];
  std::size_t endIndex = from + count;
  std::size_t end = endIndex >= starts.size() ? s.size() : starts[endIndex];
  return std::string(s.substr(begin, end - begin));
}

// LPAD and RPAD share this body; left chooses the side the fill goes on. Width is measured in
// characters.
void Pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
  Guard(ctx, [&] {
    if (IsNull(argv[0]) || IsNull(argv[1]) || (argc > 2 && IsNull(argv[2])))
      return sqlite3_result_null(ctx);
    Session& s = SessionOf(ctx);
    std::string text = TextForm(s, argv[0]);
    long long widthValue = WholeOf(argv[1]);
    // A width below one gives null, as does a null pad.
    if (widthValue < 1)
      return sqlite3_result_null(ctx);
    // Widths above 32767 raise instead of building a huge string.
    if (widthValue > 32767) // the longest text a VARCHAR2 holds in SQL
      RaiseOracle(ora::ColumnTooLong, "specified length too long for its datatype");
    std::size_t width = static_cast<std::size_t>(widthValue);
    std::string pad = argc > 2 ? TextForm(s, argv[2]) : std::string(" ");
    auto starts = CharStarts(text);
    // A text already as wide as asked, or wider, is cut to width characters with no pad:
    // RPAD('abcd', 2) is 'ab'.
    if (starts.size() >= width)
      return ResultText(ctx, Chars(text, starts, 0, width));
    std::size_t need = width - starts.size();
    auto padStarts = CharStarts(pad);
    if (padStarts.empty()) // a pad of stray continuation bytes holds no character
      return sqlite3_result_null(ctx);
    std::string fill;
    // The pad repeats character by character: RPAD('a', 5, 'xy') needs 4, fills 'xyxy' and gives
    // 'axyxy'; LPAD('7', 3, '0') gives '007'.
    for (std::size_t k = 0; k < need; ++k)
      fill += Chars(pad, padStarts, k % padStarts.size(), 1);
    ResultText(ctx, left ? fill + text : text + fill);
  });
}

ORA_FN(FnRpad) {
  Pad(ctx, argc, argv, false);
}
ORA_FN(FnLpad) {
  Pad(ctx, argc, argv, true);
}

// SUBSTR counts characters, not bytes, and SUBSTRB shares this body.
ORA_FN(FnSubstr) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    std::string text = TextForm(SessionOf(ctx), argv[0]);
    auto starts = CharStarts(text);
    long long length = static_cast<long long>(starts.size());
    long long start = WholeOf(argv[1]);
    // Position 0 counts as 1, as in Oracle.
    if (start == 0)
      start = 1;
    // A negative start counts from the end: in 'hello', -3 becomes 5 - 3 + 1 = 3.
    if (start < 0)
      start = length + start + 1;
    // A start still outside the text gives null.
    if (start < 1 || start > length)
      return sqlite3_result_null(ctx);
    long long count = length - start + 1;
    if (argc > 2) {
      // SUBSTR('hello', -3, 2) keeps min(3, 2) = 2 characters, 'll'. A count below one gives null.
      long long c = WholeOf(argv[2]);
      if (c < 1)
        return sqlite3_result_null(ctx);
      count = std::min<long long>(count, c);
    }
    ResultText(ctx, Chars(text, starts, static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
  });
}

// INSTR works in characters. The start may be negative to search backward, and occurrence picks
// the n-th match.
ORA_FN(FnInstr) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    Session& s = SessionOf(ctx);
    std::string text = TextForm(s, argv[0]);
    std::string sub = TextForm(s, argv[1]);
    long long start = argc > 2 ? WholeOf(argv[2]) : 1;
    long long occurrence = argc > 3 ? WholeOf(argv[3]) : 1;
    // An occurrence below one raises instead of matching.
    if (occurrence < 1)
      RaiseOracle(ora::ArgumentOutOfRange, "argument is out of range");
    if (start == 0)
      return sqlite3_result_int(ctx, 0);
    auto starts = CharStarts(text);
    long long n = static_cast<long long>(starts.size());
    // compare works byte by byte from the character's start and clips at the text's end, so a
    // match running past the end simply fails.
    auto matchAt = [&](long long pos) { // 0-based character position
      return text.compare(starts[static_cast<std::size_t>(pos)], sub.size(), sub) == 0;
    };
    long long found = 0;
    if (start > 0) {
      // The forward search starts at the given position and counts matches until the wanted
      // occurrence.
      for (long long p = start - 1; p < n; ++p)
        if (matchAt(p) && ++found == occurrence)
          return sqlite3_result_int64(ctx, p + 1);
    } else {
      // The backward search starts at character n + start: INSTR('abcabc', 'b', -1) tries p 5
      // ('c'), then p 4 matches and gives 5. A start before the first character skips the loop and
      // gives 0.
      for (long long p = n + start; p >= 0; --p)
        if (matchAt(p) && ++found == occurrence)
          return sqlite3_result_int64(ctx, p + 1);
    }
    sqlite3_result_int(ctx, 0);
  });
}

// The length of the implicit text form in characters, so a number is measured by its printed
// digits.
ORA_FN(FnLength) {
  Guard(ctx, [&] {
    (void)argc;
    if (IsNull(argv[0]))
      return sqlite3_result_null(ctx);
    std::string text = TextForm(SessionOf(ctx), argv[0]);
    sqlite3_result_int64(ctx, static_cast<long long>(Utf8Length(text)));
  });
}

std::string TrimSet(std::string_view text, std::string_view set, bool leading, bool trailing) {
  // A character is in the set when its bytes occur in the set's text.
  auto inSet = [&](std::string_view ch) { return set.find(ch) != std::string_view::npos; };
  auto starts = CharStarts(text);
  std::size_t b = 0, e = starts.size();
  auto charAt = [&](std::size_t k) {
    std::size_t from = starts[k];
    std::size_t to = k + 1 < starts.size() ? starts[k + 1] : text.size();
    return text.substr(from, to - from);
  };
  // Leading and trailing trims move two character indexes toward each other, so they never cross.
  if (leading)
    while (b < e && inSet(charAt(b)))
      ++b;
  if (trailing)
    while (e > b && inSet(charAt(e - 1)))
      --e;
  // Trimming everything gives an empty string, which ResultText returns as null.
  if (b >= e)
    return std::string();
  std::size_t from = starts[b];
  std::size_t to = e < starts.size() ? starts[e] : text.size();
  return std::string(text.substr(from, to - from));
}

// The mode arrives as a literal from the translator; the set character and the value may be any
// expressions.
ORA_FN(FnTrim) { // ORA_TRIM(mode, char, value)
  Guard(ctx, [&] {
    (void)argc;
    if (IsNull(argv[1]) || IsNull(argv[2]))
      return sqlite3_result_null(ctx);
    Session& s = SessionOf(ctx);
    std::string mode(TextOf(argv[0]));
    std::string set = TextForm(s, argv[1]);
    // The set must be exactly one character: TRIM('xy' FROM v) raises.
    if (Utf8Length(set) != 1)
      RaiseOracle(ora::TrimSetTooLong, "trim set should have only one character");
    // BOTH trims both sides, LEADING only the front, TRAILING only the back.
    ResultText(ctx, TrimSet(TextForm(s, argv[2]), set, mode != "TRAILING", mode != "LEADING"));
  });
}

// LTRIM's set defaults to a blank, and each character of the set counts: LTRIM('xxaxb', 'x') gives
// 'axb'.
ORA_FN(FnLtrim) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    Session& s = SessionOf(ctx);
    ResultText(ctx, TrimSet(TextForm(s, argv[0]), argc > 1 ? TextForm(s, argv[1]) : " ", true, false));
  });
}

// RTRIM's set defaults to a blank, and each character of the set counts: RTRIM('abcxyx', 'xy')
// gives 'abc'.
ORA_FN(FnRtrim) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    Session& s = SessionOf(ctx);
    ResultText(ctx, TrimSet(TextForm(s, argv[0]), argc > 1 ? TextForm(s, argv[1]) : " ", false, true));
  });
}

ORA_FN(FnReplace) {
  Guard(ctx, [&] {
    if (IsNull(argv[0]))
      return sqlite3_result_null(ctx);
    Session& s = SessionOf(ctx);
    std::string text = TextForm(s, argv[0]);
    // A missing or null search text returns the text unchanged. A null replacement has empty text,
    // so the matches are removed: REPLACE('a-b-c', '-') gives 'abc'.
    if (argc < 2 || IsNull(argv[1]))
      return ResultText(ctx, text);
    std::string from = TextForm(s, argv[1]);
    std::string to = argc > 2 ? TextForm(s, argv[2]) : std::string();
    std::string out;
    std::size_t pos = 0;
    for (;;) {
      // The search resumes after each replaced piece, so inserted text is never searched again:
      // REPLACE('aaa', 'a', 'aa') gives 'aaaaaa'.
      std::size_t hit = text.find(from, pos);
      if (hit == std::string::npos) {
        out.append(text, pos, std::string::npos);
        break;
      }
      out.append(text, pos, hit - pos);
      out += to;
      pos = hit + from.size();
    }
    ResultText(ctx, out);
  });
}

// TRANSLATE maps character by character from the second argument's characters to the third's. Any
// null argument gives null.
ORA_FN(FnTranslate) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    Session& s = SessionOf(ctx);
    std::string text = TextForm(s, argv[0]), from = TextForm(s, argv[1]), to = TextForm(s, argv[2]);
    auto ts = CharStarts(text), fs = CharStarts(from), os = CharStarts(to);
    std::vector<std::string> fromChars, toChars;
    for (std::size_t k = 0; k < fs.size(); ++k)
      fromChars.push_back(Chars(from, fs, k, 1));
    for (std::size_t k = 0; k < os.size(); ++k)
      toChars.push_back(Chars(to, os, k, 1));
    std::string out;
    for (std::size_t k = 0; k < ts.size(); ++k) {
      std::string ch = Chars(text, ts, k, 1);
      // When a character occurs twice in the from list, its first occurrence decides its mapping.
      auto it = std::find(fromChars.begin(), fromChars.end(), ch);
      if (it == fromChars.end()) {
        out += ch;
        continue;
      }
      std::size_t index = static_cast<std::size_t>(it - fromChars.begin());
      // A from character with no counterpart in the to list is dropped: TRANSLATE('1,234', '1,',
      // '1') gives '1234'.
      if (index < toChars.size())
        out += toChars[index];
    }
    ResultText(ctx, out);
  });
}

// UPPER, LOWER and INITCAP: the text of the argument mapped letter by letter; null stays null.
template <std::string (*Map)(std::string_view)> ORA_FN(FnCaseMap) {
  // One body serves each case mapping; the template argument picks the mapping, and the result
  // follows ResultText's empty-is-null rule.
  Guard(ctx, [&] {
    (void)argc;
    if (IsNull(argv[0]))
      return sqlite3_result_null(ctx);
    ResultText(ctx, Map(TextForm(SessionOf(ctx), argv[0])));
  });
}

// ABS keeps an integer exact through the 128-bit IntegerResult. A real keeps its double.
ORA_FN(FnAbs) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    Num n = NumOf(argv[0]);
    if (n.integer) // ABS(-2^63) is past 64 bits: refused
      return ResultNumber(ctx, IntegerResult(n.i < 0 ? -static_cast<__int128>(n.i) : n.i));
    sqlite3_result_double(ctx, std::fabs(n.d));
  });
}

// MOD follows Oracle's sign rule: the result carries the dividend's sign, as C++'s % does for
// integers.
ORA_FN(FnMod) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    Num a = NumOf(argv[0]), b = NumOf(argv[1]);
    if (b.Value() == 0) // MOD(m, 0) is m
      return a.integer ? sqlite3_result_int64(ctx, a.i) : sqlite3_result_double(ctx, a.d);
    // Any integer divided by -1 leaves 0. Answering directly avoids LLONG_MIN % -1, which
    // overflows. For example, MOD(-7, 2) gives -1.
    if (a.integer && b.integer)
      return sqlite3_result_int64(ctx, b.i == -1 ? 0 : a.i % b.i);
    // m - n * TRUNC(m / n), each step on its decimal: MOD(0.3, 0.1) is 0.
    double m = a.Value(), n = b.Value();
    // For example, MOD(1, 0.3): 1 / 0.3 reads 3.333..., truncates to 3, and the rest is 1 - 0.9 =
    // 0.1.
    double q = std::trunc(Canonical(m / n));
    double r = Canonical(m - Canonical(n * q));
    if (r != 0 && (r < 0) != (m < 0)) // the quotient rounded up to the next whole
      r = Canonical(m - Canonical(n * (q - (q > 0 ? 1 : -1))));
    ResultNumber(ctx, r);
  });
}

// Applies a one-argument double function. ResultNumber turns a NaN or infinite result into numeric
// overflow and a whole result into an integer.
void MathFn(sqlite3_context* ctx, int argc, sqlite3_value** argv, double (*f)(double)) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    ResultNumber(ctx, f(NumOf(argv[0]).Value()));
  });
}
// FLOOR(-2.5) gives -3, returned as an integer through ResultNumber.
ORA_FN(FnFloor) {
  MathFn(ctx, argc, argv, [](double x) { return std::floor(x); });
}
ORA_FN(FnCeil) {
  MathFn(ctx, argc, argv, [](double x) { return std::ceil(x); });
}
ORA_FN(FnSign) {
  MathFn(ctx, argc, argv, [](double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; });
}
// A negative argument raises with the value in the message instead of yielding NaN.
ORA_FN(FnSqrt) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    double x = NumOf(argv[0]).Value();
    if (x < 0)
      RaiseOracle(ora::ArgumentOutOfRange, "argument '" + OracleNumberText(x) + "' is out of range");
    ResultNumber(ctx, std::sqrt(x));
  });
}

// base^exponent on exact integers by squaring; false when 128 bits do not hold it.
bool IntegerPower(__int128 base, long long exponent, __int128& result) {
  // Squaring on the exponent's bits: for 3^5 (binary 101), result becomes 3 with base 9, then base
  // 81, then result 243.
  result = 1;
  while (exponent > 0) {
    if ((exponent & 1) != 0 && __builtin_mul_overflow(result, base, &result))
      return false;
    exponent >>= 1;
    // The base is squared only when another bit remains, so an unused final square cannot report a
    // false overflow.
    if (exponent > 0 && __builtin_mul_overflow(base, base, &base))
      return false;
  }
  return true;
}

// POWER keeps integers exact where it can and falls back to std::pow for negative exponents and
// reals.
ORA_FN(FnPower) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    const Num base = NumOf(argv[0]), exponent = NumOf(argv[1]);
    // An integer to a whole power is an integer, exact, and refused past 64 bits where a double would change it.
    if (base.integer && exponent.integer && exponent.i >= 0) {
      __int128 exact = 0;
      if (IntegerPower(base.i, exponent.i, exact))
        return ResultNumber(ctx, IntegerResult(exact));
      // Past 128 bits: only a power of the base's significant digits that 15 digits hold (POWER(10, 50)).
      long long digits = base.i;
      while (digits != 0 && digits % 10 == 0)
        digits /= 10;
      if (!IntegerPower(digits, exponent.i, exact) || exact >= 1000000000000000 || exact <= -1000000000000000)
        RaiseOracle(ora::NumericOverflow, "numeric overflow: POWER(" + std::to_string(base.i) + ", " +
                                              std::to_string(exponent.i) + ") is an integer past 64 bits");
    }
    // Negative exponents, reals and text operands take the double, checked by ResultNumber.
    ResultNumber(ctx, std::pow(base.Value(), exponent.Value()));
  });
}

ORA_FN(FnChr) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    long long code = WholeOf(argv[0]);
    // The database character set is taken as Windows-1252's Latin-1 part: CHR(231) is "ç".
    std::string out;
    // Codes below 0x80 are one byte. Codes 0x80 to 0xFF become two-byte UTF-8: 231 (0xE7) gives C3
    // A7.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x100) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    // Codes above 0xFF produce nothing, and code 0 produces a lone NUL; both give null.
    if (out.empty() || out == std::string(1, '\0'))
      return sqlite3_result_null(ctx);
    ResultText(ctx, out);
  });
}

ORA_FN(FnAscii) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    std::string text = TextForm(SessionOf(ctx), argv[0]);
    // The first byte of the text form: one-byte characters and truncated sequences answer that
    // byte.
    unsigned char c = static_cast<unsigned char>(text[0]);
    if (c < 0x80 || text.size() < 2)
      return sqlite3_result_int(ctx, c);
    // A two-byte UTF-8 sequence decodes back to its code: 'é' (C3 A9) gives (3 << 6) | 0x29 = 233.
    unsigned cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[1]) & 0x3F);
    sqlite3_result_int(ctx, static_cast<int>(cp));
  });
}

ORA_FN(FnAddMonths) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    Session& s = SessionOf(ctx);
    // The month count is clamped before the int cast, and the resulting date is then checked
    // against DATE's range.
    double date =
        AddMonths(DateOf(s, argv[0]), static_cast<int>(std::clamp<long long>(WholeOf(argv[1]), -1000000, 1000000)));
    CheckDateRange(date);
    sqlite3_result_double(ctx, date);
  });
}

// NEXT_DAY(date, day): the first later date that falls on the named day (English names or their first
// three letters, as the session's date language), the time kept.
ORA_FN(FnNextDay) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    Session& s = SessionOf(ctx);
    double date = DateOf(s, argv[0]);
    CheckDateRange(date);
    std::string day = UpperCase(TextForm(s, argv[1]));
    static constexpr const char* names[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                            "THURSDAY", "FRIDAY", "SATURDAY"};
    int wanted = -1;
    // Any prefix of three or more letters matches, so 'MON', 'MOND' and 'MONDAY' all work, while
    // 'MO' raises.
    for (int k = 0; k < 7; ++k)
      if (day.size() >= 3 && std::string_view(names[k]).substr(0, day.size()) == day)
        wanted = k;
    if (wanted < 0)
      RaiseOracle(ora::InvalidDayOfWeek, "not a valid day of the week");
    // DayOfWeek's result less one indexes names. From a Wednesday (3) to MONDAY (1) is (1 - 3 + 7)
    // % 7 = 5 days. The same weekday gives 7, never the date itself.
    int today = DayOfWeek(date) - 1;
    int ahead = (wanted - today + 7) % 7;
    double next = date + (ahead == 0 ? 7 : ahead);
    CheckDateRange(next);
    sqlite3_result_double(ctx, next);
  });
}

ORA_FN(FnLastDay) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    // Both the argument and the result are date numbers.
    sqlite3_result_double(ctx, LastDay(DateOf(SessionOf(ctx), argv[0])));
  });
}

ORA_FN(FnMonthsBetween) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    Session& s = SessionOf(ctx);
    // The result goes through ResultNumber, so a whole month count comes back as an integer.
    ResultNumber(ctx, MonthsBetween(DateOf(s, argv[0]), DateOf(s, argv[1])));
  });
}

// GREATEST / LEAST compare in the type of the first argument.
void Extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest) {
  Guard(ctx, [&] {
    NULL_IF_ANY_NULL();
    Session& s = SessionOf(ctx);
    int type = sqlite3_value_type(argv[0]);
    // With a text first argument, the text forms are compared byte by byte, so GREATEST('10', 9)
    // gives '9'.
    if (type == SQLITE_TEXT) {
      std::string best = TextForm(s, argv[0]);
      for (int k = 1; k < argc; ++k) {
        std::string v = TextForm(s, argv[k]);
        if (greatest ? v > best : v < best)
          best = v;
      }
      return ResultText(ctx, best);
    }
    // With a numeric first argument, every later argument must convert to a number or raise:
    // GREATEST(9, '10') gives 10.
    Num best = NumOf(argv[0]);
    for (int k = 1; k < argc; ++k) {
      Num v = NumOf(argv[k]);
      // Ties keep the earlier value, and the winner goes out in its own form.
      if (greatest ? Less(best, v) : Less(v, best))
        best = v;
    }
    best.integer ? sqlite3_result_int64(ctx, best.i) : sqlite3_result_double(ctx, best.d);
  });
}
ORA_FN(FnGreatest) {
  Extreme(ctx, argc, argv, true);
}
ORA_FN(FnLeast) {
  Extreme(ctx, argc, argv, false);
}

ORA_FN(FnExtract) {
  Guard(ctx, [&] {
    (void)argc;
    if (IsNull(argv[1]))
      return sqlite3_result_null(ctx);
    // The field name is the word taken by the parser, upper-cased here. The date is range-checked
    // before decoding.
    std::string field = UpperCase(TextOf(argv[0]));
    int y, m, d, h, mi, sec, ms;
    double date = DateOf(SessionOf(ctx), argv[1]);
    CheckDateRange(date);
    DecodeDateTime(date, y, m, d, h, mi, sec, ms);
    int v = field == "YEAR"     ? y
            : field == "MONTH"  ? m
            : field == "DAY"    ? d
            : field == "HOUR"   ? h
            : field == "MINUTE" ? mi
                                : sec;
    sqlite3_result_int(ctx, v);
  });
}

ORA_FN(FnSysdate) {
  Guard(ctx, [&] {
    (void)argc;
    (void)argv;
    // The session's SYSDATE, which is why the helper is registered as not deterministic.
    sqlite3_result_double(ctx, SessionOf(ctx).SysDate());
  });
}

ORA_FN(FnUser) {
  Guard(ctx, [&] {
    (void)argc;
    (void)argv;
    // The session's user name, upper-cased.
    ResultText(ctx, UpperCase(SessionOf(ctx).UserName()));
  });
}

ORA_FN(FnNextVal) {
  Guard(ctx, [&] {
    (void)argc;
    // Both arguments pass to the session as text. The helper is registered as not deterministic,
    // so each call reaches the session.
    sqlite3_result_int64(ctx, SessionOf(ctx).NextVal(TextOf(argv[0]), TextOf(argv[1])));
  });
}

ORA_FN(FnCurrVal) {
  Guard(ctx, [&] {
    (void)argc;
    sqlite3_result_int64(ctx, SessionOf(ctx).CurrVal(TextOf(argv[0]), TextOf(argv[1])));
  });
}

ORA_FN(FnRaise) {
  Guard(ctx, [&] {
    (void)argc;
    // Raises the given code and message through Guard, so the statement fails with that error.
    RaiseOracle(sqlite3_value_int(argv[0]), TextOf(argv[1]));
  });
}

// ORA_LOBPACK(value): what a CLOB column keeps of a value written into it; a large one packed.
ORA_FN(FnLobPack) {
  Guard(ctx, [&] {
    (void)argc;
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_type(v);
    // Numbers and null are stored as they are.
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
      const bool blob = type == SQLITE_BLOB;
      const std::string_view bytes = blob ? BytesOf(v) : TextOf(v);
      // A reservation is kept as it is; any other value that begins as a packed one is packed, kept as given.
      if (ShouldPack(bytes) && !(blob && IsReservation(bytes))) {
        std::string packed = Pack(bytes, blob);
        // The packed form is kept only when it saves space, or when the given bytes already start
        // like a packed value, so that ORA_LOB gets the given bytes back instead of taking their
        // start for a header.
        if (packed.size() < bytes.size() || BeginsAsPacked(bytes))
          return sqlite3_result_blob64(ctx, packed.data(), packed.size(), SQLITE_TRANSIENT);
      }
    }
    sqlite3_result_value(ctx, v);
  });
}

// ORA_LOB(stored): the value a CLOB column holds, unpacked: a text, however it was written.
ORA_FN(FnLob) {
  Guard(ctx, [&] {
    (void)argc;
    sqlite3_value* v = argv[0];
    // Only blobs can hold a packed value. Text and other values pass through as stored.
    if (sqlite3_value_type(v) == SQLITE_BLOB) {
      const std::string_view stored = BytesOf(v);
      if (const std::optional<PackedHeader> header = ReadPackedHeader(stored)) {
        // A reservation becomes a zero-filled blob of the recorded length.
        if (header->Reserved)
          return static_cast<void>(sqlite3_result_zeroblob64(ctx, header->Length));
        // Unpacked straight into the buffer SQLite takes over: a stored file is not copied once more.
        char* value = static_cast<char*>(sqlite3_malloc64(header->Length + 1));
        if (value == nullptr)
          return sqlite3_result_error_nomem(ctx);
        // A failing unpack frees the buffer before the exception reaches Guard, so nothing leaks.
        try {
          UnpackInto(stored, *header, value);
        } catch (...) {
          sqlite3_free(value);
          throw;
        }
        // Ownership of the buffer passes to SQLite, which frees it with sqlite3_free.
        return sqlite3_result_text64(ctx, value, header->Length, sqlite3_free, SQLITE_UTF8);
      }
    }
    sqlite3_result_value(ctx, v);
  });
}

// EMPTY_CLOB and EMPTY_BLOB both give a zero-length blob. Nothing here can throw, so there is no
// Guard.
ORA_FN(FnEmptyLob) {
  (void)argc;
  (void)argv;
  sqlite3_result_zeroblob(ctx, 0);
}

// Blob and text bytes are both copied into string variants, so a routine cannot tell them apart.
Variant VariantOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
  case SQLITE_NULL:
    return Variant::Null();
  case SQLITE_INTEGER:
    return Variant(static_cast<std::int64_t>(sqlite3_value_int64(v)));
  case SQLITE_FLOAT:
    return Variant(sqlite3_value_double(v));
  case SQLITE_BLOB:
    return Variant(
        std::string(static_cast<const char*>(sqlite3_value_blob(v)), static_cast<std::size_t>(sqlite3_value_bytes(v))));
  default:
    return Variant(std::string(TextOf(v)));
  }
}

// Dates go out as their date number, and doubles and currency as the 15-digit decimal. Every other
// type goes out as text, with an empty string becoming null.
void ResultVariant(sqlite3_context* ctx, const Variant& v) {
  switch (v.Type()) {
  case varEmpty:
  case varNull:
    return sqlite3_result_null(ctx);
  case varBoolean:
    return sqlite3_result_int(ctx, v.AsBoolean() ? 1 : 0);
  case varInteger:
  case varInt64:
    return sqlite3_result_int64(ctx, v.AsInt64());
  case varDate:
    return sqlite3_result_double(ctx, v.AsFloat());
  case varDouble: // a routine's number is a NUMBER of the server's: its decimal
  case varCurrency:
    return sqlite3_result_double(ctx, Canonical(v.AsFloat()));
  default:
    return ResultText(ctx, v.AsString());
  }
}

// Kept as SQLite auxdata on the routine-name argument, so a statement looks its routine up once
// instead of once per row.
struct RoutineCache {
  std::shared_ptr<const Routine> routine;
};

ORA_FN(FnCall) {
  Guard(ctx, [&] {
    Session& s = SessionOf(ctx);
    // argv[0] is the literal name that RoutineCall writes. SQLite keeps auxdata only for a
    // constant argument, and otherwise the lookup simply repeats.
    auto* cached = static_cast<RoutineCache*>(sqlite3_get_auxdata(ctx, 0));
    std::shared_ptr<const Routine> routine;
    if (cached) {
      routine = cached->routine;
    } else {
      routine = s.Routines().Find(TextOf(argv[0]));
      if (!routine || !routine->IsFunction)
        RaiseOracle(ora::MissingColumn, "\"" + std::string(TextOf(argv[0])) + "\": invalid identifier");
      // SQLite owns the cache from here and deletes it through the lambda when it drops the
      // auxdata.
      sqlite3_set_auxdata(ctx, 0, new RoutineCache{routine}, [](void* p) { delete static_cast<RoutineCache*>(p); });
    }
    // The count excludes the name argument and is checked against the routine's limits on each
    // call, with MaxArgs below zero meaning no limit.
    int n = argc - 1;
    if (n < routine->MinArgs || (routine->MaxArgs >= 0 && n > routine->MaxArgs))
      RaiseOracle(ora::BlockParse, "wrong number or types of arguments in call to '" + routine->Name + "'");
    std::vector<Variant> args;
    args.reserve(static_cast<std::size_t>(n));
    for (int k = 1; k < argc; ++k)
      args.push_back(VariantOf(argv[k]));
    ResultVariant(ctx, routine->Function(s, args));
  });
}

// LIKE with Oracle's rules: case matters, "_" is one character, "%" any run, ESCAPE quotes the next one.
bool LikeMatch(std::string_view pattern, std::string_view text, std::string_view escape) {
  // Works on characters, not bytes, so "_" matches one multibyte character.
  auto pStarts = CharStarts(pattern), tStarts = CharStarts(text);
  auto charOf = [](std::string_view s, const std::vector<std::size_t>& st, std::size_t k) {
    std::size_t from = st[k], to = k + 1 < st.size() ? st[k + 1] : s.size();
    return s.substr(from, to - from);
  };
  // starP keeps the last "%" seen and starT the text position it was tried from. A mismatch
  // retries with that "%" taking one more character.
  std::size_t p = 0, t = 0, starP = std::string::npos, starT = 0;
  while (t < tStarts.size()) {
    if (p < pStarts.size()) {
      std::string_view pc = charOf(pattern, pStarts, p);
      // The escape makes the next pattern character literal. An escape at the end raises, and a
      // literal that does not match falls through to backtracking.
      if (!escape.empty() && pc == escape) {
        if (p + 1 >= pStarts.size())
          RaiseOracle(ora::LikeEscapeFollower, "missing or illegal character following the escape character");
        std::string_view lit = charOf(pattern, pStarts, p + 1);
        if (lit == charOf(text, tStarts, t)) {
          p += 2;
          ++t;
          continue;
        }
      } else if (pc == "%") {
        starP = p++;
        starT = t;
        continue;
      } else if (pc == "_" || pc == charOf(text, tStarts, t)) {
        ++p;
        ++t;
        continue;
      }
    }
    // For example, 'a%c' against 'abbc': "%" first takes nothing, fails at 'b' against 'c', and
    // grows one character at a time until 'c' matches.
    if (starP != std::string::npos) {
      p = starP + 1;
      t = ++starT;
      continue;
    }
    return false;
  }
  // Trailing "%" signs match the empty rest, so 'ab%' matches 'ab'.
  while (p < pStarts.size() && charOf(pattern, pStarts, p) == "%")
    ++p;
  return p == pStarts.size();
}

// SQLite runs the LIKE operator as like(pattern, text[, escape]). Registering this replaces
// SQLite's case-insensitive LIKE on this connection.
ORA_FN(FnLike) {
  Guard(ctx, [&] {
    if (IsNull(argv[0]) || IsNull(argv[1]) || (argc > 2 && IsNull(argv[2])))
      return sqlite3_result_null(ctx);
    Session& s = SessionOf(ctx);
    std::string pattern = TextForm(s, argv[0]);
    std::string text = TextForm(s, argv[1]);
    std::string escape = argc > 2 ? TextForm(s, argv[2]) : std::string();
    // The escape must be exactly one character.
    if (argc > 2 && Utf8Length(escape) != 1)
      RaiseOracle(ora::LikeEscapeLength, "escape character must be character string of length 1");
    sqlite3_result_int(ctx, LikeMatch(pattern, text, escape) ? 1 : 0);
  });
}

// SUM and AVG, exact in decimal whatever the number of rows (SQLite's sum of doubles is not), and their
// windows, which also take rows away.
// SQLite's aggregate memory is zeroed but only 8-byte aligned: the sum's 128-bit fields sit at the next
// 16-byte boundary within it.
ExactSum* SumOf(sqlite3_context* ctx, bool create) {
  constexpr std::size_t align = alignof(ExactSum);
  // Asking for align extra bytes leaves room after the shift. With create false and no row yet
  // stepped, SQLite returns null.
  auto* raw = static_cast<char*>(sqlite3_aggregate_context(ctx, create ? sizeof(ExactSum) + align : 0));
  if (!raw)
    return nullptr;
  const auto at = reinterpret_cast<std::uintptr_t>(raw);
  // For example, raw ending in 8 with align 16 moves (16 - 8) % 16 = 8 bytes forward, while an
  // aligned raw moves 0. Every call sees the same buffer, so each gets the same shift.
  return reinterpret_cast<ExactSum*>(raw + (align - at % align) % align);
}

// Nulls are skipped and not counted. Integers are added without Guard's exception setup.
void SumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
  case SQLITE_NULL:
    return;
  case SQLITE_INTEGER:
    if (ExactSum* sum = SumOf(ctx, true))
      sum->Add(static_cast<long long>(sqlite3_value_int64(argv[0])));
    return;
  default:
    Guard(ctx, [&] {
      ExactSum* sum = SumOf(ctx, true);
      if (!sum)
        return sqlite3_result_error_nomem(ctx);
      Num n = NumOf(argv[0]);
      n.integer ? sum->Add(n.i) : sum->Add(n.d);
    });
  }
}

// Removes a row that leaves a window frame, mirroring SumStep.
void SumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (IsNull(argv[0]))
    return;
  Guard(ctx, [&] {
    ExactSum* sum = SumOf(ctx, true);
    if (!sum)
      return sqlite3_result_error_nomem(ctx);
    Num n = NumOf(argv[0]);
    n.integer ? sum->Remove(n.i) : sum->Remove(n.d);
  });
}

// Serves as both final and value function. No rows, or only nulls, give NULL, as Oracle's SUM and
// AVG do.
void SumResult(sqlite3_context* ctx, bool average) {
  Guard(ctx, [&] {
    ExactSum* sum = SumOf(ctx, false);
    if (!sum || sum->Count() == 0)
      return sqlite3_result_null(ctx);
    Num n = average ? sum->Average() : sum->Total();
    n.integer ? sqlite3_result_int64(ctx, n.i) : sqlite3_result_double(ctx, n.d);
  });
}

void SumFinal(sqlite3_context* ctx) {
  SumResult(ctx, false);
}
void AvgFinal(sqlite3_context* ctx) {
  SumResult(ctx, true);
}

#undef ORA_FN
#undef NULL_IF_ANY_NULL

// The engine's own helpers the translated text calls; not Oracle functions.
struct Helper {
  // The SQL name the translated text calls.
  const char* name;
  // The fixed argument count given to SQLite, with -1 meaning any.
  int args;
  void (*fn)(sqlite3_context*, int, sqlite3_value**);
  // Maps to SQLITE_DETERMINISTIC. Helpers that read session state or the clock are false.
  bool deterministic;
};

// "like" appears twice so that LIKE is replaced with and without ESCAPE.
constexpr Helper Helpers[] = {
    {"ORA_NUM", 1, FnNum, true},
    {"ORA_NUMSCALE", 3, FnNumScale, true},
    {"ORA_FIT", 4, FnFit, true},
    {"ORA_ADD", 2, FnArithmetic<'+'>, true},
    {"ORA_SUB", 2, FnArithmetic<'-'>, true},
    {"ORA_MUL", 2, FnArithmetic<'*'>, true},
    {"ORA_DIV", 2, FnDiv, true},
    {"ORA_CONCAT", -1, FnConcat, true},
    {"ORA_TEXT", 1, FnText, true},
    {"ORA_LOB", 1, FnLob, true},
    {"ORA_LOBPACK", 1, FnLobPack, true},
    {"ORA_DATETEXT", 1, FnDateText, false},
    {"ORA_ASDATE", 1, FnAsDate, false},
    {"ORA_DATEVAL", 1, FnDateVal, true},
    {"ORA_TRIM", 3, FnTrim, true},
    {"ORA_EXTRACT", 2, FnExtract, false},
    {"ORA_SYSDATE", 0, FnSysdate, false},
    {"ORA_USER", 0, FnUser, false},
    {"ORA_NEXTVAL", 2, FnNextVal, false},
    {"ORA_CURRVAL", 2, FnCurrVal, false},
    {"ORA_CALL", -1, FnCall, false},
    {"ORA_RAISE", 2, FnRaise, false},
    {"like", 2, FnLike, true},
    {"like", 3, FnLike, true},
};

using R = FunctionResult;
using A = ArgumentForm;
using W = TextWidth;
using P = sql::Parser;
// A negative maxArgs, which CountedArgs reads as no upper limit.
constexpr int NoUpperBound = -1;

// Every Oracle function the engine runs (the fields are OracleFunction's; one left out takes its default): its
// name, how many arguments Oracle takes, what it answers, how it passes its arguments, the width of its text
// result where the call tells it, whether the translator tells it that its value is a DATE, the implementation
// the translated text calls as ORA_<name> (none: SQLite's function of that name serves), and the translator's
// own hook for the calls that are no plain call. The aggregates take as many arguments as SQLite lets them; STDDEV,
// VARIANCE and LISTAGG are refused as Oracle refuses an unknown name. LENGTHB and SUBSTRB count the bytes of the
// database character set, Windows-1252, which holds each character in one byte: they count as LENGTH and SUBSTR do.
constexpr OracleFunction Functions[] = {
    {.name = "TO_CHAR",
     .minArgs = 1,
     .maxArgs = 3,
     .result = R::Varchar,
     .width = W::FormatMask,
     .tellsDate = true,
     .implementation = FnToChar,
     .deterministic = false},
    {.name = "TO_DATE",
     .minArgs = 1,
     .maxArgs = 3,
     .result = R::Date,
     .tellsDate = true,
     .implementation = FnToDate,
     .deterministic = false},
    {.name = "TO_NUMBER", .minArgs = 1, .maxArgs = 3, .result = R::Number, .implementation = FnToNumber},
    {.name = "TO_CLOB", .minArgs = 1, .maxArgs = 1, .result = R::Varchar, .implementation = FnText},
    {.name = "TO_NCHAR", .minArgs = 1, .maxArgs = 1, .result = R::Varchar, .implementation = FnText},
    {.name = "TRUNC", .minArgs = 1, .maxArgs = 2, .result = R::DateOrNumber, .implementation = FnTrunc},
    {.name = "ROUND", .minArgs = 1, .maxArgs = 2, .result = R::DateOrNumber, .implementation = FnRound},
    {.name = "RPAD",
     .minArgs = 2,
     .maxArgs = 3,
     .result = R::Varchar,
     .arguments = A::Text,
     .width = W::SecondLiteral,
     .implementation = FnRpad},
    {.name = "LPAD",
     .minArgs = 2,
     .maxArgs = 3,
     .result = R::Varchar,
     .arguments = A::Text,
     .width = W::SecondLiteral,
     .implementation = FnLpad},
    {.name = "SUBSTR",
     .minArgs = 2,
     .maxArgs = 3,
     .result = R::Varchar,
     .arguments = A::Text,
     .width = W::ThirdLiteral,
     .implementation = FnSubstr},
    {.name = "SUBSTRB",
     .minArgs = 2,
     .maxArgs = 3,
     .result = R::Varchar,
     .arguments = A::Text,
     .implementation = FnSubstr},
    {.name = "INSTR", .minArgs = 2, .maxArgs = 4, .result = R::Number, .arguments = A::Text, .implementation = FnInstr},
    {.name = "LENGTH",
     .minArgs = 1,
     .maxArgs = 1,
     .result = R::Number,
     .arguments = A::Text,
     .implementation = FnLength},
    {.name = "LENGTHB",
     .minArgs = 1,
     .maxArgs = 1,
     .result = R::Number,
     .arguments = A::Text,
     .implementation = FnLength},
    {.name = "LTRIM",
     .minArgs = 1,
     .maxArgs = 2,
     .result = R::Varchar,
     .arguments = A::Text,
     .width = W::FirstArgument,
     .implementation = FnLtrim},
    {.name = "RTRIM",
     .minArgs = 1,
     .maxArgs = 2,
     .result = R::Varchar,
     .arguments = A::Text,
     .width = W::FirstArgument,
     .implementation = FnRtrim},
    {.name = "REPLACE",
     .minArgs = 2,
     .maxArgs = 3,
     .result = R::Varchar,
     .arguments = A::Text,
     .implementation = FnReplace},
    {.name = "TRANSLATE",
     .minArgs = 3,
     .maxArgs = 3,
     .result = R::Varchar,
     .arguments = A::Text,
     .width = W::FirstArgument,
     .implementation = FnTranslate},
    {.name = "UPPER",
     .minArgs = 1,
     .maxArgs = 1,
     .result = R::Varchar,
     .arguments = A::Text,
     .width = W::FirstArgument,
     .implementation = FnCaseMap<AnsiUpperCase>},
    {.name = "LOWER",
     .minArgs = 1,
     .maxArgs = 1,
     .result = R::Varchar,
     .arguments = A::Text,
     .width = W::FirstArgument,
     .implementation = FnCaseMap<AnsiLowerCase>},
    {.name = "INITCAP",
     .minArgs = 1,
     .maxArgs = 1,
     .result = R::Varchar,
     .arguments = A::Text,
     .width = W::FirstArgument,
     .implementation = FnCaseMap<OracleInitCap>},
    {.name = "CONCAT",
     .minArgs = 2,
     .maxArgs = 2,
     .result = R::Varchar,
     .arguments = A::Text,
     .implementation = FnConcat},
    {.name = "CHR", .minArgs = 1, .maxArgs = 1, .result = R::Varchar, .implementation = FnChr},
    {.name = "ASCII", .minArgs = 1, .maxArgs = 1, .result = R::Number, .implementation = FnAscii},
    {.name = "ABS", .minArgs = 1, .maxArgs = 1, .result = R::Number, .implementation = FnAbs},
    {.name = "MOD", .minArgs = 2, .maxArgs = 2, .result = R::Number, .implementation = FnMod},
    {.name = "FLOOR", .minArgs = 1, .maxArgs = 1, .result = R::Number, .implementation = FnFloor},
    {.name = "CEIL", .minArgs = 1, .maxArgs = 1, .result = R::Number, .implementation = FnCeil},
    {.name = "POWER", .minArgs = 2, .maxArgs = 2, .result = R::Number, .implementation = FnPower},
    {.name = "SQRT", .minArgs = 1, .maxArgs = 1, .result = R::Number, .implementation = FnSqrt},
    {.name = "SIGN", .minArgs = 1, .maxArgs = 1, .result = R::Number, .implementation = FnSign},
    {.name = "GREATEST",
     .minArgs = 1,
     .maxArgs = NoUpperBound,
     .result = R::FirstArgument,
     .implementation = FnGreatest},
    {.name = "LEAST", .minArgs = 1, .maxArgs = NoUpperBound, .result = R::FirstArgument, .implementation = FnLeast},
    {.name = "NULLIF", .minArgs = 2, .maxArgs = 2, .result = R::FirstArgument},
    {.name = "ADD_MONTHS",
     .minArgs = 2,
     .maxArgs = 2,
     .result = R::Date,
     .implementation = FnAddMonths,
     .deterministic = false},
    {.name = "LAST_DAY",
     .minArgs = 1,
     .maxArgs = 1,
     .result = R::Date,
     .implementation = FnLastDay,
     .deterministic = false},
    {.name = "NEXT_DAY",
     .minArgs = 2,
     .maxArgs = 2,
     .result = R::Date,
     .implementation = FnNextDay,
     .deterministic = false},
    {.name = "MONTHS_BETWEEN",
     .minArgs = 2,
     .maxArgs = 2,
     .result = R::Number,
     .implementation = FnMonthsBetween,
     .deterministic = false},
    {.name = "EMPTY_CLOB", .minArgs = 0, .maxArgs = 0, .result = R::Varchar, .implementation = FnEmptyLob},
    {.name = "EMPTY_BLOB", .minArgs = 0, .maxArgs = 0, .result = R::Blob, .implementation = FnEmptyLob},
    {.name = "COUNT", .minArgs = 0, .maxArgs = NoUpperBound, .result = R::Number, .translate = &P::Aggregate},
    {.name = "SUM",
     .minArgs = 0,
     .maxArgs = NoUpperBound,
     .result = R::Number,
     .arguments = A::Number,
     .translate = &P::Aggregate},
    {.name = "AVG",
     .minArgs = 0,
     .maxArgs = NoUpperBound,
     .result = R::Number,
     .arguments = A::Number,
     .translate = &P::Aggregate},
    {.name = "MIN", .minArgs = 0, .maxArgs = NoUpperBound, .result = R::FirstArgument, .translate = &P::Aggregate},
    {.name = "MAX", .minArgs = 0, .maxArgs = NoUpperBound, .result = R::FirstArgument, .translate = &P::Aggregate},
    {.name = "ROW_NUMBER", .minArgs = 0, .maxArgs = NoUpperBound, .result = R::Number, .translate = &P::Aggregate},
    {.name = "RANK", .minArgs = 0, .maxArgs = NoUpperBound, .result = R::Number, .translate = &P::Aggregate},
    {.name = "DENSE_RANK", .minArgs = 0, .maxArgs = NoUpperBound, .result = R::Number, .translate = &P::Aggregate},
    {.name = "LAG", .minArgs = 0, .maxArgs = NoUpperBound, .result = R::FirstArgument, .translate = &P::Aggregate},
    {.name = "LEAD", .minArgs = 0, .maxArgs = NoUpperBound, .result = R::FirstArgument, .translate = &P::Aggregate},
    {.name = "FIRST_VALUE",
     .minArgs = 0,
     .maxArgs = NoUpperBound,
     .result = R::FirstArgument,
     .translate = &P::Aggregate},
    {.name = "LAST_VALUE",
     .minArgs = 0,
     .maxArgs = NoUpperBound,
     .result = R::FirstArgument,
     .translate = &P::Aggregate},
    {.name = "NTILE", .minArgs = 0, .maxArgs = NoUpperBound, .result = R::Unknown, .translate = &P::Aggregate},
    {.name = "STDDEV", .minArgs = 0, .maxArgs = NoUpperBound, .result = R::Unknown, .translate = &P::RefusedAggregate},
    {.name = "VARIANCE",
     .minArgs = 0,
     .maxArgs = NoUpperBound,
     .result = R::Unknown,
     .translate = &P::RefusedAggregate},
    {.name = "LISTAGG", .minArgs = 0, .maxArgs = NoUpperBound, .result = R::Unknown, .translate = &P::RefusedAggregate},
    {.name = "NVL", .minArgs = 2, .maxArgs = 2, .result = R::Unknown, .translate = &P::Coalesce},
    {.name = "COALESCE", .minArgs = 1, .maxArgs = NoUpperBound, .result = R::Unknown, .translate = &P::Coalesce},
    {.name = "NVL2", .minArgs = 3, .maxArgs = 3, .result = R::Unknown, .translate = &P::Nvl2},
    {.name = "DECODE", .minArgs = 3, .maxArgs = NoUpperBound, .result = R::Unknown, .translate = &P::Decode},
    {.name = "CAST", .minArgs = 1, .maxArgs = 1, .result = R::Unknown, .translate = &P::Cast},
    {.name = "TRIM", .minArgs = 1, .maxArgs = 1, .result = R::Varchar, .translate = &P::Trim},
    {.name = "EXTRACT", .minArgs = 1, .maxArgs = 1, .result = R::Number, .translate = &P::Extract},
};

} // namespace

// Only entries without a translate hook, filtered once into a static vector that lives for the
// program.
std::span<const OracleFunction> OracleFunctions() {
  static const std::vector<OracleFunction> plain = [] {
    std::vector<OracleFunction> calls;
    std::copy_if(std::begin(Functions), std::end(Functions), std::back_inserter(calls),
                 [](const OracleFunction& f) { return f.translate == nullptr; });
    return calls;
  }();
  return plain;
}

// Linear scan by exact name; the parser upper-cases names before calling. The pointer refers into
// the static table.
const OracleFunction* FindOracleFunction(std::string_view upperName) {
  for (const auto& f : Functions)
    if (f.name == upperName)
      return &f;
  return nullptr;
}

void RegisterFunctions(Session& session) {
  RegisterFunctions(session, session.Handle());
}

// Every function receives &session as user data, which SessionOf reads back.
void RegisterFunctions(Session& session, sqlite3* db) {
  auto add = [&](const std::string& name, int args, void (*fn)(sqlite3_context*, int, sqlite3_value**), bool det) {
    // Deterministic functions let SQLite evaluate a call once for constant arguments and use them
    // in indexes.
    int flags = SQLITE_UTF8 | (det ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name.c_str(), args, flags, &session, fn, nullptr, nullptr, nullptr);
  };
  for (const auto& h : Helpers)
    add(h.name, h.args, h.fn, h.deterministic);
  // ORA_SUM and ORA_AVG take one argument as window functions. The final function also serves as
  // the value function, and SumInverse drops rows leaving the frame.
  for (auto [name, final] : {std::pair{"ORA_SUM", &SumFinal}, std::pair{"ORA_AVG", &AvgFinal}})
    sqlite3_create_window_function(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &session, SumStep, final, final,
                                   SumInverse, nullptr);
  // Table functions are registered as ORA_<name> for any argument count, because CountedArgs
  // checks counts when the statement is read.
  for (const auto& f : Functions)
    if (f.implementation)
      add("ORA_" + std::string(f.name), -1, f.implementation, f.deterministic);
}

} // namespace kelda::engine
