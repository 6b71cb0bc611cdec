// The seven-segment artwork: its colour rules, where each segment lies, and
// the digit images built from it.
#include <gtest/gtest.h>

#include "devices/panel_geometry.h"
#include "panel_support.h"
#include "ui/panels/digit_images.h"

namespace {

const SevenSegmentArt* const kSets[] = {&kSmallSevenSegmentArt, &kLargeSevenSegmentArt};

TEST(SevenSegmentArt, FollowsTheColourRules) {
  for (const SevenSegmentArt* art : kSets) {
    const QImage dark = ComposeDigit(*art, 0x00);
    for (int y = 0; y < dark.height(); ++y) {
      for (int x = 0; x < dark.width(); ++x) {
        const QColor c = dark.pixelColor(x, y);
        ASSERT_TRUE(c.green() == 0 && c.blue() == 0 && (c.red() == 0 || c.red() == 64 || c.red() == 96))
            << art->width << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(ComposeDigit(*art, 0x80), dark);  // bit 7 draws nothing
    const QImage eight = ComposeDigit(*art, 0x7F);
    for (int y = 0; y < eight.height(); ++y) {
      for (int x = 0; x < eight.width(); ++x) {
        const QColor c = eight.pixelColor(x, y);
        ASSERT_TRUE(IsLitColour(c) || (c.green() == 0 && c.blue() == 0)) << x << "," << y;
      }
    }
    EXPECT_GT(CountLit(eight), art->width * art->height / 6);
  }
}

// Where the lit pixels of one segment lie, as fractions of the digit.
struct Placement {
  double minX, maxX, minY, maxY;  // bounds of the centre of the lit pixels
};

// a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
constexpr Placement kPlacements[7] = {
    {0.35, 0.75, 0.00, 0.20}, {0.55, 1.00, 0.15, 0.50}, {0.50, 1.00, 0.50, 0.85}, {0.25, 0.65, 0.80, 1.00},
    {0.00, 0.45, 0.50, 0.85}, {0.05, 0.50, 0.15, 0.50}, {0.30, 0.70, 0.40, 0.60}};

TEST(SevenSegmentArt, EachSegmentLiesInItsPlace) {
  for (const SevenSegmentArt* art : kSets) {
    for (int segment = 0; segment < 7; ++segment) {
      const QImage image = ComposeDigit(*art, static_cast<uint8_t>(1 << segment));
      double sumX = 0, sumY = 0;
      int lit = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (!IsLitColour(image.pixelColor(x, y))) continue;
          sumX += x + 0.5;
          sumY += y + 0.5;
          ++lit;
        }
      }
      ASSERT_GT(lit, 10) << "segment " << segment;
      const double cx = sumX / lit / art->width;
      const double cy = sumY / lit / art->height;
      const Placement& p = kPlacements[segment];
      EXPECT_TRUE(cx >= p.minX && cx <= p.maxX && cy >= p.minY && cy <= p.maxY)
          << "segment " << char('a' + segment) << " of " << art->width << " at " << cx << "," << cy;
    }
  }
}

TEST(DigitImages, HaveTheDigitSizeOfTheScreen) {
  for (int dpi : {96, 144, 120}) {
    DigitImages digits;
    EXPECT_FALSE(digits.Built());
    digits.Build(dpi);
    ASSERT_TRUE(digits.Built());
    const PixelSize size = DigitSizeForDpi(dpi);
    EXPECT_EQ(digits.For(0x5E).size(), QSize(size.width, size.height)) << dpi;
    EXPECT_EQ(digits.For(0x85).cacheKey(), digits.For(0x05).cacheKey());
  }
  EXPECT_EQ(&SevenSegmentArtForDpi(96), &kSmallSevenSegmentArt);
  EXPECT_EQ(&SevenSegmentArtForDpi(97), &kLargeSevenSegmentArt);
  EXPECT_EQ(&SevenSegmentArtForDpi(72), &kLargeSevenSegmentArt);
}

}  // namespace
