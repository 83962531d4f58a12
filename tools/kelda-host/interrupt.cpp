/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP that only records the first signal in a
 * sig_atomic_t. The guard saves and restores the earlier actions, and the command polls the record
 * between its steps.
 */
#include "tools/kelda-host/interrupt.h"

#include <csignal>
#include <iterator>

namespace kelda::host_tool {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t gSignal = 0;
// Holds the earlier actions in the same order as kSignals, so the destructor restores each one to
// its own signal.
struct sigaction gPrevious[std::size(kSignals)];

extern "C" void NoteSignal(int signal) {
  // Only the first signal is kept: SIGTERM followed by Ctrl-C still exits with 143.
  if (gSignal == 0)
    gSignal = signal;
}

} // namespace

std::string Interrupted::Message() const {
  switch (Signal) {
  case SIGINT:
    return "interrompido (SIGINT)";
  case SIGTERM:
    return "interrompido (SIGTERM)";
  case SIGHUP:
    return "interrompido (SIGHUP)";
  default:
    return "interrompido (sinal " + std::to_string(Signal) + ")";
  }
}

InterruptGuard::InterruptGuard() {
  // Cleared so that a signal noted under an earlier guard does not stop this command.
  gSignal = 0;
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // Restarted: the library's reads and writes go on to the step's end, where the command stops.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &action, &gPrevious[i]);
}

InterruptGuard::~InterruptGuard() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &gPrevious[i], nullptr);
  gSignal = 0;
}

int InterruptSignal() {
  return gSignal;
}

void StopIfInterrupted() {
  if (const int signal = gSignal; signal != 0)
    throw Interrupted{signal};
}

} // namespace kelda::host_tool
