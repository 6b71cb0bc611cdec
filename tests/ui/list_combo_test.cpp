/*
 * Drives the drop-down list that a ListControl opens inside a cell, with real mouse and key
 * events. A click on a cell that was given entries opens a CellCombo; Return sets the cell's text
 * and raises ComboSelected, while Escape closes the list with no report. The fixture has two rows,
 * and the cell at row 1, column 0 holds the entries.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>

#include "support/wait.h"
#include "ui/platform/cell_combo.h"
#include "ui/platform/list_control.h"

namespace {

class ListComboTest : public ::testing::Test {
 protected:
  ListComboTest() {
    // Apart from entry 0, an entry's text equals its index, so the tests can expect "5" after
    // choosing entry 5 and index 7 for a cell that shows "7".
    for (int i = 0; i < 40; ++i) entries.append(i == 0 ? QStringLiteral("(click)  ") : QString::number(i));
    list.resize(300, 200);
    list.InsertColumn(0, "Address", 100);
    list.InsertColumn(1, "BIN", 100);
    list.InsertRow(0);
    list.InsertRow(1);
    list.SetCellCombo(1, 0, entries);
    list.show();
  }

  void ClickCell(int row, int column) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.Model()->index(row, column)).center());
  }

  // Chooses entry `entry` in the open list the way the keyboard does.
  void Choose(int entry) {
    // A list must be open here: OpenComboBox() gives null otherwise, and the result is used
    // unchecked.
    QAbstractItemView* popup = list.OpenComboBox()->view();
    popup->setCurrentIndex(popup->model()->index(entry, 0));
    QTest::keyClick(popup, Qt::Key_Return);
  }

  QStringList entries;
  ListControl list;
};

TEST_F(ListComboTest, FirstEntryIsSelectedAndShown) {
  EXPECT_EQ(list.CellText(1, 0), "(click)  ");
  EXPECT_TRUE(list.Model()->index(1, 0).data(ListModel::HasComboRole).toBool());
  ClickCell(1, 1);  // a cell without a list
  EXPECT_EQ(list.OpenComboBox(), nullptr);

  ClickCell(1, 0);
  CellCombo* combo = list.OpenComboBox();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(combo->count(), entries.size());
  ASSERT_TRUE(combo->view()->isVisible());
  // The popup's height need not be a whole number of rows, hence the tolerance of 0.6 of a row.
  const double visibleRows = double(combo->view()->viewport()->height()) / combo->view()->sizeHintForRow(0);
  EXPECT_NEAR(visibleRows, ListControl::kComboVisibleEntries, 0.6);
}

TEST_F(ListComboTest, ChoiceSetsTheTextAndReportsRowAndColumn) {
  QSignalSpy selected(&list, &ListControl::ComboSelected);
  QString textWhenReported;
  // The text is read inside the handler, which proves that the cell already holds the new choice
  // when the signal goes out.
  QObject::connect(&list, &ListControl::ComboSelected, &list,
          [&](int row, int column) { textWhenReported = list.CellText(row, column); });
  ClickCell(1, 0);
  Choose(5);
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected[0], (QList<QVariant>{1, 0}));
  EXPECT_EQ(textWhenReported, "5");
  EXPECT_EQ(list.OpenComboBox(), nullptr);

  // Reopened, the list stands on the entry the cell shows.
  list.SetCellText(1, 0, "7");
  ClickCell(1, 0);
  ASSERT_NE(list.OpenComboBox(), nullptr);
  EXPECT_EQ(list.OpenComboBox()->currentIndex(), 7);
  Choose(7);  // the same entry again is still a choice
  EXPECT_EQ(selected.count(), 2);
}

TEST_F(ListComboTest, ClosingWithoutChoiceReportsNothing) {
  QSignalSpy selected(&list, &ListControl::ComboSelected);
  ClickCell(1, 0);
  ASSERT_NE(list.OpenComboBox(), nullptr);
  QTest::keyClick(list.OpenComboBox()->view(), Qt::Key_Escape);
  // After Escape the list may need the event loop to run before it is gone, so the test waits
  // instead of checking at once.
  EXPECT_TRUE(ProcessEventsUntil([&] { return list.OpenComboBox() == nullptr; }));
  EXPECT_EQ(selected.count(), 0);
  EXPECT_EQ(list.CellText(1, 0), "(click)  ");
}

TEST_F(ListComboTest, HandlerMayRebuildTheList) {
  // The watch list adds a row with a new list from its selection handler.
  QObject::connect(&list, &ListControl::ComboSelected, &list, [&](int row, int column) {
    // The row is added while the choice in row 1 is still being reported, so the control must cope
    // with its model changing under that signal. The new row is 2, and its own list must open
    // afterwards.
    const int added = list.InsertRow(row + 1);
    list.SetCellCombo(added, column, entries);
  });
  ClickCell(1, 0);
  Choose(3);
  ASSERT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.CellText(2, 0), "(click)  ");
  ClickCell(2, 0);
  EXPECT_NE(list.OpenComboBox(), nullptr);
}

}  // namespace
