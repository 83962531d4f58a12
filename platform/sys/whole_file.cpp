#include "platform/sys/whole_file.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/system_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <sys/random.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace kelda {

namespace {

constexpr std::string_view kMark = ".kelda-";
constexpr std::size_t kRandomLetters = 6;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string FolderOf(const std::string& target) {
  const std::string folder = std::filesystem::path(target).parent_path().string();
  return folder.empty() ? "." : folder;
}

std::string RandomLetters() {
  unsigned char bytes[kRandomLetters];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    std::random_device device;
    for (unsigned char& b : bytes)
      b = static_cast<unsigned char>(device());
  }
  std::string letters;
  for (const unsigned char b : bytes)
    letters += kLetters[b % (sizeof kLetters - 1)];
  return letters;
}

// The lock of an open file description, not of the process: a library that opens the temporary by its path and
// closes it again does not release it, another TWholeFile of the process does not share it, and the system drops
// it with the last descriptor, when the writer closes the file or its process ends, however it ends.
bool Lock(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name still leads to the file open on fd.
bool NamesFile(const std::string& path, int fd) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

// The file system's durability point for the rename; a folder that cannot be synced changes nothing.
void SyncFolder(const std::string& target) {
  const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Once per folder and process: a slip run that writes a hundred thousand PDFs into one folder reads it once. A
// folder is known by its path and its inode.
void RemoveDeadTemporariesOnce(const std::string& folder) {
  static std::mutex mutex;
  static std::set<std::tuple<std::string, dev_t, ino_t>> cleaned;
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0)
    return;
  std::error_code ec;
  std::string path = std::filesystem::absolute(folder, ec).lexically_normal().string();
  {
    const std::lock_guard<std::mutex> guard(mutex);
    if (!cleaned.emplace(std::move(path), st.st_dev, st.st_ino).second)
      return;
  }
  RemoveDeadTemporaries(folder);
}

} // namespace

bool IsWholeFileTemporary(std::string_view name) {
  if (name.size() < 2 + kMark.size() + kRandomLetters || name[0] != '.')
    return false;
  const std::string_view tail = name.substr(name.size() - kRandomLetters - kMark.size());
  if (!tail.starts_with(kMark))
    return false;
  for (const char c : tail.substr(kMark.size()))
    if (std::strchr(kLetters, c) == nullptr || c == '\0')
      return false;
  return true;
}

int RemoveDeadTemporaries(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsWholeFileTemporary(name))
      continue;
    const std::string path = it->path().string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
      continue;
    // A lock taken means no writer holds the file: its writer is gone. Its own files only, and only the file
    // the lock was taken on.
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() && Lock(fd, F_RDLCK) &&
        NamesFile(path, fd) && ::unlink(path.c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  return removed;
}

TWholeFile::TWholeFile(std::string target, std::string failure)
    : target_(std::move(target)), failure_(std::move(failure)) {
  // A folder in the target's place could never be replaced: say so before anything is written.
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
    Fail("Não foi possível criar o arquivo", EISDIR);
  RemoveDeadTemporariesOnce(FolderOf(target_));
  Create();
}

int CreateLockedFile(const std::string& prefix, std::string& path, const std::string& what,
                     const std::string& failure) {
  const auto fail = [&](int error) { throw EInOutError(failure + " \"" + what + "\": " + SystemCause(error)); };
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = prefix + RandomLetters();
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST)
      continue;
    if (fd < 0)
      fail(errno);
    // Where the file system has no such locks, no cleaner can take one either. Still under its name once locked:
    // else a cleaner that came in between took it for a dead writer's.
    const bool taken = !Lock(fd, F_WRLCK) && (errno == EAGAIN || errno == EACCES);
    if (taken || !NamesFile(candidate, fd)) {
      if (NamesFile(candidate, fd))
        ::unlink(candidate.c_str());
      ::close(fd);
      continue;
    }
    path = std::move(candidate);
    return fd;
  }
  fail(EEXIST);
  return -1;
}

int TakeAbandonedFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() && Lock(fd, F_WRLCK) &&
      NamesFile(path, fd))
    return fd;
  ::close(fd);
  return -1;
}

// The temporary, made as any new file is (so its mode tells what the umask and the folder give a new file).
void TWholeFile::Create() {
  const std::filesystem::path path(target_);
  const std::string prefix = (path.parent_path() / ("." + path.filename().string() + std::string(kMark))).string();
  const int fd =
      CreateLockedFile(prefix, temporary_, target_, failure_.empty() ? "Não foi possível criar o arquivo" : failure_);
  struct stat st {};
  ::fstat(fd, &st);
  mode_ = st.st_mode & 0777;
  // Until it is whole the file is its writer's alone, and one a writer by path can open whatever the umask.
  ::fchmod(fd, 0600);
  fd_ = fd;
}

TWholeFile::~TWholeFile() {
  if (!committed_ && !temporary_.empty())
    ::unlink(temporary_.c_str());
  Close();
}

void TWholeFile::Fail(const char* what, int error) const {
  throw EInOutError((failure_.empty() ? std::string(what) : failure_) + " \"" + target_ + "\": " + SystemCause(error));
}

void TWholeFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      Fail("Não foi possível gravar o arquivo", n < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The temporary's content on the disk, with the mode the file takes; once, however often a commit is tried. The
// file stays open, and locked, until it has its name.
void TWholeFile::Finish(unsigned mode) {
  if (!synced_ && ::fsync(fd_) != 0)
    Fail("Não foi possível gravar o arquivo", errno);
  synced_ = true;
  ::fchmod(fd_, mode);
}

// Once synced, closing can report nothing of the content; the lock goes with the descriptor.
void TWholeFile::Close() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
}

void TWholeFile::Commit() {
  if (committed_)
    return;
  // The file replaced keeps its permissions; a link in its place is no file of the target's own.
  struct stat replaced {};
  const bool keeps = ::lstat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  Finish(keeps ? replaced.st_mode & 0777 : mode_);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0)
    Fail("Não foi possível criar o arquivo", errno);
  committed_ = true;
  Close();
  SyncFolder(target_);
}

bool TWholeFile::CommitNew(const std::string& target) {
  if (committed_)
    return true;
  Finish(mode_);
  target_ = target;
  // link refuses an existing name atomically, where rename would replace it.
  if (::link(temporary_.c_str(), target_.c_str()) != 0) {
    if (errno == EEXIST)
      return false;
    Fail("Não foi possível criar o arquivo", errno);
  }
  ::unlink(temporary_.c_str());
  committed_ = true;
  Close();
  SyncFolder(target_);
  return true;
}

void WriteWholeFile(const std::string& target, std::string_view bytes) {
  TWholeFile file(target);
  file.Write(bytes);
  file.Commit();
}

void WriteWholeFileWith(const std::string& target, const std::function<void(const std::string& temporary)>& write,
                        const std::string& failure) {
  TWholeFile file(target, failure);
  write(file.TemporaryPath());
  file.Commit();
}

} // namespace kelda
