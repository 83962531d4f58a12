#include <gtest/gtest.h>
#include "platform/textreport/rdprint.h"
TEST(Smoke, Opens) { kelda::TRDprint r(nullptr); r.Open(); EXPECT_EQ(r.NewPage(), 2); }
