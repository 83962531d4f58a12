#include "platform/sys/whole_file.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/system_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kelda {

namespace {

std::string TemporaryPattern(const std::string& target) {
  const std::filesystem::path path(target);
  return (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
}

// The file system's durability point for the rename; a folder that cannot be synced changes nothing.
void SyncFolder(const std::string& target) {
  std::string folder = std::filesystem::path(target).parent_path().string();
  if (folder.empty())
    folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

} // namespace

TWholeFile::TWholeFile(std::string target, std::string failure)
    : target_(std::move(target)), failure_(std::move(failure)) {
  // A folder in the target's place could never be replaced: say so before anything is written.
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode))
    Fail("Cannot create file", EISDIR);
  temporary_ = TemporaryPattern(target_);
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0) {
    const int error = errno;
    temporary_.clear();
    Fail("Cannot create file", error);
  }
  // mkstemp makes the file private; the target keeps its own mode, a new one gets the usual.
  const mode_t mode = exists ? (existing.st_mode & 07777) : 0644;
  ::fchmod(fd_, mode);
}

TWholeFile::~TWholeFile() {
  if (fd_ >= 0)
    ::close(fd_);
  if (!committed_ && !temporary_.empty())
    ::unlink(temporary_.c_str());
}

void TWholeFile::Fail(const char* what, int error) {
  if (!failure_.empty())
    throw EInOutError(failure_ + " \"" + target_ + "\": " + SystemCause(error));
  throw EInOutError(std::string(what) + " \"" + target_ + "\". " + SystemCause(error));
}

void TWholeFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      Fail("Cannot write file", n < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The temporary's content on the disk and the file closed; once, however often the commit is tried.
void TWholeFile::Finish() {
  if (fd_ < 0)
    return;
  if (::fsync(fd_) != 0)
    Fail("Cannot write file", errno);
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0)
    Fail("Cannot write file", errno);
}

void TWholeFile::Commit() {
  if (committed_)
    return;
  Finish();
  if (::rename(temporary_.c_str(), target_.c_str()) != 0)
    Fail("Cannot create file", errno);
  committed_ = true;
  SyncFolder(target_);
}

bool TWholeFile::CommitNew(const std::string& target) {
  if (committed_)
    return true;
  Finish();
  target_ = target;
  // link refuses an existing name atomically, where rename would replace it.
  if (::link(temporary_.c_str(), target_.c_str()) != 0) {
    if (errno == EEXIST)
      return false;
    Fail("Cannot create file", errno);
  }
  ::unlink(temporary_.c_str());
  committed_ = true;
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
