// Re-placing the controls when the window is resized.
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "ui/platform/dialog_units.h"
#include "ui/platform/screen_metrics.h"
#include "window_fixture.h"

namespace {

// The main window's template, in dialog units.
constexpr QSize kClientUnits{494, 353};
// Each rectangle is x, y, width, height. The listing ends at 7 + 292 = 299, three units before the
// right column, which starts at 302.
constexpr QRect kBarUnits{0, 0, 420, 22};
constexpr QRect kListingUnits{7, 26, 292, 304};
constexpr QRect kRegistersUnits{302, 22, 185, 119};
constexpr QRect kWatchUnits{302, 146, 185, 79};
constexpr QRect kMemoryUnits{302, 228, 185, 101};
constexpr QRect kStatusUnits{0, 334, 494, 12};

// Notes where the controls are once the window is exposed. The tests resize the window and compare
// with these places, or with places worked out from the template.
class LayoutTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    start = {window->Bar()->geometry(), Listing()->geometry(), Registers()->geometry(),
             window->WatchList()->geometry(), window->MemoryList()->geometry(), window->Status()->geometry()};
    client = window->Client()->size();
  }
  void ResizeClientBy(int dw, int dh) {
    // The outer window is resized by the difference, because the height of the menu around the
    // client area is not known here. The new geometry can be read only after the client area has
    // reached its size, hence the wait.
    window->resize(window->size() + QSize(dw, dh));
    ASSERT_TRUE(WaitUntil([&] { return window->Client()->size() == client + QSize(dw, dh); }));
  }

  // Where each control belongs when the client area is `size`: the list and the
  // memory list grow with it (never below zero), the right column keeps its
  // distance to the right edge, the status row its distance to the bottom.
  void ExpectPlacedFor(QSize size) const {
    const DialogUnits units(window->font());
    // Growth is measured in pixels against the converted template and is negative when the window
    // is smaller. The memory list both moves by the width growth and changes its height, so it is
    // translated first and resized afterwards.
    const QSize growth = size - units.ToPixels(kClientUnits);
    const int dw = growth.width();
    const int dh = growth.height();
    const QRect listing = units.ToPixels(kListingUnits);
    const QRect memory = units.ToPixels(kMemoryUnits).translated(dw, 0);
    EXPECT_EQ(window->Bar()->geometry(), units.ToPixels(kBarUnits));
    EXPECT_EQ(Listing()->geometry(), QRect(listing.topLeft(), QSize(std::max(0, listing.width() + dw),
                                                                   std::max(0, listing.height() + dh))));
    EXPECT_EQ(Registers()->geometry(), units.ToPixels(kRegistersUnits).translated(dw, 0));
    EXPECT_EQ(window->WatchList()->geometry(), units.ToPixels(kWatchUnits).translated(dw, 0));
    EXPECT_EQ(window->MemoryList()->geometry(), QRect(memory.topLeft(), QSize(memory.width(),
                                                                             std::max(0, memory.height() + dh))));
    EXPECT_EQ(window->Status()->geometry(), units.ToPixels(kStatusUnits).translated(0, dh));
  }

  struct Geometry {
    QRect bar, listing, registers, watch, memory, status;
  } start;
  QSize client;
};

TEST_F(LayoutTest, GrowingMovesTheRightColumnAndBottomRowAndGrowsTwoLists) {
  const int dw = 120;
  const int dh = 80;
  ResizeClientBy(dw, dh);
  EXPECT_EQ(window->Bar()->geometry(), start.bar);
  // Adjusting only the last two values keeps the top left corner and moves the far one, so the
  // list becomes 120 wider and 80 taller. Translating, as for the registers, moves a control
  // without changing its size.
  EXPECT_EQ(Listing()->geometry(), start.listing.adjusted(0, 0, dw, dh));
  EXPECT_EQ(Registers()->geometry(), start.registers.translated(dw, 0));
  EXPECT_EQ(window->WatchList()->geometry(), start.watch.translated(dw, 0));
  EXPECT_EQ(window->MemoryList()->geometry(), start.memory.translated(dw, 0).adjusted(0, 0, 0, dh));
  EXPECT_EQ(window->Status()->geometry(), start.status.translated(0, dh));
}

TEST_F(LayoutTest, ShrinkingMovesLeftAndUpAndNeverGoesBelowZeroSize) {
  const int dw = -60;
  const int dh = -50;
  ResizeClientBy(dw, dh);
  EXPECT_EQ(Listing()->geometry(), start.listing.adjusted(0, 0, dw, dh));
  EXPECT_EQ(Registers()->geometry(), start.registers.translated(dw, 0));
  EXPECT_EQ(window->MemoryList()->geometry(), start.memory.translated(dw, 0).adjusted(0, 0, 0, dh));
  EXPECT_EQ(window->Status()->geometry(), start.status.translated(0, dh));

  // Far smaller than the two growing lists: both end at zero size, not below.
  window->resize(QSize(80, 60));
  ASSERT_TRUE(WaitUntil([&] { return window->Client()->width() < start.listing.width(); }));
  // The window may not become as small as asked, for instance because of its menu, so the expected
  // places are worked out from the size it really got.
  const QSize small = window->Client()->size();
  // A precondition of the zero height below: the client area must have lost more height than the
  // memory list had at the start.
  ASSERT_LT(small.height(), client.height() - start.memory.height()) << "the memory list must be squeezed away";
  EXPECT_EQ(Listing()->size(), QSize(0, 0));
  EXPECT_EQ(window->MemoryList()->height(), 0);
  ExpectPlacedFor(small);
}

// Client sizes as the template's size plus a growth in dialog units.
class LayoutSizes : public LayoutTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(LayoutSizes, EveryControlSitsWhereTheTemplateAndTheAnchorsPutIt) {
  const DialogUnits units(window->font());
  // The growth is added in dialog units before the conversion. Resizing by the distance from the
  // present client size then reaches the target exactly, even when the window started a pixel or
  // two off the template.
  const QSize target = units.ToPixels(kClientUnits + GetParam());
  ResizeClientBy(target.width() - client.width(), target.height() - client.height());
  ExpectPlacedFor(target);
}

// Besides no change, the sizes cover growing and shrinking both ways, a change almost only in
// height and one only in width.
INSTANTIATE_TEST_SUITE_P(Growths, LayoutSizes,
                         ::testing::Values(QSize(0, 0), QSize(100, 60), QSize(-40, -30), QSize(1, 250),
                                           QSize(-150, 0)),
                         [](const ::testing::TestParamInfo<QSize>& param) {
                           // Test names may not contain a minus sign, so the sign becomes a word:
                           // QSize(-40, -30) is named WidthLess40HeightLess30, and zero counts as
                           // More0.
                           const auto side = [](int units) {
                             return (units < 0 ? "Less" : "More") + std::to_string(std::abs(units));
                           };
                           return "Width" + side(param.param.width()) + "Height" + side(param.param.height());
                         });

TEST_F(LayoutTest, ClientAreaFollowsTheTemplate) {
  // 494 × 353 units: the right column ends 7 units before the right edge.
  EXPECT_GT(client.width(), client.height());
  EXPECT_LT(window->MemoryList()->geometry().right(), client.width());
  EXPECT_LT(window->Status()->geometry().bottom(), client.height());
  EXPECT_GT(window->MemoryList()->geometry().right(), client.width() - 20);
  const QSize expected = DialogUnits(window->font()).ToPixels(kClientUnits);
  EXPECT_LE(std::abs(client.width() - expected.width()), 2) << client.width() << " against " << expected.width();
  EXPECT_LE(std::abs(client.height() - expected.height()), 2) << client.height() << " against " << expected.height();
}

TEST_F(LayoutTest, WindowFitsA1366By768ScreenWithRoomForATaskBar) {
  // The pixel sizes below hold only at 96 dpi, as the dialog units grow with the font.
  ASSERT_EQ(ScreenDpi(window.get()), 96);
  const QSize outer = window->frameGeometry().size();
  EXPECT_LT(outer.width(), 1366);
  // 728 leaves 40 of the 768 pixel rows to the task bar.
  EXPECT_LT(outer.height(), 728);
}

}  // namespace
