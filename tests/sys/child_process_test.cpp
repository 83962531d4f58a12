/*
 * Tests RunInChildProcess, which runs a function in a separate process and hands back its string
 * result. Outcome turns each result into "answer …" or, for an EInOutError, "error …". The cases
 * show a thrown exception's message and the given fault text for crashes or early exits, and that
 * the child's writes never reach the parent's memory.
 */
#include "platform/sys/child_process.h"

#include "platform/sys/exceptions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

using namespace kelda;

namespace {

std::string Outcome(const std::function<std::string()>& work) {
  try {
    return "answer " + RunInChildProcess(work, "the reader faulted");
  } catch (const EInOutError& e) {
    return "error " + e.Message;
  }
}

TEST(ChildProcess, AnswersErrorsAndFaultsComeBackToTheParent) {
  // A 1 MiB answer checks that large results come back whole.
  const std::string big(1 << 20, 'x');
  EXPECT_EQ(Outcome([&] { return big; }), "answer " + big);
  EXPECT_EQ(Outcome([] { return std::string(); }), "answer ");
  EXPECT_EQ(Outcome([]() -> std::string { throw EConvertError("bad cell"); }), "error bad cell");
  EXPECT_EQ(Outcome([]() -> std::string {
              std::raise(SIGSEGV);
              return "x";
            }),
            "error the reader faulted");
  // Exiting without returning an answer counts as a fault, like the signal above.
  EXPECT_EQ(Outcome([]() -> std::string { std::_Exit(3); }), "error the reader faulted");
  // The child's memory is its own.
  int touched = 0;
  Outcome([&] {
    touched = 1;
    return std::string();
  });
  EXPECT_EQ(touched, 0);
}

} // namespace
