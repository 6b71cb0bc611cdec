/*
 * Checks the painted pictures of the user interface: button and marker images must come out in the
 * pixel size expected for a screen's DPI, and the application icon must offer its sizes. Content
 * is tested loosely, by looking for a pixel that is not fully transparent, so the drawing itself
 * may change freely.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "ui/platform/artwork.h"

namespace {

struct DpiCase {
  int dpi;
  int buttonSize;
  int markerSize;
};

class ArtworkSizeTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(ArtworkSizeTest, FollowsTheScreen) {
  const DpiCase& c = GetParam();
  EXPECT_EQ(ButtonImageSize(c.dpi), c.buttonSize);
  EXPECT_EQ(MarkerImageSize(c.dpi), c.markerSize);
  for (const QPixmap& marker : MarkerImages(c.dpi)) EXPECT_EQ(marker.size(), QSize(c.markerSize, c.markerSize));
}

// The expected sizes go in steps, not in proportion to the DPI: 97, 120 and 143 share 27 and 15,
// and 192 stays at the 33 and 18 of 144. The pairs 96/97 and 143/144 pin the edges.
INSTANTIATE_TEST_SUITE_P(Cases, ArtworkSizeTest,
                         ::testing::Values(DpiCase{72, 22, 12}, DpiCase{96, 22, 12}, DpiCase{97, 27, 15},
                                           DpiCase{120, 27, 15}, DpiCase{143, 27, 15}, DpiCase{144, 33, 18},
                                           DpiCase{192, 33, 18}));

bool HasPaint(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y).alpha() > 0) return true;
    }
  }
  return false;
}

TEST(Artwork, ImagesHaveTheirSizeAndContent) {
  for (ButtonImage image : {ButtonImage::OpenInstructions, ButtonImage::OpenProgram, ButtonImage::Reset,
                            ButtonImage::Step, ButtonImage::Run, ButtonImage::Stop}) {
    const QPixmap pixmap = PaintButtonImage(image, 33, 1.5);
    EXPECT_EQ(pixmap.size(), QSize(33, 33));
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(22, 22));  // covers 22 logical pixels
    EXPECT_TRUE(HasPaint(pixmap));
  }
  // The marker constants serve as indexes below, so the count is asserted first.
  const std::vector<QPixmap> markers = MarkerImages(96);
  ASSERT_EQ(markers.size(), 4u);
  EXPECT_FALSE(HasPaint(markers[NoMarker]));
  for (int marker : {CurrentRowMarker, BreakpointMarker, CurrentBreakpointMarker}) {
    EXPECT_TRUE(HasPaint(markers[marker])) << marker;
  }
  const QIcon icon = ApplicationIcon();
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
}

}  // namespace
