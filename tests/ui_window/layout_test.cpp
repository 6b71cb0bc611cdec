// Re-placing the controls when the window is resized.
#include <QTest>

#include "ui/platform/screen_metrics.h"
#include "window_fixture.h"

namespace {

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
    window->resize(window->size() + QSize(dw, dh));
    ASSERT_TRUE(WaitUntil([&] { return window->Client()->size() == client + QSize(dw, dh); }));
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

  window->resize(QSize(80, 60));
  ASSERT_TRUE(WaitUntil([&] { return window->Client()->width() < start.listing.width(); }));
  EXPECT_GE(Listing()->width(), 0);
  EXPECT_GE(Listing()->height(), 0);
  EXPECT_GE(window->MemoryList()->height(), 0);
}

TEST_F(LayoutTest, ClientAreaFollowsTheTemplate) {
  // 494 × 353 units: the right column ends 7 units before the right edge.
  EXPECT_GT(client.width(), client.height());
  EXPECT_LT(window->MemoryList()->geometry().right(), client.width());
  EXPECT_LT(window->Status()->geometry().bottom(), client.height());
  EXPECT_GT(window->MemoryList()->geometry().right(), client.width() - 20);
}

TEST_F(LayoutTest, WindowFitsA1366By768ScreenWithRoomForATaskBar) {
  ASSERT_EQ(ScreenDpi(window.get()), 96);
  const QSize outer = window->frameGeometry().size();
  EXPECT_LT(outer.width(), 1366);
  EXPECT_LT(outer.height(), 728);
}

}  // namespace
