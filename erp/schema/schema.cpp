#include "erp/schema/schema.h"
#include "platform/sys/strutils.h"

#include "erp/routines/routines.h"
#include "platform/sys/exceptions.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kelda::erp {

std::string ErpFolder() {
  if (const char* dir = std::getenv("KELDA_ERP_DIR"); dir && *dir)
    return dir;
  return KELDA_ERP_SOURCE_DIR;
}

std::vector<std::string> SplitStatements(std::string_view text) {
  std::vector<std::string> statements;
  std::string current;
  bool content = false; // the statement has more than blanks and comments
  std::size_t i = 0;
  auto flush = [&] {
    if (content) {
      std::size_t e = current.find_last_not_of(" \t\r\n");
      statements.push_back(current.substr(0, e + 1));
    }
    current.clear();
    content = false;
  };
  while (i < text.size()) {
    char c = text[i];
    if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      std::size_t e = text.find('\n', i);
      e = e == std::string_view::npos ? text.size() : e;
      if (content)
        current.append(text.substr(i, e - i));
      i = e;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      std::size_t e = text.find("*/", i + 2);
      e = e == std::string_view::npos ? text.size() : e + 2;
      if (content)
        current.append(text.substr(i, e - i));
      i = e;
    } else if (c == '\'' || c == '"') {
      std::size_t e = i + 1;
      while (e < text.size()) {
        if (text[e] == c) {
          if (c == '\'' && e + 1 < text.size() && text[e + 1] == '\'') {
            e += 2;
            continue;
          }
          break;
        }
        ++e;
      }
      e = std::min(e + 1, text.size());
      current.append(text.substr(i, e - i));
      content = true;
      i = e;
    } else if (c == ';') {
      flush();
      ++i;
    } else {
      if (!std::isspace(static_cast<unsigned char>(c)))
        content = true;
      if (content)
        current += c;
      ++i;
    }
  }
  flush();
  return statements;
}

void RunSqlFile(Session& session, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw EInOutError("Não foi possível ler o arquivo " + path);
  std::ostringstream text;
  text << in.rdbuf();
  for (const std::string& statement : SplitStatements(text.str())) {
    try {
      session.Execute(statement);
    } catch (const EDatabaseError& e) {
      throw EDatabaseError(e.Message + "\n(" + std::filesystem::path(path).filename().string() + ": " +
                           statement.substr(0, statement.find('\n')) + ")");
    }
  }
}

void CreateSchema(Session& session) {
  RegisterRoutines(session.Routines());
  const std::filesystem::path folder = std::filesystem::path(ErpFolder()) / "schema";
  for (const char* schema : ErpSchemas) {
    RunSqlFile(session, (folder / (LowerCase(schema) + ".sql")).string());
  }
}

} // namespace kelda::erp
