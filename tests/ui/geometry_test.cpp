/*
 * Checks the arithmetic that places controls: dialog units turned into pixels from a font's base
 * size, the fonts those units rest on, and anchors that move or stretch a control when its window
 * changes size. The conversions and single placements are tables of plain rectangles; the last
 * test runs an AnchorLayout on real widgets.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include "ui/platform/anchor_layout.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/fonts.h"

namespace {

struct UnitsCase {
  int baseWidth, baseHeight;
  QRect units;
  QRect pixels;
};

class DialogUnitsTest : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(DialogUnitsTest, MapsRectangles) {
  const UnitsCase& c = GetParam();
  EXPECT_EQ(DialogUnits(c.baseWidth, c.baseHeight).ToPixels(c.units), c.pixels);
}

// Sizes come from the converted edges, not from converting the size alone. With base width 6, 13
// units from 7 run from 11 to 20 × 6 / 4 = 30, so 19 pixels; from 20 they run from 30 to 49.5,
// rounded to 50, so 20 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogUnitsTest,
    ::testing::Values(UnitsCase{8, 16, QRect(7, 26, 292, 304), QRect(14, 52, 584, 608)},
                      UnitsCase{4, 8, QRect(494, 353, 0, 0), QRect(494, 353, 0, 0)},
                      // 7 × 6 / 4 = 10.5 rounds up, 26 × 13 / 8 = 42.25 down.
                      UnitsCase{6, 13, QRect(7, 26, 13, 14), QRect(11, 42, 19, 23)},
                      UnitsCase{6, 13, QRect(20, 7, 13, 14), QRect(30, 11, 20, 23)}));

TEST(DialogUnits, NeighboursStayFlush) {
  // Buttons 1002 and 1004 touch in the template; they must touch in pixels.
  for (int base = 5; base <= 12; ++base) {
    const DialogUnits units(base, 2 * base + 1);
    // The left button ends at unit 7 + 13 = 20, just where the right one starts, so both must
    // round that shared edge alike for every base width.
    const QRect left = units.ToPixels(7, 7, 13, 14);
    const QRect right = units.ToPixels(20, 7, 13, 14);
    EXPECT_EQ(left.x() + left.width(), right.x()) << base;
  }
}

TEST(DialogUnits, BaseWidthIsTheLatinAverageOfTheFont) {
  // CJK fonts report the full-width glyph as their average character width;
  // that would make every window twice as wide.
  const QFont font = FontFor(kPGothicFace, 10);
  const QFontMetrics metrics(font);
  const DialogUnits units(font);
  // An average over Latin letters has to lie between a narrow and a wide one; a full-width glyph
  // would break the upper bound.
  EXPECT_GE(units.BaseWidth(), metrics.horizontalAdvance(u'i'));
  EXPECT_LE(units.BaseWidth(), metrics.horizontalAdvance(u'M'));
  EXPECT_EQ(units.BaseHeight(), metrics.height());
  EXPECT_LT(DialogUnits(FontFor(kPGothicFace, 9)).X(494), DialogUnits(FontFor(kPGothicFace, 20)).X(494));
}

TEST(Fonts, FaceNamesResolveToInstalledJapaneseFonts) {
  for (const QString& face : {kGothicFace, kPGothicFace, kUiGothicFace}) {
    const QFont font = FontFor(face, 10);
    EXPECT_TRUE(QFontMetrics(font).inFont(u'命')) << face.toStdString();
    EXPECT_EQ(QFontInfo(font).pointSize(), 10) << face.toStdString();
  }
  // Fixed pitch for Latin text (the CJK face is dual-width, so it does not
  // report itself as fixed pitch).
  const QFontMetrics gothic(FontFor(kGothicFace, 10));
  EXPECT_EQ(gothic.horizontalAdvance(u'i'), gothic.horizontalAdvance(u'W'));
}

struct PlaceCase {
  unsigned anchors;
  QSize growth;
  QRect placed;
};

class AnchorPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// Each case starts from the same rectangle at 10, 20 with size 100 × 50; growth is the change in
// the parent's size and may be negative.
TEST_P(AnchorPlaceTest, Places) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(AnchorLayout::Place(QRect(10, 20, 100, 50), c.anchors, c.growth), c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorPlaceTest,
    ::testing::Values(PlaceCase{AnchorNone, QSize(30, 40), QRect(10, 20, 100, 50)},
                      PlaceCase{GrowWidth | GrowHeight, QSize(30, 40), QRect(10, 20, 130, 90)},
                      PlaceCase{KeepRight, QSize(30, 40), QRect(40, 20, 100, 50)},
                      PlaceCase{KeepBottom, QSize(30, -15), QRect(10, 5, 100, 50)},
                      PlaceCase{KeepRight | GrowHeight, QSize(-30, -15), QRect(-20, 20, 100, 35)},
                      // Shrinking far: sizes stop at zero, positions keep moving.
                      PlaceCase{GrowWidth | GrowHeight, QSize(-500, -500), QRect(10, 20, 0, 0)},
                      PlaceCase{KeepRight | KeepBottom, QSize(-500, -500), QRect(-490, -480, 100, 50)}));

TEST(AnchorLayout, ReplacesOnResizeFromTheCapturedGeometry) {
  QWidget frame;
  auto* window = new QWidget(&frame);  // a child is resized at once, a window later
  window->resize(400, 300);
  auto* listing = new QLabel(window);
  auto* group = new QLabel(window);
  auto* status = new QLabel(window);
  listing->setGeometry(10, 30, 200, 250);
  group->setGeometry(220, 30, 170, 90);
  status->setGeometry(10, 285, 100, 12);
  auto* layout = new AnchorLayout(window);
  layout->Add(listing, GrowWidth | GrowHeight);
  layout->Add(group, KeepRight);
  layout->Add(status, KeepBottom);
  // Capture comes after the geometries are set and before the first resize, since the expected
  // rectangles are counted from these positions in a 400 × 300 window.
  layout->Capture();
  frame.show();

  window->resize(500, 350);
  EXPECT_EQ(listing->geometry(), QRect(10, 30, 300, 300));
  EXPECT_EQ(group->geometry(), QRect(320, 30, 170, 90));
  EXPECT_EQ(status->geometry(), QRect(10, 335, 100, 12));

  // Measured from 400 × 300 this is a change of -300 × -280: the listing's 200 × 250 stops at
  // zero, the group moves to 220 - 300 = -80, and the status line to 285 - 280 = 5.
  window->resize(100, 20);
  EXPECT_EQ(listing->geometry(), QRect(10, 30, 0, 0));
  EXPECT_EQ(group->geometry(), QRect(-80, 30, 170, 90));
  EXPECT_EQ(status->geometry(), QRect(10, 5, 100, 12));
}

}  // namespace
