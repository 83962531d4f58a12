#include "tools/kelda-host/init_command.h"

#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "platform/engine/session.h"
#include "platform/engine/whole_copy.h"
#include "platform/sys/system_error.h"
#include "tools/kelda-host/database_options.h"
#include "tools/kelda-host/folders.h"
#include "tools/kelda-host/held_temporary.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace kelda::host_tool {

namespace {

namespace fs = std::filesystem;

// The files of a database a killed init moved into the folder before its database file: the database file is the
// last to take its name, so what came before it is the init's own when its temporary still holds the database
// file they were made with.
constexpr const char* InitMoves[] = {SequencesFileName, "kelda.db-shm", "kelda.db-wal"};
constexpr const char* InitMark = ".kelda-init-";

void RemoveKilledInit(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path temporary = it->path();
    if (!temporary.filename().string().starts_with(InitMark))
      continue;
    if (fs::exists(folder / DatabaseFileName) || !fs::exists(folder / SequencesFileName) ||
        !BelongTogether((temporary / DatabaseFileName).string(), (folder / SequencesFileName).string()))
      continue;
    // Only a temporary no running init holds goes, and what it had moved with it.
    if (RemoveLeftovers(folder, temporary.filename().string(), InitMark) == 0)
      continue;
    for (const char* name : InitMoves)
      fs::remove(folder / name, ec);
  }
  RemoveLeftovers(folder, InitMark, InitMark);
}

// Refuses a folder that holds a database, or what is left of one: its data would seem lost, not missing.
void RefuseExisting(const std::string& folder) {
  RefuseOldLayout(folder);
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
}

void MakeDatabase(const fs::path& folder, bool demo) {
  Session session(folder.string());
  erp::CreateSchema(session);
  if (demo)
    erp::SeedDemo(session);
}

mode_t FolderModeByUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0777 & ~mask;
}

void Rename(const fs::path& from, const fs::path& to, unsigned flags) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0)
    return;
  if (flags != 0 && (errno == EINVAL || errno == ENOSYS) && ::rename(from.c_str(), to.c_str()) == 0)
    return;
  const int error = errno;
  if (error == EEXIST || error == ENOTEMPTY)
    throw EDatabaseError("A pasta " + to.string() +
                         " recebeu outros arquivos enquanto o banco era criado; nada foi "
                         "criado nela");
  throw EInOutError("Não foi possível pôr o banco criado em " + to.string() + ": " + SystemCause(error));
}

void SyncFolderOf(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

} // namespace

// The database is made where no command looks, a hidden temporary, and takes its place only whole: a new or empty
// folder is the temporary itself, renamed in (the one step that makes it a database); into a folder that holds
// other files the store and the log go first and the database file last. A killed init leaves its temporary,
// which the next init removes with what it had moved, so that it begins again.
int RunInit(const std::string& folder, bool demo, std::ostream& out, std::ostream& err) {
  try {
    fs::path target = fs::path(folder).lexically_normal();
    if (target.filename().empty())
      target = target.parent_path();
    std::error_code ec;
    const bool exists = fs::exists(target, ec);
    if (exists && !fs::is_directory(target, ec))
      throw EInOutError("Não foi possível criar o banco em " + folder + ": " + SystemCause(ENOTDIR));
    if (exists) {
      RemoveKilledInit(target);
      RefuseExisting(folder);
    }
    const bool empty = exists && fs::is_empty(target, ec);
    const fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (!exists)
      CreateFolder(parent);
    if (!exists || empty) {
      RemoveLeftovers(parent, "." + target.filename().string() + ".init-", ".init-");
      HeldTemporary work(parent, "." + target.filename().string() + ".init-");
      MakeDatabase(work.Path(), demo);
      struct stat was {};
      const mode_t mode = exists && ::stat(target.c_str(), &was) == 0 ? was.st_mode & 07777 : FolderModeByUmask();
      if (::chmod(work.Path().c_str(), mode) != 0)
        throw EInOutError("Não foi possível dar as permissões à pasta " + work.Path().string() + ": " +
                          SystemCause(errno));
      SyncFolderOf(work.Path());
      // Over an empty folder rename() takes its place in one step; else the name must be free.
      Rename(work.Path(), target, exists ? 0 : RENAME_NOREPLACE);
      work.Keep();
      SyncFolderOf(parent);
    } else {
      HeldTemporary work(target, InitMark);
      MakeDatabase(work.Path(), demo);
      FoldLog((work.Path() / DatabaseFileName).string());
      SyncFolderOf(work.Path());
      for (const char* name : {SequencesFileName, "kelda.db-shm", "kelda.db-wal", DatabaseFileName})
        if (fs::exists(work.Path() / name))
          Rename(work.Path() / name, target / name, RENAME_NOREPLACE);
      SyncFolderOf(target);
    }
    out << "ERP database created in " << folder << (demo ? " with the demo plant" : "") << '\n';
    return 0;
  } catch (const Exception& e) {
    err << e.Message << '\n';
    return 1;
  }
}

int InitMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  DatabaseOptions options;
  if (!ParseDatabaseOptions(argc, argv, options, err))
    return 2;
  if (!options.Positional.empty()) {
    err << "kelda-host: init não aceita o argumento '" << options.Positional[0] << "'\n";
    return 2;
  }
  return RunInit(options.Db, options.Demo, out, err);
}

} // namespace kelda::host_tool
