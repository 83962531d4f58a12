/*
 * Checks that a conversion error caught through the base Exception keeps its text in Message and
 * what() and names its own class, and that Abort throws EAbort.
 */
#include "platform/sys/exceptions.h"

#include <gtest/gtest.h>

using namespace kelda;

TEST(Exceptions, CarryMessageAndClassName) {
  try {
    throw EConvertError("'x' is not a valid integer value");
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "'x' is not a valid integer value");
    EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    EXPECT_STREQ(e.ClassName(), "EConvertError");
  }
}

TEST(Exceptions, AbortRaisesTheSilentException) {
  EXPECT_THROW(Abort(), EAbort);
}
