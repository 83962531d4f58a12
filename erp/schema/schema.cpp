#include "erp/schema/schema.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/strutils.h"

#include "erp/routines/routines.h"
#include "platform/sys/exceptions.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

namespace kelda::erp {

std::string ErpFolder() {
  if (const char* dir = std::getenv("KELDA_ERP_DIR"); dir && *dir)
    return dir;
  // Installed, the files lie at a fixed place from the folder of the shared library holding this code.
  Dl_info library{};
  if (dladdr(reinterpret_cast<const void*>(&ErpFolder), &library) != 0 && library.dli_fname != nullptr) {
    const std::filesystem::path installed =
        std::filesystem::path(library.dli_fname).parent_path() / KELDA_ERP_INSTALLED_FROM_LIBRARY;
    std::error_code ec;
    if (std::filesystem::is_directory(installed / "schema", ec))
      return installed.lexically_normal().string();
  }
  return KELDA_ERP_SOURCE_DIR;
}

namespace {

// CREATE, ALTER and DROP: statements that commit by themselves.
bool IsDefinition(std::string_view statement) {
  std::size_t end = statement.find_first_of(" \t\r\n");
  std::string word(statement.substr(0, end));
  for (char& c : word)
    c = AsciiUpper(c);
  return word == "CREATE" || word == "ALTER" || word == "DROP";
}

} // namespace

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
      if (!IsAsciiSpace(c))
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
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Rows between definitions go in one transaction each, as a file on disk would otherwise commit every
  // statement by itself; a definition commits what came before it. A caller's own transaction is left alone.
  const bool callerTransaction = session.InTransaction();
  for (const std::string& statement : SplitStatements(text)) {
    try {
      if (!callerTransaction && !session.InTransaction() && !IsDefinition(statement))
        session.StartTransaction();
      session.Execute(statement);
    } catch (const EDatabaseError& e) {
      if (!callerTransaction && session.InTransaction())
        session.Rollback();
      throw EDatabaseError(e.Message + "\n(" + std::filesystem::path(path).filename().string() + ": " +
                           statement.substr(0, statement.find('\n')) + ")");
    }
  }
  if (!callerTransaction && session.InTransaction())
    session.Commit();
}

namespace {

void RunSchemaFiles(Session& session) {
  const std::filesystem::path folder = std::filesystem::path(ErpFolder()) / "schema";
  for (const char* schema : ErpSchemas) {
    RunSqlFile(session, (folder / (LowerCase(schema) + ".sql")).string());
  }
}

} // namespace

void CreateSchema(Session& session) {
  RegisterRoutines(session.Routines());
  // A new in-memory session starts from the image of the first one made in this process: the schema's
  // hundreds of statements run once, not once per test. A session that has run anything, or lives in
  // files, runs the files.
  const bool fresh = session.Folder().empty() && session.TranslationCount() == 0 && session.CacheHits() == 0 &&
                     !session.InTransaction();
  if (!fresh) {
    RunSchemaFiles(session);
    return;
  }
  static std::mutex mutex;
  static std::shared_ptr<const SessionImage> image;
  static std::string imageFolder;
  std::lock_guard lock(mutex);
  if (image && imageFolder == ErpFolder()) {
    session.LoadImage(*image);
    return;
  }
  RunSchemaFiles(session);
  image = session.SaveImage();
  imageFolder = ErpFolder();
}

} // namespace kelda::erp
