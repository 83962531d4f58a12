/*
 * Answers questions about the running process and its host: environment variables, the host name
 * cut to a workstation-length name, the temporary folder, a per-user folder inside it, and the
 * executable's path. GetPrivateTempPath builds on GetTempPath, which builds on
 * GetEnvironmentVariable. The other functions stand alone.
 */
#include "platform/sys/system.h"

#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system_error.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelda {

std::string GetEnvironmentVariable(std::string_view name) {
  // std::getenv needs a null-terminated name, hence the copy; an unset variable gives an empty
  // string, the same as one set to an empty value.
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::string(value) : std::string();
}

std::string GetComputerName() {
  char buf[256] = {};
  // The buffer starts zeroed and one byte is held back, so the name stays terminated even when the
  // host name fills the rest.
  if (gethostname(buf, sizeof buf - 1) != 0)
    return {};
  std::string name = buf;
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos)
    name.resize(dot);
  // Example: "workstation-of-sales.office" is cut at the dot to "workstation-of-sales" (20
  // characters) and then to "workstation-of-".
  constexpr std::size_t kMaxComputerNameLength = 15;
  if (name.size() > kMaxComputerNameLength)
    name.resize(kMaxComputerNameLength);
  return name;
}

std::string GetTempPath() {
  const std::string tmp = GetEnvironmentVariable("TMPDIR");
  return IncludeTrailingPathDelimiter(tmp.empty() ? "/tmp" : tmp);
}

std::string GetPrivateTempPath() {
  const std::string folder = GetTempPath() + "kelda-" + std::to_string(::geteuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw EInOutError("Não foi possível criar a pasta temporária " + folder + ": " + SystemCause(errno));
  // Looked at through the folder itself, never through a link put in its place.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  // A failed open, as on a symbolic link refused by O_NOFOLLOW, leaves own false, and so does a
  // folder owned by another user.
  const bool own = fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
  // When group or other permission bits are set, they are cleared through the descriptor; a failed
  // fchmod refuses the folder just as a foreign owner does.
  const bool closed = own && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
  if (fd >= 0)
    ::close(fd);
  if (!own || !closed)
    throw EInOutError("A pasta temporária " + folder +
                      " não é uma pasta só deste usuário: remova-a, ou defina TMPDIR com uma pasta que seja");
  return folder + "/";
}

std::string ExecutableFileName() {
  std::error_code ec;
  // /proc/self/exe is the kernel's link to the running binary; any error reading it gives an empty
  // string.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

} // namespace kelda
