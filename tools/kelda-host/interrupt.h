#pragma once
// Ctrl-C, SIGTERM and SIGHUP as the clerk's request to stop a long command. While an InterruptGuard lives those
// signals only note themselves; the command asks between its steps (a slip, a title, a page) with
// StopIfInterrupted, which unwinds as any failure does, so every whole-file temporary and every folder made
// for the output goes with it, and a final name never appears for a file that is not whole. The command's
// caller turns the Interrupted into the signal's exit status (128 + the signal: 130, 143, 129).
//
//   InterruptGuard guard;
//   try {
//     for (...) { StopIfInterrupted(); ... }
//   } catch (const Interrupted& stop) {
//     err << "kelda-host: " << stop.Message() << ": a remessa não foi gravada\n";
//     return stop.ExitCode();
//   }

#include <string>

namespace kelda::host_tool {

// Not a std::exception: no handler of the library's failures may take a stop for an error of its own.
struct Interrupted {
  int Signal;
  int ExitCode() const { return 128 + Signal; }
  std::string Message() const; // "interrompido (SIGTERM)"
};

class InterruptGuard {
public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
};

// The signal noted since the guard began, or 0.
int InterruptSignal();
// Throws Interrupted once a signal is noted.
void StopIfInterrupted();

} // namespace kelda::host_tool
