#include "tools/kelda-host/backup_command.h"
#include "tools/kelda-host/usage_errors.h"

#include "tools/kelda-host/held_temporary.h"
#include "tools/kelda-host/plugin.h"
#include "tools/kelda-host/same_file.h"

#include "platform/engine/session.h"
#include "platform/engine/whole_copy.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/system_error.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace kelda::host_tool {

namespace {

namespace fs = std::filesystem;

class BackupFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The database's own files in the order they are copied, and nothing else of the folder. Each copy is consistent on
// its own, and the sequences' store goes last: sequence values only grow, so a value drawn before the database file
// was copied (the only values its rows can hold) is below what the copied store hands out next, and a restored
// folder never draws a value its rows already carry.
std::vector<fs::path> DatabaseFiles(const fs::path& folder) {
  return {folder / DatabaseFileName, folder / SequencesFileName};
}

mode_t ProcessUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    throw BackupFailure("não foi possível ler " + path.string() + ": " + SystemCause(errno));
  return info.st_mode & 07777;
}

// Any output that exists is refused: a backup goes into a new folder.
void RefuseExisting(const fs::path& target) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(target, ec)))
    throw BackupFailure(target.string() + " já existe: a cópia vai para uma pasta nova");
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    throw BackupFailure("não foi possível gravar a pasta " + folder.string() + " no disco: " + SystemCause(errno));
  const int rc = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (rc != 0)
    throw BackupFailure("não foi possível gravar a pasta " + folder.string() + " no disco: " + SystemCause(error));
}

// The finished copy takes its name only where nothing holds it yet.
void MoveInto(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return;
  if (errno == EEXIST)
    throw BackupFailure(to.string() + " já existe: a cópia vai para uma pasta nova");
  if (errno != EINVAL && errno != ENOSYS)
    throw BackupFailure("não foi possível dar à cópia o nome " + to.string() + ": " + SystemCause(errno));
  // A file system without the exclusive rename: rename() would take the place of an empty folder.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec)))
    throw BackupFailure(to.string() + " já existe: a cópia vai para uma pasta nova");
  if (::rename(from.c_str(), to.c_str()) != 0)
    throw BackupFailure("não foi possível dar à cópia o nome " + to.string() + ": " + SystemCause(errno));
}

// The copy, whole, in the temporary folder: each file no more readable than its source, the folder by the umask
// within what the source folder allows (its user may always write the copy: it opens as a database).
void CopyInto(const std::string& folder, const HeldTemporary& work) {
  const mode_t mask = ProcessUmask();
  for (const fs::path& file : DatabaseFiles(folder)) {
    const mode_t mode = 0666 & (ModeOf(file) | S_IRUSR | S_IWUSR);
    try {
      CopyDatabaseFile(file.string(), (work.Path() / file.filename()).string(), mode);
    } catch (const EInOutError& e) {
      throw BackupFailure(e.Message);
    }
  }
  try {
    CheckDatabaseCopy(work.Path().string());
  } catch (const EInOutError& e) {
    throw BackupFailure(e.Message);
  }
  const mode_t folderMode = (0777 & ~mask) & (ModeOf(folder) | S_IRWXU);
  if (::chmod(work.Path().c_str(), folderMode) != 0)
    throw BackupFailure("não foi possível dar as permissões à cópia " + work.Path().string() + ": " +
                        SystemCause(errno));
  SyncFolder(work.Path());
}

// The database folder as a backup reads it: the database file of this system, and its sequences' store beside it.
void RequireSource(const std::string& folder) {
  for (const fs::path& file : DatabaseFiles(folder)) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
      throw BackupFailure("a pasta " + folder + " não tem " + file.filename().string() +
                          (file.filename() == SequencesFileName
                               ? ", o arquivo de sequências do banco: uma cópia sem ele daria de novo números já "
                                 "usados; restaure-o da cópia de segurança"
                               : ""));
  }
  try {
    RequireErpDatabaseFile((fs::path(folder) / DatabaseFileName).string());
  } catch (const EInOutError& e) {
    throw BackupFailure(e.Message);
  }
}

} // namespace

int RunBackup(const std::string& folder, const std::string& target, std::ostream& out, std::ostream& err) {
  fs::path to = fs::path(target).lexically_normal();
  if (to.filename().empty()) // "copy/": the folder's name is its last component
    to = to.parent_path();
  try {
    RefuseOutputOverDatabase(to.string(), "--out", folder);
  } catch (const Exception& e) {
    err << "kelda-host: cópia de segurança recusada: " << e.Message << '\n';
    return 1;
  }
  try {
    RefuseExisting(to);
  } catch (const BackupFailure& e) {
    err << "kelda-host: cópia de segurança recusada: " << e.what() << "; nada foi gravado\n";
    return 1;
  }
  if (!HasErpDatabase(folder, err))
    return 1;
  try {
    RequireSource(folder);
    const fs::path parent = to.parent_path().empty() ? fs::path(".") : to.parent_path();
    const std::string name = "." + to.filename().string() + ".backup-";
    RemoveLeftovers(parent, ".", ".backup-");
    std::optional<HeldTemporary> work;
    try {
      work.emplace(parent, name);
    } catch (const EInOutError& e) {
      throw BackupFailure(e.Message);
    }
    CopyInto(folder, *work);
    MoveInto(work->Path(), to);
    work->Keep();
    try {
      SyncFolder(parent);
    } catch (const BackupFailure&) {
      std::error_code ec;
      fs::remove_all(to, ec); // its name may not last: no copy rather than one that may vanish
      throw;
    }
    for (const fs::path& file : DatabaseFiles(folder))
      out << "copied " << file.filename().string() << '\n';
    out << "backup of " << folder << " written to " << to.string() << " (2 files)\n";
    return 0;
  } catch (const BackupFailure& e) {
    err << "kelda-host: a cópia de segurança falhou: " << e.what() << "; nada foi gravado em " << to.string() << '\n';
    return 1;
  }
}

int BackupMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string folder, target;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--db" || arg == "--out") && i + 1 >= argc) {
      err << "kelda-host: a opção " << arg << " precisa de uma pasta\n";
      return 2;
    }
    if (arg == "--db") {
      folder = argv[++i];
    } else if (arg == "--out") {
      target = argv[++i];
    } else {
      err << NaoAceita("backup", arg);
      return 2;
    }
  }
  if (folder.empty() || target.empty()) {
    err << FaltaOpcao("backup", "--db DIR e --out DIR");
    return 2;
  }
  return RunBackup(folder, target, out, err);
}

} // namespace kelda::host_tool
