#include "platform/sys/system.h"

#include "platform/sys/strutils.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace kelda {

std::string GetEnvironmentVariable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::string(value) : std::string();
}

std::string GetComputerName() {
  char buf[256] = {};
  if (gethostname(buf, sizeof buf - 1) != 0)
    return {};
  std::string name = buf;
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos)
    name.resize(dot);
  constexpr std::size_t kMaxComputerNameLength = 15;
  if (name.size() > kMaxComputerNameLength)
    name.resize(kMaxComputerNameLength);
  return name;
}

std::string GetTempPath() {
  const std::string tmp = GetEnvironmentVariable("TMPDIR");
  return IncludeTrailingPathDelimiter(tmp.empty() ? "/tmp" : tmp);
}

std::string ExecutableFileName() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

} // namespace kelda
