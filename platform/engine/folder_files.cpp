/*
 * Guards a folder's two SQLite databases, three files each, against being deleted or swapped while
 * sessions hold them, by marking each file's inode with an open-file-description lock on a
 * descriptor of the folder itself. A session calls BeforeOpen, which refuses when another
 * description marks a different inode for a part, then opens the database and calls Opened. Opened
 * checks that the files kept their keys during the open, then marks the current inodes. Lost and
 * DataChanged later compare the held keys and the data file's ctime with the disk.
 */
#include "platform/engine/internal/folder_files.h"

#include "platform/engine/internal/engine_core.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>

namespace kelda::engine {

namespace {

// Indexed by the FilePart value, so the part order must match these suffixes.
constexpr const char* PartSuffixes[] = {"", "-wal", "-shm"};

// Each of the six files (two databases, three parts) marks its inode in a region of the folder's offsets of its own.
constexpr off_t RegionSize = off_t(1) << 59;

off_t RegionOf(FolderFiles::Database database, FilePart part) {
  // Six regions of 2^59 end at 6 * 2^59, below 2^63, so every offset fits a signed 64-bit off_t;
  // for database 1 and part 2 the region starts at 5 * 2^59.
  return (static_cast<off_t>(database) * 3 + static_cast<off_t>(part)) * RegionSize;
}

bool Markable(ino_t inode) {
  // Zero means the file was absent, and an inode at or past RegionSize would spill into the next
  // region, so neither gets a mark.
  return inode != 0 && static_cast<unsigned long long>(inode) < static_cast<unsigned long long>(RegionSize);
}

// Whether another open description holds a mark in [start, start + length).
bool MarkedElsewhere(int fd, off_t start, off_t length) {
  // Also covers an inode of RegionSize - 1, whose upper range is empty.
  if (length <= 0)
    return false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = start;
  probe.l_len = length;
  // Read marks conflict with a write probe, but only marks from other descriptions are reported,
  // so this description's own marks never count; a failing call reads as unmarked.
  return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// One byte at the inode's offset is the mark; F_UNLCK at the same byte removes it, and the call's
// result is not checked.
void PutMark(int fd, off_t at, short type) {
  struct flock mark {};
  mark.l_type = type;
  mark.l_whence = SEEK_SET;
  mark.l_start = at;
  mark.l_len = 1;
  ::fcntl(fd, F_OFD_SETLK, &mark);
}

// A process forked from a host shares its open descriptions: its copies of the folders are closed in it, so that the
// marks stay the parent's alone and end with the parent's sessions (a child carries no SQLite lock over either).
std::mutex& HeldFoldersMutex() {
  static std::mutex mutex;
  return mutex;
}
std::set<int*>& HeldFolders() {
  static std::set<int*> fds;
  return fds;
}
// Holding the mutex across fork keeps another thread from changing the set while the child copies
// it.
void BeforeFork() {
  HeldFoldersMutex().lock();
}
void AfterForkParent() {
  HeldFoldersMutex().unlock();
}
// Closing the copies drops the child's references to the folder's description, so the marks end
// when the parent closes.
void AfterForkChild() {
  for (int* fd : HeldFolders()) {
    ::close(*fd);
    *fd = -1;
  }
  HeldFoldersMutex().unlock();
}

std::string DescribePart(FolderFiles::Database database, FilePart part, const std::string& file) {
  std::string path = PartPath(file, part);
  if (database == FolderFiles::Main) {
    switch (part) {
    case FilePart::Data:
      return "o arquivo " + path + " (o banco de dados)";
    case FilePart::Log:
      return "o arquivo " + path + " (o registro das últimas transações do banco)";
    case FilePart::Index:
      return "o arquivo " + path + " (o índice do registro das transações do banco)";
    }
  }
  switch (part) {
  case FilePart::Data:
    return "o arquivo de sequências " + path;
  case FilePart::Log:
    return "o arquivo " + path + " (o registro do arquivo de sequências)";
  case FilePart::Index:
    return "o arquivo " + path + " (o índice do registro do arquivo de sequências)";
  }
  return path;
}

std::string PartFileName(const std::string& file, FilePart part) {
  return std::filesystem::path(PartPath(file, part)).filename().string();
}

} // namespace

// Appends the suffix, for example "kelda.db" with the second part gives "kelda.db-wal".
std::string PartPath(const std::string& file, FilePart part) {
  return file + PartSuffixes[static_cast<int>(part)];
}

// A part whose stat fails keeps a zero key, which the callers read as an absent file.
DatabaseKeys KeysAt(const std::string& file) {
  DatabaseKeys keys{};
  for (int part = 0; part < 3; ++part) {
    struct stat info {};
    if (::stat(PartPath(file, FilePart(part)).c_str(), &info) == 0)
      keys[part] = {info.st_dev, info.st_ino};
  }
  return keys;
}

FolderFiles::FolderFiles(const std::string& folder) {
  const std::filesystem::path where = std::filesystem::absolute(folder);
  files_[Main] = (where / "kelda.db").string();
  files_[Store] = (where / "kelda-sequences.db").string();
  // One atfork registration per process, however many FolderFiles are built.
  static std::once_flag registered;
  std::call_once(registered, [] { ::pthread_atfork(BeforeFork, AfterForkParent, AfterForkChild); });
  // The set stores &fd_, so the object's address must stay fixed while registered; inserting under
  // the mutex keeps a concurrent fork from missing or half-seeing it.
  std::lock_guard lock(HeldFoldersMutex());
  // O_CLOEXEC keeps the descriptor, and so the marks, from passing into an executed program.
  fd_ = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ >= 0)
    HeldFolders().insert(&fd_);
}

FolderFiles::~FolderFiles() {
  std::lock_guard lock(HeldFoldersMutex());
  // Erased before closing, so a fork cannot close a number this object has already released.
  HeldFolders().erase(&fd_);
  if (fd_ >= 0)
    ::close(fd_);
}

void FolderFiles::BeforeOpen(Database database) {
  const DatabaseKeys now = KeysAt(files_[database]);
  // Recorded before any check, so Opened can tell whether the files changed while the open ran.
  before_[database] = now;
  // Without the folder descriptor, for instance after AfterForkChild, no stale check is made.
  if (fd_ < 0)
    return;
  for (int part = 0; part < 3; ++part) {
    const off_t region = RegionOf(database, FilePart(part));
    const ino_t inode = now[part].Inode;
    // For inode 42 the probes cover [region, region + 42) and [region + 43, region + RegionSize):
    // any mark except on the current inode means others still hold an older file; with no markable
    // inode, any mark at all does.
    const bool stale = Markable(inode) ? MarkedElsewhere(fd_, region, static_cast<off_t>(inode)) ||
                                             MarkedElsewhere(fd_, region + static_cast<off_t>(inode) + 1,
                                                             RegionSize - static_cast<off_t>(inode) - 1)
                                       : MarkedElsewhere(fd_, region, RegionSize);
    if (stale)
      RefuseStale(database, FilePart(part), inode == 0);
  }
}

void FolderFiles::Opened(Database database) {
  const DatabaseKeys now = KeysAt(files_[database]);
  for (int part = 0; part < 3; ++part) {
    const FileKey& seen = before_[database][part];
    // A part absent before the open is not checked, so one created during it is accepted.
    if (seen.Inode != 0 && seen != now[part])
      RaiseOracle(ora::CannotLockDataFile, DescribePart(database, FilePart(part), files_[database]) +
                                               " foi apagado ou trocado enquanto era aberto; nada foi gravado: tente "
                                               "de novo, e não apague nem troque os arquivos do banco com sessões "
                                               "abertas");
  }
  // Old marks are lifted before the new ones go on, so a reopen never leaves marks for inodes no
  // longer held.
  if (holding_[database])
    Withdraw(database);
  held_[database] = now;
  holding_[database] = true;
  struct stat info {};
  // The data file's ctime at open is the baseline DataChanged compares against.
  if (::stat(files_[database].c_str(), &info) == 0)
    changed_[database] = info.st_ctim;
  if (fd_ >= 0)
    for (int part = 0; part < 3; ++part)
      if (Markable(now[part].Inode))
        PutMark(fd_, RegionOf(database, FilePart(part)) + static_cast<off_t>(now[part].Inode), F_RDLCK);
}

void FolderFiles::Withdraw(Database database) {
  if (fd_ >= 0)
    for (int part = 0; part < 3; ++part)
      if (Markable(held_[database][part].Inode))
        PutMark(fd_, RegionOf(database, FilePart(part)) + static_cast<off_t>(held_[database][part].Inode), F_UNLCK);
  holding_[database] = false;
}

void FolderFiles::RefuseStale(Database database, FilePart part, bool gone) const {
  RaiseOracle(
      ora::CannotLockDataFile,
      DescribePart(database, part, files_[database]) + (gone ? " foi apagado" : " foi trocado por outro") +
          " enquanto outras sessões estão com o banco aberto, e elas guardam o de antes; para não fazer outro " +
          "ao lado dele (as gravações de uma sessão se perderiam sob as da outra), " +
          (database == Main ? "esta sessão não foi aberta" : "nenhum valor de sequência foi dado") +
          ": feche todos os programas que usam este banco (o ERP e o kelda-host de cada usuário) e abra-os "
          "de novo; nunca apague nem troque os arquivos " +
          PartFileName(files_[database], FilePart::Data) + "* com sessões abertas");
}

const std::string& FolderFiles::Lost(Database database) {
  // A message once built is kept, so later calls return it without another stat; while all parts
  // match, the empty string comes back.
  if (!holding_[database] || !lost_[database].empty())
    return lost_[database];
  const DatabaseKeys now = KeysAt(files_[database]);
  for (int part = 0; part < 3; ++part) {
    const FileKey& held = held_[database][part];
    if (held.Inode == 0 || held == now[part])
      continue;
    const FilePart which = FilePart(part);
    lostPart_[database] = which;
    const std::string folder = std::filesystem::path(files_[database]).parent_path().string();
    struct stat info {};
    // A folder that no longer stats is reported first, since the file checks say nothing useful
    // then.
    const bool folderGone = ::stat(folder.c_str(), &info) != 0;
    const bool gone = now[part].Inode == 0;
    const std::string refused = database == Main ? ": esta gravação não foi feita, e esta sessão não grava mais"
                                                 : ": esta sessão não dá mais valores de sequência (o que estiver no "
                                                   "lugar dele daria de novo números já dados)";
    std::string& text = lost_[database];
    if (folderGone) {
      text = "a pasta " + folder;
      text += " do banco de dados foi movida, renomeada ou apagada com esta sessão aberta";
      text += refused;
      text += "; ponha a pasta de volta no lugar e abra o programa de novo";
    } else if (database == Main && which == FilePart::Data && gone) {
      text = DescribePart(database, which, files_[database]);
      text += " foi apagado ou movido com esta sessão aberta";
      text += refused;
      text += "; feche este programa, e ponha o arquivo de volta se foi movido ou, com todos os programas fechados, "
              "restaure a pasta da cópia de segurança (kelda-host restore --from CÓPIA --db ";
      text += folder;
      text += ")";
    } else {
      text = DescribePart(database, which, files_[database]);
      text += gone ? " foi apagado com esta sessão aberta" : " foi trocado por outro com esta sessão aberta";
      text += refused;
      text += "; feche este programa e os outros que usam o banco, sem forçá-los, e abra-os de novo (nunca apague nem "
              "troque os arquivos ";
      text += PartFileName(files_[database], FilePart::Data);
      text += "* com sessões abertas)";
    }
    // Only the first part found changed is reported, and lostPart_ names it.
    break;
  }
  return lost_[database];
}

bool FolderFiles::DataChanged(Database database) {
  struct stat info {};
  if (::stat(files_[database].c_str(), &info) != 0)
    return true;
  const bool changed =
      info.st_ctim.tv_sec != changed_[database].tv_sec || info.st_ctim.tv_nsec != changed_[database].tv_nsec;
  // The baseline moves forward, so each change is reported once.
  changed_[database] = info.st_ctim;
  return changed;
}

} // namespace kelda::engine
