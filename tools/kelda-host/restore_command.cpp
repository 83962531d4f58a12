/*
 * Restores a database folder from a copy that kelda-host backup wrote, checking the arguments
 * first so that a refused restore changes nothing. RestoreMain parses the options, and RunRestore
 * runs RefuseArguments before RestoreDatabaseCopy. An Exception from either becomes one error line
 * and exit code 1; option mistakes answer 2, and success answers 0.
 */
#include "tools/kelda-host/restore_command.h"
#include "tools/kelda-host/usage_errors.h"

#include "platform/engine/session.h"
#include "platform/engine/whole_copy.h"
#include "platform/sys/exceptions.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace kelda::host_tool {

namespace {

namespace fs = std::filesystem;

// True only when both paths exist and stat reports the same device and inode, so two spellings of
// one folder, or a link to it, count as the same.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// What is refused before anything is read or written.
void RefuseArguments(const std::string& copy, const std::string& folder) {
  if (SameFile(copy, folder))
    throw EInOutError("a cópia " + copy + " e a pasta do banco " + folder +
                      " são a mesma pasta: indique em --from a pasta que kelda-host backup gravou");
  std::error_code ec;
  // With the error_code form, a missing copy answers false instead of throwing, so it is refused
  // here.
  if (!fs::is_directory(copy, ec))
    throw EInOutError("a cópia " + copy +
                      " não existe ou não é uma pasta: indique em --from a pasta que kelda-host "
                      "backup gravou");
  if (!OldLayoutFiles(copy).empty())
    throw EInOutError("a cópia " + copy +
                      " guarda o banco no formato antigo, um arquivo por esquema: copie-a inteira "
                      "para uma pasta nova e converta-a com kelda-host convert --db");
  // A database folder that does not exist yet passes; only an existing entry that is not a folder
  // is refused.
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
    throw EInOutError(folder + " não é uma pasta");
  RefuseOldLayout(folder);
}

} // namespace

int RunRestore(const std::string& copy, const std::string& folder, std::ostream& out, std::ostream& err) {
  try {
    RefuseArguments(copy, folder);
    RestoreDatabaseCopy(copy, folder);
  } catch (const Exception& e) {
    err << "kelda-host: a restauração falhou: " << e.Message << '\n';
    return 1;
  }
  out << "restored " << DatabaseFileName << " and " << SequencesFileName << " of " << copy << " into " << folder
      << '\n';
  return 0;
}

int RestoreMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string copy, folder;
  // argv[1] is the command word, so options start at index 2, and a repeated option keeps its last
  // value.
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--db" || arg == "--from") && i + 1 >= argc) {
      err << "kelda-host: a opção " << arg << " precisa de uma pasta\n";
      return 2;
    }
    if (arg == "--db") {
      folder = argv[++i];
    } else if (arg == "--from") {
      copy = argv[++i];
    } else {
      err << NaoAceita("restore", arg);
      return 2;
    }
  }
  if (folder.empty() || copy.empty()) {
    err << FaltaOpcao("restore", "--from COPY e --db DIR");
    return 2;
  }
  return RunRestore(copy, folder, out, err);
}

} // namespace kelda::host_tool
