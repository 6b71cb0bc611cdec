// The LED panel widget on its own: showing, the modes and addresses as a user
// changes them, what its pictures draw, and the run thread's hand-over.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <array>
#include <thread>

#include "panel_support.h"
#include "ui/panels/led_panel.h"
#include "ui/support/wait.h"

namespace {

// Gives the panel 512 bytes of memory and a callback that reads the running flag, so a test
// switches between stopped and running by setting one bool. Both, and the menu item, are declared
// before the panel and therefore outlive it.
class LedPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    item.setCheckable(true);
    panel.SetMemory(memory.data(), [this] { return running; });
    panel.SetMenuItem(&item);
  }
  // setCurrentIndex from code does not emit activated, which stands for a user's choice, so the
  // signal is sent by hand. The entries run from address 0 upwards, so index and address are the
  // same number.
  static void Choose(QComboBox* combo, int address) {
    combo->setCurrentIndex(address);
    emit combo->activated(address);
  }

  std::array<uint8_t, 512> memory{};
  bool running = false;
  QAction item;
  CLEDDlg panel{nullptr, 96};
};

// Until ShowPanel has run there are no images, no chosen addresses and no wish for the run hook,
// and UpdateLedModel leaves the digits dark even with FF in memory. Showing prepares all of that
// but does not read memory; PanelUpdate does.
TEST_F(LedPanelTest, DrawsNothingBeforeItsFirstShowing) {
  memory[0x1C0] = 0xFF;
  panel.UpdateLedModel();
  EXPECT_FALSE(panel.LedImagesReady());
  EXPECT_FALSE(panel.RunHookWanted());
  EXPECT_EQ(CountLit(Picture(panel.LeftDigitPicture())), 0);
  EXPECT_EQ(panel.Address1Combo()->currentIndex(), -1);

  panel.ShowPanel();
  EXPECT_TRUE(panel.isVisible());
  EXPECT_TRUE(item.isChecked());
  EXPECT_TRUE(panel.LedImagesReady());
  EXPECT_TRUE(panel.RunHookWanted());
  EXPECT_EQ(panel.Address1Combo()->currentText(), "1C0(448)");
  EXPECT_EQ(panel.Address0Combo()->currentText(), "1C1(449)");
  // Dark until the next update, though 1C0 holds FF.
  EXPECT_EQ(CountLit(Picture(panel.LeftDigitPicture())), 0);
  panel.PanelUpdate();
  EXPECT_GT(CountLit(Picture(panel.LeftDigitPicture())), 100);
  EXPECT_EQ(CountLit(Picture(panel.RightDigitPicture())), 0);

  // Closing through reject must also untick the menu item, which ShowPanel ticked.
  panel.reject();  // the close box
  EXPECT_FALSE(panel.isVisible());
  EXPECT_FALSE(item.isChecked());
}

// In pattern mode each digit shows the raw byte at its own address. In data mode the byte at the
// first address is split into two hex digits: 5E gives the segments for 5 (6D) on the left and for
// E (79) on the right, so the second address has no use and its combo is disabled. The digits
// change with the click, without a PanelUpdate.
TEST_F(LedPanelTest, ModeButtonsSwitchLabelsComboAndDigits) {
  panel.ShowPanel();
  memory[0x1C0] = 0x5E;
  memory[0x1C1] = 0x06;
  panel.PanelUpdate();
  EXPECT_EQ(panel.Model().LeftDigit(), 0x5E);
  panel.DataButton()->click();
  EXPECT_FALSE(panel.Address0Combo()->isEnabled());
  EXPECT_EQ(panel.Address0Label()->text(), "");
  EXPECT_EQ(panel.Address1Label()->text(), "アドレス");
  EXPECT_EQ(panel.Model().LeftDigit(), 0x6D);   // 5
  EXPECT_EQ(panel.Model().RightDigit(), 0x79);  // E
  panel.PatternButton()->click();
  EXPECT_TRUE(panel.Address0Combo()->isEnabled());
  EXPECT_EQ(panel.Address0Label()->text(), "アドレス0");
  EXPECT_EQ(panel.Address1Label()->text(), "アドレス1");
  EXPECT_EQ(panel.Model().LeftDigit(), 0x5E);
  EXPECT_EQ(panel.Model().RightDigit(), 0x06);
}

TEST_F(LedPanelTest, EveryShowingResetsTheDigitAddressesWithoutAnUpdate) {
  panel.ShowPanel();
  memory[0x010] = 0x4F;
  Choose(panel.Address1Combo(), 0x010);
  Choose(panel.Address0Combo(), 0x011);
  Choose(panel.BitRowCombo(), 0x012);
  // Choosing an address reads memory at once, unlike showing the panel again below.
  EXPECT_EQ(panel.Model().LeftDigit(), 0x4F);
  memory[0x1C0] = 0x06;
  panel.ShowPanel();
  EXPECT_EQ(panel.Model().Address1(), 0x1C0);
  EXPECT_EQ(panel.Model().Address0(), 0x1C1);
  // The bit row keeps its chosen address; only the two digit addresses go back to their defaults.
  EXPECT_EQ(panel.Model().BitRowAddress(), 0x012);
  EXPECT_EQ(panel.Address1Combo()->currentIndex(), 0x1C0);
  EXPECT_EQ(panel.Model().LeftDigit(), 0x4F);  // until the next update
  panel.PanelUpdate();
  EXPECT_EQ(panel.Model().LeftDigit(), 0x06);
}

TEST_F(LedPanelTest, BitRowLightsFromTheLeftOnceAnAddressIsChosen) {
  panel.ShowPanel();
  // 0x81 | 0x20 is A1, binary 1010 0001. With bit 7 leftmost, cells 0, 2 and 7 light.
  memory[0x1C2] = 0x81 | 0x20;
  panel.PanelUpdate();
  const int cell = panel.Cells().cell;
  // The update has run, but the bit row has no address yet, so it stays dark.
  EXPECT_EQ(CountLit(Picture(panel.BitRowPicture())), 0);
  Choose(panel.BitRowCombo(), 0x1C2);
  const QImage row = Picture(panel.BitRowPicture());
  const std::array<bool, 8> expected = {true, false, true, false, false, false, false, true};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(CellLit(row, cell, i, 0), expected[i]) << i;
}

TEST_F(LedPanelTest, DuringARunTheTimerSelectsWhatTheRunThreadRecorded) {
  panel.ShowPanel();
  panel.PanelUpdate();
  // The flag is set before the thread starts and cleared after it has been joined, so the plain
  // bool is never changed while the run thread may read it.
  running = true;
  panel.StartLedTimer();
  std::thread run([&] {
    memory[0x1C1] = 0x3F;
    panel.UpdateLedModel();
  });
  run.join();
  // No event has been processed since the timer was started, so it cannot have fired. The value
  // recorded by the run thread becomes visible only when the timer's handler runs in the window
  // thread.
  EXPECT_EQ(panel.Model().RightDigit(), 0);  // recorded, not yet selected
  EXPECT_TRUE(ProcessEventsUntil([&] { return panel.Model().RightDigit() == 0x3F; }, 2000));
  // A window-thread update during the run leaves memory to the run thread.
  memory[0x1C1] = 0x06;
  panel.PanelUpdate();
  EXPECT_EQ(panel.Model().RightDigit(), 0x3F);
  panel.StopLedTimer();
  running = false;
  // With the run over, the same call reads memory again and picks up the 06 it ignored before.
  panel.PanelUpdate();
  EXPECT_EQ(panel.Model().RightDigit(), 0x06);
}

struct LedGeometryCase {
  int dpi;
  QSize frame;
  QSize row;
  QSize digit;
};

class LedPanelGeometryTest : public ::testing::TestWithParam<LedGeometryCase> {};

TEST_P(LedPanelGeometryTest, SizesFollowTheResolution) {
  const LedGeometryCase& c = GetParam();
  CLEDDlg panel(nullptr, c.dpi);
  EXPECT_EQ(panel.BitRowFrame()->size(), c.frame);
  EXPECT_EQ(panel.BitRowPicture()->size(), c.row);
  // The row is centred in its frame: (114 - 104) / 2 and (23 - 13) / 2 both leave 5 pixels at 96
  // dpi, and 7 at 144.
  EXPECT_EQ(panel.BitRowPicture()->pos() - panel.BitRowFrame()->pos(),
            QPoint((c.frame.width() - c.row.width()) / 2, (c.frame.height() - c.row.height()) / 2));
  EXPECT_EQ(panel.LeftDigitPicture()->size(), c.digit);
  EXPECT_EQ(panel.RightDigitPicture()->size(), c.digit);
}

// The row is eight square cells, 8 × 13 = 104 at 96 dpi and 8 × 18 = 144 at 144 dpi. The cell is a
// whole number of pixels, so the row does not grow by exactly 1.5 as the digits do.
INSTANTIATE_TEST_SUITE_P(Cases, LedPanelGeometryTest,
                         ::testing::Values(LedGeometryCase{96, {114, 23}, {104, 13}, {32, 44}},
                                           LedGeometryCase{144, {158, 32}, {144, 18}, {48, 66}}));

}  // namespace
