/*
 * Loads a 16 x 8 JPEG fixture and checks its size and two sample pixels, then checks that bytes
 * that cannot be decoded throw EInOutError.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/report/raster_image.h"
#include "platform/sys/exceptions.h"

using namespace kelda;

TEST(ReportPictures, JpegLogosDecode) {
  // 16 x 8: the left half red (200, 0, 0), the right half blue (0, 0, 200).
  TRasterImage logo;
  // The fixtures folder comes from KELDA_FIXTURES, or else is found two directories above this
  // source file.
  const char* fixtures = std::getenv("KELDA_FIXTURES");
  const std::filesystem::path folder = fixtures
                                           ? std::filesystem::path(fixtures)
                                           : std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures";
  logo.LoadFromFile((folder / "report" / "logo_16x8.jpg").string());
  ASSERT_EQ(logo.Width(), 16);
  ASSERT_EQ(logo.Height(), 8);
  // Reads bits 16-23, 8-15 and 0-7 as red, green and blue, and requires the top byte to be 0xFF.
  // Each channel may differ by up to 23 because JPEG is lossy.
  auto near = [](std::uint32_t p, int r, int g, int b) {
    return std::abs(static_cast<int>((p >> 16) & 0xFF) - r) < 24 &&
           std::abs(static_cast<int>((p >> 8) & 0xFF) - g) < 24 && std::abs(static_cast<int>(p & 0xFF) - b) < 24 &&
           (p >> 24) == 0xFF;
  };
  // The samples sit well inside each half, away from the colour edge where compression blends the
  // two.
  EXPECT_TRUE(near(logo.Pixel(2, 4), 200, 0, 0));
  EXPECT_TRUE(near(logo.Pixel(13, 4), 0, 0, 200));
  // A short byte prefix followed by plain text must be rejected instead of producing an image.
  EXPECT_THROW(logo.LoadFromBytes(std::string("\xFF\xD8\xFF\xE0", 4) + "truncated"), EInOutError);
}
