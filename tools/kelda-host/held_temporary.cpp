#include "tools/kelda-host/held_temporary.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/system_error.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kelda::host_tool {

namespace fs = std::filesystem;

HeldTemporary::HeldTemporary(const fs::path& parent, const std::string& name) {
  std::string pattern = (parent / (name + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw EInOutError("não foi possível criar a pasta temporária " + pattern + ": " + SystemCause(errno));
  path_ = pattern;
  fd_ = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (fd_ >= 0)
      ::close(fd_);
    std::error_code ec;
    fs::remove(path_, ec);
    throw EInOutError("não foi possível reservar a pasta temporária " + pattern + ": " + SystemCause(error));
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
