/*
 * Keeps commands from writing over their own inputs or over the database, comparing files by
 * identity rather than by spelling. IdOf reads a path's device and inode through stat, following
 * links, and Same compares two such identities; LiesIn asks whether an entry's folder is a given
 * folder. Each public check throws through Refuse, whose message says nothing was read or written,
 * so these checks belong before any file is opened.
 */
#include "tools/kelda-host/same_file.h"

#include "platform/engine/session.h"
#include "platform/sys/exceptions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace kelda::host_tool {

namespace {

namespace fs = std::filesystem;

using FileId = std::pair<dev_t, ino_t>;

// The file a path leads to, links followed; none when it leads nowhere.
std::optional<FileId> IdOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return std::nullopt;
  return FileId{st.st_dev, st.st_ino};
}

bool Same(const fs::path& a, const fs::path& b) {
  const std::optional<FileId> x = IdOf(a);
  // A path that does not exist never matches, not even another missing path, because an empty x
  // ends the check.
  return x && x == IdOf(b);
}

// The folder an entry lies in: the one its path names, and the one it is in once every link is followed.
std::vector<fs::path> FoldersOf(const fs::path& path) {
  // A bare name such as out.pdf has an empty parent, which is read as the current folder.
  std::vector<fs::path> folders{path.has_parent_path() ? path.parent_path() : fs::path(".")};
  std::error_code ec;
  const fs::path real = fs::canonical(path, ec);
  // canonical fails for a path that does not exist yet, such as an output about to be created;
  // then only the named folder is checked, and Same still resolves that folder through links.
  if (!ec)
    folders.push_back(real.parent_path());
  return folders;
}

bool LiesIn(const fs::path& entry, const fs::path& folder) {
  for (const fs::path& holder : FoldersOf(entry))
    if (Same(holder, folder))
      return true;
  return false;
}

[[noreturn]] void Refuse(const std::string& text) {
  throw Exception(text + "; nada foi lido nem gravado");
}

std::string Named(const char* option, const std::string& path) {
  return std::string(option) + " (" + path + ")";
}

} // namespace

void RefuseOutputOverInput(const std::string& output, const char* outputOption, const std::string& input,
                           const char* inputOption) {
  if (Same(output, input))
    Refuse("a saída de " + Named(outputOption, output) + " é o próprio arquivo de " + Named(inputOption, input) +
           ", que ela apagaria: escolha outro nome para a saída");
}

void RefuseFolderHoldingInput(const std::string& folder, const char* folderOption, const std::string& input,
                              const char* inputOption) {
  if (Same(folder, input))
    Refuse("a pasta de " + Named(folderOption, folder) + " é o próprio arquivo de " + Named(inputOption, input) +
           ": escolha outra pasta para a saída");
  // Catches an input named directly inside the output folder, or reached through a link whose
  // target lies in it.
  if (LiesIn(input, folder))
    Refuse("a pasta de " + Named(folderOption, folder) + " contém o arquivo de " + Named(inputOption, input) +
           ": escolha para a saída uma pasta que não tenha a entrada");
}

void RefuseOutputOverDatabase(const std::string& output, const char* outputOption, const std::string& database) {
  if (Same(output, database))
    Refuse("a saída de " + Named(outputOption, output) + " é a pasta do banco de dados de " + Named("--db", database) +
           ": escolha uma pasta fora dela");
  // By the file it is, and, for a name the database has not made yet (a log), by its name in the folder.
  std::vector<std::string> files = DatabaseFiles(database);
  for (const std::string& old : OldLayoutFiles(database))
    files.push_back(old);
  // For a database file F, an output named F-wal inside the database folder is refused even before
  // F-wal exists, because its name matches and LiesIn finds the folder.
  const fs::path name = fs::path(output).filename();
  for (const std::string& file : files)
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      const fs::path path = file + suffix;
      if (Same(output, path) || (name == path.filename() && LiesIn(output, database)))
        Refuse("a saída de " + Named(outputOption, output) + " é o arquivo " + path.filename().string() +
               " do banco de dados de " + Named("--db", database) +
               ", que ela apagaria: escolha outro nome para a saída");
    }
}

} // namespace kelda::host_tool
