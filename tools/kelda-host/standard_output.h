#pragma once
// The program's standard output through a buffer of its own that keeps why a write failed. A command whose product
// is its output (a query's rows, a list, the usage) fails when that output cannot be written or flushed (a full
// disk, /dev/full, a closed stream), instead of reporting success over a cut file:
//
//   StandardOutput output(std::cout); // std::cout writes through it, in the C locale's number format
//   ...
//   if (const int error = output.Finish(); error != 0) ... // the errno of the first write that failed

#include <ostream>
#include <streambuf>

namespace kelda::host_tool {

class StandardOutput : public std::streambuf {
public:
  // Descriptor 1, written by `stream` while the object lives (a line at a time on a terminal, as the C library
  // writes it there).
  explicit StandardOutput(std::ostream& stream);
  ~StandardOutput() override;
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Writes out what is held; the errno of the first write that failed, 0 when every byte reached the descriptor.
  int Finish();

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

private:
  void Drain();
  std::ostream& stream_;
  std::streambuf* earlier_;
  bool terminal_ = false;
  char buffer_[4096]; // as the C library buffers a file: what a command reports reaches it as it goes
  int error_ = 0;
};

// Descriptors 0, 1 and 2 closed when the program starts are held by /dev/null (1 and 2 opened for reading, so
// writes to them fail as they would on the closed descriptor): no file the program opens takes their numbers.
void HoldClosedStandardDescriptors();

} // namespace kelda::host_tool
