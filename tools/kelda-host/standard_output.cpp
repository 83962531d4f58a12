#include "tools/kelda-host/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <locale>

namespace kelda::host_tool {

void HoldClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    // open() gives the lowest free number: the closed one.
    const int held = ::open("/dev/null", O_RDONLY);
    if (held != fd && held >= 0)
      ::close(held);
  }
}

StandardOutput::StandardOutput(std::ostream& stream)
    : stream_(stream), earlier_(stream.rdbuf()), terminal_(::isatty(1) == 1) {
  setp(buffer_, buffer_ + sizeof buffer_);
  stream_.rdbuf(this);
  // The host's locale is the process's; what the program writes is the same under any.
  stream_.imbue(std::locale::classic());
}

StandardOutput::~StandardOutput() {
  Drain();
  stream_.rdbuf(earlier_);
}

void StandardOutput::Drain() {
  const char* at = pbase();
  while (at < pptr() && error_ == 0) {
    const ssize_t written = ::write(1, at, static_cast<std::size_t>(pptr() - at));
    if (written > 0)
      at += written;
    else if (written < 0 && errno != EINTR)
      error_ = errno;
    else if (written == 0)
      error_ = EIO;
  }
  // After a failure the rest is dropped: the command goes on to its end and is then reported as failed.
  setp(buffer_, buffer_ + sizeof buffer_);
}

int StandardOutput::Finish() {
  stream_.flush();
  Drain();
  return error_;
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
  Drain();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    if (terminal_ && traits_type::to_char_type(c) == '\n')
      Drain();
  }
  return traits_type::not_eof(c);
}

std::streamsize StandardOutput::xsputn(const char* text, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    if (pptr() == epptr())
      Drain();
    const std::streamsize room = epptr() - pptr(), piece = std::min(room, count - done);
    traits_type::copy(pptr(), text + done, static_cast<std::size_t>(piece));
    pbump(static_cast<int>(piece));
    done += piece;
  }
  if (terminal_ && std::memchr(text, '\n', static_cast<std::size_t>(count)) != nullptr)
    Drain();
  return count;
}

int StandardOutput::sync() {
  Drain();
  return 0;
}

} // namespace kelda::host_tool
