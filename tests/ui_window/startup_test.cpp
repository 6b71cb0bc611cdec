// The main window as it comes up: texts, enabled states, menu and listing columns.
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include "ui/platform/artwork.h"
#include "ui/views/memory_data_window.h"
#include "ui/views/memory_view_group.h"
#include "ui/window/about_dialog.h"
#include "ui/window/clock_display.h"
#include "ui/views/watch_list.h"
#include "ui/platform/cell_combo.h"
#include "ui/platform/list_control.h"
#include "window_fixture.h"

namespace {

using StartupTest = WindowFixture;

// The state before any file is opened. The three generator items of the VHDL menu are grey too,
// while the open commands are usable. The companion windows already exist at this point but are
// hidden, so later tests can ask for them without creating them.
TEST_F(StartupTest, ShowsNothingLoadedAndOnlyStopDisabled) {
  EXPECT_EQ(window->windowTitle(), "Quillon");
  EXPECT_EQ(StatusText(), " Ready.");
  EXPECT_EQ(window->Status()->InstructionFileField()->text(), " (未読込)");
  EXPECT_EQ(window->Status()->ProgramField()->text(), " (未読込)");
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "0");
  EXPECT_EQ(window->Bar()->FrequencyField()->text(), "0");
  EXPECT_EQ(window->Bar()->DurationField()->text(), "0");
  EXPECT_EQ(ButtonStates(), kIdleButtons);
  EXPECT_FALSE(window->Menu().vhdlDecoder->isEnabled());
  EXPECT_FALSE(window->Menu().vhdlTestbench->isEnabled());
  EXPECT_FALSE(window->Menu().mif->isEnabled());
  EXPECT_TRUE(window->Menu().openInstructions->isEnabled());
  EXPECT_EQ(Registers()->Box(4, Radix::Binary)->text(), "0000000000000000");
  EXPECT_EQ(Registers()->Box(0, Radix::Hex)->text(), "00");
  EXPECT_EQ(Listing()->RowCount(), 0);
  EXPECT_EQ(Listing()->CurrentRow(), -1);
  EXPECT_TRUE(window->Companions()->LedPanel()->isHidden());
  EXPECT_TRUE(window->Companions()->MatrixPanel()->isHidden());
  EXPECT_TRUE(window->Companions()->MemoryData()->isHidden());
}

TEST_F(StartupTest, ButtonsCarryTooltipsAndImages) {
  // Listed in the order of the ControlBar::Button values, because the loop uses its index both for
  // the button and for the tip.
  const char* const tips[] = {"命令定義ファイルを開く", "アセンブリプログラムを開く", "リセット", "ステップ", "実行", "中断"};
  for (int i = 0; i < ControlBar::ButtonCount; ++i) {
    QPushButton* button = Button(static_cast<ControlBar::Button>(i));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(tips[i]));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->iconSize().width(), 22);  // offscreen screens have 96 DPI
  }
}

// The menu bar is flattened into one list: a menu's title, then its items, then the next title.
// Separators appear as a dash, so a moved or dropped separator fails the comparison as well.
TEST_F(StartupTest, MenuTextsInOrder) {
  QStringList texts;
  for (QAction* top : window->menuBar()->actions()) {
    texts << top->text();
    for (QAction* item : top->menu()->actions()) texts << (item->isSeparator() ? "—" : item->text());
  }
  const QStringList expected = {"ファイル(&F)", "命令定義ファイルを開く ...", "アセンブリプログラムを開く...",
                                "再読み込み", "—", "メモリデータ書き出し ...", "—", "終了(&X)", "ウィンドウ(&W)",
                                "メモリデータ(&M)", "LED表示(&L)", "マトリクスLED表示(&D)", "マイクロプログラム(&P)",
                                "データパス(&A)", "実行(&R)", "ステップ実行(&S)", "1ステージ実行(&T)", "1命令戻る(&B)",
                                "1ステージ戻る(&K)", "—", "実行(&R)", "中断(&A)", "リセット(&E)", "—", "実行速度(&V)",
                                "VHDL(&V)", "inst_decode生成(&D)", "MIFファイル生成(&M)",
                                "テストベンチ生成(&T)",
                                "ヘルプ(&H)", "バージョン情報(&I)"};
  EXPECT_EQ(texts, expected);
}

// The first four columns take fixed 64ths of the width and the last one gets what remains less 2.
// With w = 650 they are 30, 60, 91 and 81 wide, 262 together, which leaves 386 for the code
// column.
TEST_F(StartupTest, ListingColumnsDivideTheWidth) {
  const int w = Listing()->width() - 2;
  const QStringList titles = {"", "Addr", "命令", "ラベル", "アセンブリコード"};
  const int numerators[] = {3, 6, 9, 8};
  int used = 0;
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(Listing()->ColumnWidth(column), numerators[column] * w / 64) << column;
    // Sums the widths after each division has dropped its remainder. Computing 26 * w / 64 at once
    // would give 264 instead of 262 for w = 650, and the last column would not match.
    used += numerators[column] * w / 64;
  }
  EXPECT_EQ(Listing()->ColumnWidth(4), w - used - 2);
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(Listing()->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), titles[column]);
  }
}

// The check mark follows the panel's visibility rather than the number of triggers. A plain
// checkable action would lose its mark on the second trigger, and would keep it when the panel is
// closed by its own close button.
TEST_F(StartupTest, PanelMenuItemsShowThePanelsAndFollowTheirVisibility) {
  QAction* led = window->Menu().ledPanel;
  led->trigger();
  EXPECT_TRUE(window->Companions()->LedPanel()->isVisible());
  EXPECT_TRUE(led->isChecked());
  led->trigger();  // again while shown: stays shown and checked
  EXPECT_TRUE(window->Companions()->LedPanel()->isVisible());
  EXPECT_TRUE(led->isChecked());
  window->Companions()->LedPanel()->close();
  EXPECT_FALSE(led->isChecked());
}

// Key handling depends on focus, and focus on an active window, hence the wait before the first
// key. The three lists are tried in turn, with the state left by one part carried into the next.
TEST_F(StartupTest, TheListsAnswerTheKeyboardAsTheyAnswerClicks) {
  Load(kHaltProgram);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // Space on a listing row toggles its breakpoint.
  Listing()->setFocus();
  Listing()->setCurrentIndex(Listing()->Model()->index(3, 0));
  QTest::keyClick(Listing(), Qt::Key_Space);
  EXPECT_NE(Listing()->MarkerState(3) & ProgramListing::kBreakpointBit, 0);
  // Space on a memory row shows it in the inspector.
  ListControl* memory = window->MemoryList();
  memory->setFocus();
  // Rows of the memory list match addresses, so row 5 must bring up address 5 in the inspector.
  memory->setCurrentIndex(memory->Model()->index(5, 0));
  QTest::keyClick(memory, Qt::Key_Space);
  EXPECT_TRUE(window->Companions()->MemoryData()->isVisible());
  EXPECT_EQ(window->Companions()->MemoryData()->Address(), 5);
  // F4 opens a watch row's list; the keys choose in it.
  auto* watch = static_cast<::WatchList*>(window->WatchList());
  // The inspector has just opened as a window of its own, so the main window is activated again
  // before the watch list takes the focus.
  window->activateWindow();
  watch->setFocus();
  watch->setCurrentIndex(watch->Model()->index(0, 0));
  QTest::keyClick(watch, Qt::Key_F4);
  ASSERT_NE(watch->OpenComboBox(), nullptr);
  QAbstractItemView* popup = watch->OpenComboBox()->view();
  // Index 3 of the popup is address 2, as the cell text checked at the end shows: indexes here run
  // one ahead of the addresses.
  popup->setCurrentIndex(popup->model()->index(3, 0));
  QTest::keyClick(popup, Qt::Key_Return);
  // The combo box goes away through the event loop, not inside the key press, so its disappearance
  // is waited for before the cell is read.
  ASSERT_TRUE(WaitUntil([&] { return watch->OpenComboBox() == nullptr; }));
  EXPECT_EQ(watch->CellText(0, 0), "002(  2)");
}

TEST_F(StartupTest, MemoryDataItemIsCheckedWhileTheInspectorIsShown) {
  QAction* item = window->Menu().memoryData;
  CMemoryData* inspector = window->Companions()->MemoryData();
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_TRUE(inspector->isVisible());
  EXPECT_TRUE(item->isChecked());
  item->trigger();  // again while shown: stays shown and checked
  EXPECT_TRUE(item->isChecked());
  inspector->close();
  EXPECT_FALSE(item->isChecked());
  // Shown by a click in the memory list, it gets the mark too.
  window->MemoryList()->SelectRow(3);
  // This path opens the inspector without going through the menu item, so the mark can't come from
  // the trigger and must come from the window being shown.
  window->MemoryGroup()->OnMemoryListClick();
  EXPECT_TRUE(inspector->isVisible());
  EXPECT_TRUE(item->isChecked());
}

TEST_F(StartupTest, EscapeNeverClosesTheWindowAndPutsBackAHalfTypedRegisterValue) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QLineEdit* pc = Registers()->Box(4, Radix::Hex);
  // End puts the cursor behind the four digits, so the typed characters are appended: "0000"
  // becomes "00001F".
  QTest::keyClick(pc, Qt::Key_End);
  QTest::keyClicks(pc, "1F");
  ASSERT_EQ(pc->text(), "00001F");
  QTest::keyClick(pc, Qt::Key_Escape);
  EXPECT_EQ(pc->text(), "0000") << "the value shown before the typing";
  // The half-typed value must not have reached the register's other boxes either.
  EXPECT_EQ(Registers()->Box(4, Radix::Decimal)->text(), "0");
  // The casts give the elements one common type, which a braced list in a range-based for needs.
  for (QWidget* target : {static_cast<QWidget*>(Listing()), static_cast<QWidget*>(window->WatchList()),
                          static_cast<QWidget*>(Registers()->Flag(FlagBox::Carry))}) {
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible()) << target->metaObject()->className();
  }
  window->Menu().exit->trigger();
  EXPECT_FALSE(window->isVisible()) << "終了(&X) still ends it";
}

// The expected order is built first and then walked twice, forwards with Tab and backwards with
// Shift+Tab. A new control in the window has to be added to this list at its reading position, or
// the walk stops matching there.
TEST_F(StartupTest, TabVisitsEveryControlInReadingOrderAndShiftTabGoesBack) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  std::vector<QWidget*> order;  // Stop is grey while idle, so Tab passes it by
  for (int i = 0; i < ControlBar::ButtonCount; ++i) {
    if (Button(static_cast<ControlBar::Button>(i))->isEnabled()) order.push_back(Button(static_cast<ControlBar::Button>(i)));
  }
  order.push_back(Listing());
  for (int row = 0; row < RegisterPanel::kRegisterCount; ++row) {
    // Row by row: a register's boxes in the order of the radix columns, then the next register.
    for (const Radix radix : RegisterPanel::kColumnRadix) order.push_back(Registers()->Box(row, radix));
  }
  for (const FlagBox flag : {FlagBox::Carry, FlagBox::Zero, FlagBox::Sign, FlagBox::Halt}) {
    order.push_back(Registers()->Flag(flag));
  }
  order.push_back(window->WatchList());
  order.push_back(window->MemoryList());

  order.front()->setFocus(Qt::TabFocusReason);
  for (size_t i = 1; i < order.size(); ++i) {
    // Sent to whichever widget has the focus now, as a real key press would be. The ASSERT below
    // ends the test at the first wrong widget, since the positions after it would mean nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), order[i]) << "Tab number " << i;
  }
  // The test in the loop head also decrements, so with 5 widgets the body sees 3, 2, 1, 0. An
  // ordinary i >= 0 would never be false for the unsigned size_t.
  for (size_t i = order.size() - 1; i-- > 0;) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab back to " << i;
  }
}

TEST_F(StartupTest, AboutBoxNamesTheVersion) {
  CAboutDlg about(window.get());
  EXPECT_EQ(about.windowTitle(), "Quillonのバージョン情報");
  QStringList texts;
  for (QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("Quillon"));
  EXPECT_TRUE(texts.contains("KVT-3 Simulator Version 2.20240104"));
  // findChildren searches the whole tree below the dialog, so a button nested in a group would be
  // counted too.
  EXPECT_EQ(about.findChildren<QPushButton*>().size(), 1);
}

// The cases sit on both sides of the first separator, 999 and 1,000. The last one checks that
// inner groups keep their zeros: 005, not 5.
TEST(ClockDisplayTest, GroupsDigitsByThree) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {1'000'000'005, "1,000,000,005"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(ClockCountText(count), text) << count;
}

TEST(ClockDisplayTest, FrequencyInMegahertz) {
  // 12,345,678 Hz is 12.345678 MHz, rounded to three decimals, not cut off.
  EXPECT_EQ(FrequencyText(12'345'678), "12.346");
  EXPECT_EQ(FrequencyText(0), "0.000");
}

}  // namespace
