/*
 * Formats database values as text and runs the init and sql work on a session. RunSql prints a
 * non-query's affected-row count, or a query's tab-separated header and rows, each value through
 * FormatValue. The rows are gathered in one string and written only once all are read, so a
 * statement that fails midway prints its error and no partial table. RunInit refuses a folder
 * holding an old layout, a whole database or part of one before it creates the schema, and seeds
 * the demo plant when asked.
 */
#include "tools/kelda-host/commands.h"

#include "erp/demo/demo.h"
#include "erp/routines/routines.h"
#include "erp/schema/schema.h"
#include "platform/sys/c_locale.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kelda::host_tool {

namespace {

// Keeps a value inside one field and one line of the tab-separated output: a tab becomes the two
// characters \t, and any line break (CR, LF or CR LF) becomes \n, so a CR LF between "a" and "b"
// gives a\nb.
std::string Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\r' || c == '\n') {
      out += "\\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i; // CR LF is one line break
    } else {
      out += c;
    }
  }
  return out;
}

std::string Shortest(double value) {
  char buffer[400];
  // Without a precision, to_chars writes the shortest fixed text that reads back to the same
  // double, such as 0.1 for 0.1 and 100000000000000000000 for 1e20.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) // a value no fixed text of the buffer's length holds
    return CFormatDouble(value, std::chars_format::scientific, 16);
  std::string text(buffer, end);
  // Negative zero prints as 0.
  return text == "-0" ? "0" : text;
}

bool HasSchema(Session& session) {
  try {
    // The query succeeds only where the KELDA.CONFIG_KELDA table exists; any database error counts
    // as no schema.
    session.QueryValue("SELECT COUNT(*) FROM KELDA.CONFIG_KELDA");
    return true;
  } catch (const EDatabaseError&) {
    return false;
  }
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
  // Raw holds the amount in ten-thousandths: -12345 splits into 1 and 2345, giving -1.2345; 50
  // pads to 00050, giving 0 and 0050, trimmed to 0.005; 20000 gives 2 with no fraction.
  case varCurrency: {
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
    // Milliseconds are dropped.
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
    // An empty result still prints its header line.
    if (first)
      header();
    out << lines;
    return 0;
  } catch (const Exception& e) {
    err << e.Message << '\n';
    return 1;
  }
}

int RunInit(const std::string& folder, bool demo, std::ostream& out, std::ostream& err) {
  try {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
      throw EInOutError("Não foi possível criar a pasta " + folder + ": " + ec.message());
    // What is left of a database is not completed with empty files: its data would seem lost, not missing.
    RefuseOldLayout(folder);
    // No missing file means a whole database is already there.
    const std::vector<std::string> missing = MissingDatabaseFiles(folder);
    if (missing.empty())
      throw EDatabaseError("A pasta " + folder + " já contém um banco de dados ERP");
    if (!HoldsNoDatabase(folder)) {
      std::string names;
      for (const std::string& name : missing)
        names += (names.empty() ? "" : ", ") + name;
      throw EDatabaseError("A pasta " + folder + " contém parte de um banco de dados ERP (falta" +
                           (missing.size() > 1 ? "m " : " ") + names +
                           "): restaure os arquivos que faltam ou crie o banco numa pasta vazia; nada foi criado");
    }
    Session session(folder);
    if (HasSchema(session))
      throw EDatabaseError("A pasta " + folder + " já contém um banco de dados ERP");
    erp::CreateSchema(session);
    if (demo)
      erp::SeedDemo(session);
    out << "ERP database created in " << folder << (demo ? " with the demo plant" : "") << '\n';
    return 0;
  } catch (const Exception& e) {
    err << e.Message << '\n';
    return 1;
  }
}

} // namespace kelda::host_tool
