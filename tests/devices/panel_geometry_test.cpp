/*
 * Checks the pixel sizes of the LED panels and the digit at three screen resolutions. Each case
 * turns a dpi value into LED cells, then asks those cells for the bare and framed size of an 8 by
 * 1 row and a 16 by 8 matrix.
 */
#include <gtest/gtest.h>

#include "devices/panel_geometry.h"

namespace {

struct GeometryCase {
  int dpi;
  int diameter;
  int cell;
  PixelSize bitRow;
  PixelSize bitRowFrame;
  PixelSize matrix;
  PixelSize matrixFrame;
  PixelSize digit;
};

class PanelGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PanelGeometryTest, ScalesWithTheScreen) {
  const GeometryCase& c = GetParam();
  const LedCells cells = LedCells::ForDpi(c.dpi);
  EXPECT_EQ(cells.diameter, c.diameter);
  EXPECT_EQ(cells.cell, c.cell);
  EXPECT_EQ(cells.Cells(8, 1), c.bitRow);
  EXPECT_EQ(cells.Framed(8, 1), c.bitRowFrame);
  EXPECT_EQ(cells.Cells(16, 8), c.matrix);
  EXPECT_EQ(cells.Framed(16, 8), c.matrixFrame);
  EXPECT_EQ(DigitSizeForDpi(c.dpi), c.digit);
}

// The diameter is scaled and rounded down: 11 * 144 / 96 = 16.5 gives 16. The cell is 2 pixels
// more in each case, so the row is 8 * 18 = 144 wide.
INSTANTIATE_TEST_SUITE_P(Cases, PanelGeometryTest,
                         ::testing::Values(GeometryCase{96, 11, 13, {104, 13}, {114, 23}, {208, 104}, {218, 114}, {32, 44}},
                                           GeometryCase{144, 16, 18, {144, 18}, {158, 32}, {288, 144}, {302, 158}, {48, 66}},
                                           GeometryCase{120, 13, 15, {120, 15}, {132, 27}, {240, 120}, {252, 132}, {40, 55}}));

}  // namespace
