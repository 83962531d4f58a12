#pragma once
// The program's standard error as one voice: every line written to the stream while an ErrorLines lives begins
// "kelda-host: ", whoever wrote it (an engine error such as ORA-00054, a file the library could not write), and a
// line that already does is left as it is.

#include <ostream>
#include <streambuf>
#include <string>

namespace kelda::host_tool {

inline constexpr const char kErrorPrefix[] = "kelda-host: ";

class ErrorLines : public std::streambuf {
public:
  explicit ErrorLines(std::ostream& stream);
  ~ErrorLines() override;
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

private:
  void Put(char c);
  void Decide(bool tagged);
  std::ostream& stream_;
  std::streambuf* target_;
  // The start of a line, held until it shows whether it already carries the prefix.
  std::string start_;
  bool decided_ = false;
};

} // namespace kelda::host_tool
