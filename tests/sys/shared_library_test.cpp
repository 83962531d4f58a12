// Libraries of the system opened on demand: a table binds every function it names or reports the library
// unavailable, with a reason a user can act on.

#include "platform/sys/exceptions.h"
#include "platform/sys/shared_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Declared and never defined: no library has it.
extern "C" int kelda_no_such_function(int);

namespace kelda {
namespace {

#define LIBC_FUNCTIONS(F) F(, atoi) F(str, len)
KELDA_LIBRARY_TABLE(LibC, "libc.so.6", LIBC_FUNCTIONS);

#define MISSING_LIBRARY_FUNCTIONS(F) F(, atoi)
KELDA_LIBRARY_TABLE(MissingLibrary, "libkelda-absent.so.9", MISSING_LIBRARY_FUNCTIONS);

#define MISSING_FUNCTION_FUNCTIONS(F) F(, atoi) F(, kelda_no_such_function)
KELDA_LIBRARY_TABLE(MissingFunction, "libc.so.6", MISSING_FUNCTION_FUNCTIONS);

TEST(SharedLibrary, BindsEveryFunctionByItsPrefixedName) {
  const LibC* libc = sys::TryLibrary<LibC>();
  ASSERT_NE(libc, nullptr);
  EXPECT_EQ(libc->atoi("42"), 42);
  EXPECT_EQ(libc->len("kelda"), 5u); // F(str, len) is strlen
  EXPECT_EQ(&sys::RequireLibrary<LibC>(), libc) << "opened once";
}

TEST(SharedLibrary, AMissingLibraryOrFunctionLeavesTheTableUnavailable) {
  struct Case {
    const sys::SharedLibrary& library;
    bool available;
    const char* reason;
  };
  const Case cases[] = {
      {sys::OpenLibrary<MissingLibrary>().Library, sys::TryLibrary<MissingLibrary>() != nullptr,
       "libkelda-absent.so.9"},
      {sys::OpenLibrary<MissingFunction>().Library, sys::TryLibrary<MissingFunction>() != nullptr,
       "sem a função kelda_no_such_function"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.available) << c.library.Soname();
    EXPECT_FALSE(c.library.Loaded());
    EXPECT_NE(c.library.Error().find(c.reason), std::string::npos) << c.library.Error();
  }
  try {
    sys::RequireLibrary<MissingLibrary>();
    FAIL() << "a missing library must raise";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message.rfind("A biblioteca do sistema libkelda-absent.so.9 não está disponível: ", 0), 0u)
        << e.Message;
  }
  EXPECT_THROW(sys::RequireLibrary<MissingFunction>(), EInOutError);
}

} // namespace

} // namespace kelda
