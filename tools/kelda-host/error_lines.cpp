/*
 * Puts itself in the stream's place as its buffer and passes each character on to the former
 * buffer, holding a line's first characters until they either match the prefix or part from it.
 * The destructor restores the former buffer, so an ErrorLines must go before its stream.
 */
#include "tools/kelda-host/error_lines.h"

#include <string_view>

namespace kelda::host_tool {

namespace {

constexpr std::string_view kPrefix(kErrorPrefix);

} // namespace

ErrorLines::ErrorLines(std::ostream& stream) : stream_(stream), target_(stream.rdbuf()) {
  stream_.rdbuf(this);
}

ErrorLines::~ErrorLines() {
  // A last line without its line break still gets the prefix.
  if (!decided_ && !start_.empty())
    Decide(false);
  target_->pubsync();
  stream_.rdbuf(target_);
}

void ErrorLines::Decide(bool tagged) {
  if (!tagged)
    target_->sputn(kPrefix.data(), static_cast<std::streamsize>(kPrefix.size()));
  target_->sputn(start_.data(), static_cast<std::streamsize>(start_.size()));
  start_.clear();
  decided_ = true;
}

void ErrorLines::Put(char c) {
  if (decided_) {
    target_->sputc(c);
  } else if (c == '\n' && start_.empty()) {
    target_->sputc(c); // an empty line stays empty
    return;
  } else {
    // "ORA-1" parts from the prefix at its first character and is written with the prefix before
    // it; "kelda-host: x" matches the prefix whole and passes unchanged.
    start_ += c;
    if (start_ == kPrefix)
      Decide(true);
    else if (c == '\n' || !kPrefix.starts_with(start_))
      Decide(false);
  }
  if (c == '\n')
    decided_ = false;
}

ErrorLines::int_type ErrorLines::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof()))
    return traits_type::not_eof(c);
  Put(traits_type::to_char_type(c));
  return c;
}

std::streamsize ErrorLines::xsputn(const char* text, std::streamsize count) {
  for (std::streamsize i = 0; i < count; ++i)
    Put(text[i]);
  return count;
}

int ErrorLines::sync() {
  return target_->pubsync();
}

} // namespace kelda::host_tool
