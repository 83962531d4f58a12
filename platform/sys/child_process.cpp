#include "platform/sys/child_process.h"

#include "platform/sys/exceptions.h"

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace kelda {
namespace {

// The first byte of what the child sends: its answer follows, or the message of what it raised.
constexpr char kAnswer = 'A';
constexpr char kError = 'E';

void WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

} // namespace

// Present in sanitizer builds only. A child's fault is reported by the parent as the caller's error; the
// fuzzer's hook would also record it as a crash of the whole program.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime's own name
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

[[noreturn]] void RunChild(int fd, const std::function<std::string()>& work) {
  if (__sanitizer_set_death_callback)
    __sanitizer_set_death_callback(nullptr);
  std::string out;
  try {
    out = kAnswer + work();
  } catch (const std::exception& e) {
    out = kError + std::string(e.what());
  } catch (...) {
    ::_exit(2);
  }
  WriteAll(fd, out);
  ::close(fd);
  // No exit handlers or static destructors: they belong to the parent.
  ::_exit(0);
}

} // namespace

std::string RunInChildProcess(const std::function<std::string()>& work, const std::string& fault) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    throw EInOutError(fault);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw EInOutError(fault);
  }
  if (pid == 0) {
    ::close(fds[0]);
    RunChild(fds[1], work);
  }
  ::close(fds[1]);
  std::string received;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    received.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received.empty())
    throw EInOutError(fault);
  if (received[0] == kError)
    throw EInOutError(received.substr(1));
  return received.substr(1);
}

} // namespace kelda
