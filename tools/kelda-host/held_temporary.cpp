#include "tools/kelda-host/held_temporary.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/system_error.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kelda::host_tool {

namespace fs = std::filesystem;

HeldTemporary::HeldTemporary(const fs::path& parent, const std::string& name) {
  // Another run's clean-up may take a new folder in the moment before it is held: held, it must still be at its
  // name, or another is made.
  for (int tries = 0;; ++tries) {
    std::string pattern = (parent / (name + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw EInOutError("não foi possível criar a pasta temporária " + pattern + ": " + SystemCause(errno));
    fd_ = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = fd_ < 0 ? errno : 0;
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0)
      error = errno;
    struct stat held {};
    struct stat named {};
    if (error == 0 && ::fstat(fd_, &held) == 0 && ::stat(pattern.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      path_ = pattern;
      return;
    }
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = -1;
    ::rmdir(pattern.c_str()); // still empty: nothing was written into it
    if (tries == 8)
      throw EInOutError("não foi possível reservar a pasta temporária " + pattern + ": " +
                        (error != 0 ? SystemCause(error) : std::string("outro processo a removeu")));
  }
}

HeldTemporary::~HeldTemporary() {
  std::error_code ec;
  if (!kept_)
    fs::remove_all(path_, ec);
  ::close(fd_);
}

int RemoveLeftovers(const fs::path& parent, std::string_view prefix, std::string_view marker) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || name.find(marker) == std::string::npos)
      continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
      continue;
    // Held while it goes, so that no other run takes it for its own meanwhile.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      std::error_code gone;
      fs::remove_all(it->path(), gone);
      removed += gone ? 0 : 1;
    }
    ::close(fd);
  }
  return removed;
}

} // namespace kelda::host_tool
