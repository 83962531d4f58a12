/*
 * Runs one SQL statement through a session and prints its result as a tab-separated table.
 * FormatValue turns each Variant into a cell and Escape keeps text cells on one line. RunSql
 * prints either a row count or a header followed by the rows. SqlMain parses the options, checks
 * the database, opens a session with the ERP routines registered and passes the text on.
 * Exceptions print their message to err with exit code 1; command-line errors exit with 2.
 */
#include "tools/kelda-host/sql_command.h"

#include "erp/routines/routines.h"
#include "platform/sys/c_locale.h"
#include "tools/kelda-host/database_options.h"
#include "tools/kelda-host/plugin.h"

#include <charconv>
#include <cstdio>

namespace kelda::host_tool {

namespace {

// A text on one line of a tab-separated table, read back exactly: its tabs, line feeds, carriage returns and
// backslashes as \t, \n, \r and \\.
std::string Escape(const std::string& text) {
  // Each escaped character becomes two, so the reserve is only a lower bound.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
    case '\t':
      out += "\\t";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\\':
      out += "\\\\";
      break;
    default:
      out += c;
    }
  }
  return out;
}

std::string Shortest(double value) {
  char buffer[400];
  // Fixed format without a precision gives the shortest text that reads back exactly: 0.1 gives
  // "0.1" and 3.0 gives "3".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) // a value no fixed text of the buffer's length holds
    return CFormatDouble(value, std::chars_format::scientific, 16);
  std::string text(buffer, end);
  // Negative zero prints as "0".
  return text == "-0" ? "0" : text;
}

} // namespace

std::string FormatValue(const Variant& value) {
  switch (value.Type()) {
  case varEmpty:
  case varNull:
    return {};
  case varBoolean:
    return value.AsBoolean() ? "1" : "0";
  case varInteger:
  case varInt64:
    return std::to_string(value.AsInt64());
  case varDouble:
    return Shortest(value.AsFloat());
  case varCurrency: {
    // The raw value is in ten-thousandths. For raw -12500 the digits are "12500", giving whole "1"
    // and fraction "2500", trimmed to "-1.25". Raw 5 is padded to "00005" and gives "0.0005".
    std::int64_t units = value.AsCurrency().Raw();
    std::string text = std::to_string(units < 0 ? -units : units);
    if (text.size() < 5)
      text.insert(0, 5 - text.size(), '0');
    std::string whole = text.substr(0, text.size() - 4), fraction = text.substr(text.size() - 4);
    while (!fraction.empty() && fraction.back() == '0')
      fraction.pop_back();
    return (units < 0 ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
  }
  case varDate: {
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value.AsDateTime(), y, mo, d, h, mi, s, ms);
    char buffer[32];
    // Milliseconds are decoded but not printed, so times show to the second.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buffer;
  }
  default:
    return Escape(value.AsString());
  }
}

int RunSql(Session& session, std::string_view text, std::ostream& out, std::ostream& err) {
  try {
    auto statement = session.Prepare(text);
    if (!statement->IsQuery()) {
      out << statement->Execute() << " rows\n";
      return 0;
    }
    // Rows collect in memory and reach out only after the last one, so an exception partway
    // through prints no partial table.
    std::string lines;
    bool first = true;
    auto header = [&] {
      for (int i = 0; i < statement->ColumnCount(); ++i)
        lines += (i ? "\t" : "") + Escape(statement->Column(i).Name);
      lines += '\n';
    };
    while (statement->Next()) {
      if (first)
        header();
      first = false;
      for (int i = 0; i < statement->ColumnCount(); ++i)
        lines += (i ? "\t" : "") + FormatValue(statement->Value(i));
      lines += '\n';
    }
    // A query with no rows still prints its header of column names.
    if (first)
      header();
    out << lines;
    return 0;
  } catch (const Exception& e) {
    err << e.Message << '\n';
    return 1;
  }
}

int SqlMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  DatabaseOptions options;
  if (!ParseDatabaseOptions(argc, argv, options, err))
    return 2;
  if (options.Positional.size() != 1) {
    err << "kelda-host: sql recebe exatamente uma instrução\n";
    return 2;
  }
  if (!HasErpDatabase(options.Db, err))
    return 1;
  try {
    Session session(ExistingDatabase(options.Db));
    // The routines are registered before the statement is prepared, so the statement can call
    // them.
    erp::RegisterRoutines(session.Routines());
    return RunSql(session, options.Positional[0], out, err);
  } catch (const Exception& e) {
    err << e.Message << '\n';
    return 1;
  }
}

} // namespace kelda::host_tool
