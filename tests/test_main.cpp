// The main of every test program: GoogleTest's, run in the host's locale when KELDA_TEST_LOCALE names one.
#include "tests/fixtures/host_locale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (!kelda::testing_locale::TakeHostLocale())
    return 1;
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
