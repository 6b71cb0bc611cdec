/*
 * Checks ListControl and its model from three sides. Contents are set through the control and read
 * back through the model's roles, colours and the empty-list text are read from grabbed images,
 * and signal spies count what is announced to views and to click handlers. The fixture gives two
 * columns and ten rows, each row holding its own number in column 0, so a shifted row can be told
 * by its text.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <set>
#include <tuple>

#include "ui/platform/artwork.h"
#include "ui/platform/list_control.h"
#include "ui/platform/mnemonic_text.h"

namespace {

using Range = std::tuple<int, int, int, int>;  // top, left, bottom, right

std::multiset<Range> Ranges(const QSignalSpy& spy) {
  // A multiset ignores the order of the signals but keeps repeats, so a cell announced twice does
  // not pass for one announced once.
  std::multiset<Range> ranges;
  for (const QList<QVariant>& signal : spy) {
    const auto topLeft = signal[0].value<QModelIndex>();
    const auto bottomRight = signal[1].value<QModelIndex>();
    ranges.insert({topLeft.row(), topLeft.column(), bottomRight.row(), bottomRight.column()});
  }
  return ranges;
}

class ListControlTest : public ::testing::Test {
 protected:
  ListControlTest() {
    list.resize(400, 300);
    list.InsertColumn(0, "Addr", 80);
    list.InsertColumn(1, "Code", 120, Qt::AlignCenter);
    for (int row = 0; row < 10; ++row) list.InsertRow(row, QString::number(row));
  }

  QVariant Data(int row, int column, int role) const { return list.Model()->index(row, column).data(role); }

  // The colour at the lower left corner of a cell, away from its text.
  QColor CellCorner(const QImage& image, int row, int column) const {
    const QRect cell = list.visualRect(list.Model()->index(row, column));
    // The grabbed image covers the whole control with its header, while cell rectangles count from
    // the viewport, so the point has to be mapped.
    const QPoint corner = list.viewport()->mapTo(&list, cell.bottomLeft() + QPoint(2, -1));
    return image.pixelColor(corner);
  }

  ListControl list;
};

TEST_F(ListControlTest, RowsAreInsertedWithDefaultCells) {
  EXPECT_EQ(list.InsertRow(3, "new"), 3);
  // The list has eleven rows by now, so the appended row gets index 11, and that index is returned
  // in place of the requested 99.
  EXPECT_EQ(list.InsertRow(99, "last"), 11);  // past the end: appended
  ASSERT_EQ(list.RowCount(), 12);
  EXPECT_EQ(list.CellText(3, 0), "new");
  EXPECT_EQ(list.CellText(4, 0), "3");
  EXPECT_EQ(list.CellText(3, 1), "");
  // An invalid value means that the cell sets nothing for this role and leaves the look to the
  // view's defaults.
  for (int role : {int(Qt::ForegroundRole), int(Qt::BackgroundRole), int(Qt::FontRole), int(Qt::DecorationRole),
                   int(Qt::ToolTipRole)}) {
    EXPECT_FALSE(Data(3, 1, role).isValid()) << role;
  }
  EXPECT_FALSE(Data(3, 1, ListModel::HasComboRole).toBool());

  list.DeleteAllRows();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.ColumnCount(), 2);
}

TEST_F(ListControlTest, CellsOutsideTheListAreIgnored) {
  // Rows run from 0 to 9 and columns from 0 to 1, so 10 and 2 are the first indexes past the end.
  // Writing there does nothing, and reading gives an empty text or 0.
  list.SetCellText(10, 0, "x");
  list.SetCellText(0, 2, "x");
  list.SetCellBold(-1, 0, true);
  EXPECT_EQ(list.CellText(10, 0), "");
  EXPECT_EQ(list.CellText(0, 2), "");
  EXPECT_EQ(list.RowData(10), 0u);
}

TEST_F(ListControlTest, ColumnsCarryTitleWidthAndAlignment) {
  EXPECT_EQ(list.ColumnWidth(0), 80);
  EXPECT_EQ(list.ColumnWidth(1), 120);
  const auto* model = list.Model();
  EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Code");
  // Qt::AlignCenter also carries a vertical part; the mask leaves just the horizontal one to
  // compare.
  EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignCenter & Qt::AlignHorizontal_Mask);
  EXPECT_EQ(Data(0, 0, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

  // A column inserted into a filled list gets empty cells and moves the others.
  EXPECT_EQ(list.InsertColumn(0, "Mark", 20), 0);
  EXPECT_EQ(list.CellText(5, 0), "");
  EXPECT_EQ(list.CellText(5, 1), "5");
  // The width moves along with its column: the 80 pixels of the former column 0 now belong to
  // column 1.
  EXPECT_EQ(list.ColumnWidth(1), 80);
  list.SetColumnWidth(1, 33);
  EXPECT_EQ(list.ColumnWidth(1), 33);
}

TEST_F(ListControlTest, CellColoursAreDrawn) {
  list.SetCellColors(2, 1, Qt::black, QColor(192, 255, 255));
  list.SetCellBackground(4, 0, QColor(255, 192, 255));
  const QImage image = list.grab().toImage();
  EXPECT_EQ(CellCorner(image, 2, 1), QColor(192, 255, 255));
  EXPECT_EQ(CellCorner(image, 4, 0), QColor(255, 192, 255));
  EXPECT_EQ(CellCorner(image, 3, 1), list.palette().color(QPalette::Base));
  EXPECT_EQ(Data(2, 1, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
}

TEST_F(ListControlTest, BoldImageTooltipAndRowData) {
  list.SetCellBold(1, 1, true);
  EXPECT_TRUE(Data(1, 1, Qt::FontRole).value<QFont>().bold());
  list.SetCellBold(1, 1, false);
  // Taking bold away must leave no font at all, not a font that is merely not bold; otherwise the
  // cell would stop following the list's font.
  EXPECT_FALSE(Data(1, 1, Qt::FontRole).isValid());

  const std::vector<QPixmap> markers = MarkerImages(96);
  list.SetImageList(markers);
  EXPECT_EQ(list.iconSize(), QSize(12, 12));
  list.SetCellImage(0, 0, 2);
  const QIcon shown = Data(0, 0, Qt::DecorationRole).value<QIcon>();
  EXPECT_EQ(shown.pixmap(QSize(12, 12)).toImage(), markers[2].toImage());
  // Qt tints an icon for the selected state unless it is given a picture for it, so the marker
  // must be supplied for that state as well.
  EXPECT_EQ(shown.pixmap(QSize(12, 12), QIcon::Selected).toImage(), markers[2].toImage());
  list.SetCellImage(0, 0, 7);  // not in the list
  EXPECT_FALSE(Data(0, 0, Qt::DecorationRole).isValid());

  list.SetCellTooltip(0, 1, "LD A&&B");
  EXPECT_EQ(Data(0, 1, Qt::ToolTipRole).toString(), "LD A&B");
  list.SetCellTooltip(0, 1, "<b>x</b>");  // source text, not markup
  EXPECT_TRUE(Data(0, 1, Qt::ToolTipRole).toString().contains("&lt;b&gt;x"));
  list.SetTooltipsEnabled(false);
  EXPECT_FALSE(Data(0, 1, Qt::ToolTipRole).isValid());

  // The value has bits in both 32-bit halves, so a word cut to half its width would show. The
  // insertion at 0 then moves it from row 1 to row 2.
  list.SetRowData(1, 0xFFFFFFFF'00000001ull);
  list.InsertRow(0, "before");  // the word stays with its row
  EXPECT_EQ(list.RowData(2), 0xFFFFFFFF'00000001ull);
  EXPECT_EQ(list.RowData(1), 0u);
}

struct MnemonicCase {
  const char* text;
  const char* shown;
};

class MnemonicTest : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(MnemonicTest, PrefixIsNotDrawn) {
  EXPECT_EQ(StripMnemonics(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().shown));
}

// Pairs are read from the left: in "&&&x" the first two give one "&" and the third is a prefix
// that vanishes, leaving "&x". A single "&" at the end vanishes too.
INSTANTIATE_TEST_SUITE_P(Cases, MnemonicTest,
                         ::testing::Values(MnemonicCase{"LD A&&B", "LD A&B"}, MnemonicCase{"&File", "File"},
                                           MnemonicCase{"a&&&&b", "a&&b"}, MnemonicCase{"&&&x", "&x"},
                                           MnemonicCase{"end&", "end"}, MnemonicCase{"", ""},
                                           MnemonicCase{"命令&&データ", "命令&データ"}));

TEST_F(ListControlTest, CellsShowTextWithMnemonicsResolved) {
  list.SetCellText(0, 1, "LD A&&B");
  EXPECT_EQ(list.CellText(0, 1), "LD A&&B");
  EXPECT_EQ(Data(0, 1, Qt::DisplayRole).toString(), "LD A&B");
  // The shown text in the list's font, plus the cell's margins.
  EXPECT_GT(list.TextWidth(""), 0);
  // Subtracting the width of an empty text removes the margins and leaves the drawn text, in which
  // "&&" counts as one character.
  EXPECT_EQ(list.TextWidth("LD A&&B") - list.TextWidth(""), list.fontMetrics().horizontalAdvance("LD A&B"));
  // The second measurement fails if the width still rests on the font from before the change.
  list.setFont(QFont(list.font().family(), list.font().pointSize() * 2));
  EXPECT_EQ(list.TextWidth("LD A&&B") - list.TextWidth(""), list.fontMetrics().horizontalAdvance("LD A&B"));
}

TEST_F(ListControlTest, EmptyListShowsItsText) {
  const auto textPixels = [this] {
    const QImage image = list.viewport()->grab().toImage();
    const QColor text = list.palette().color(QPalette::Text);
    int count = 0;
    // The search covers the upper third of the viewport, where the message is expected. Pixels in
    // the exact text colour are counted, so softened glyph edges do not add to the number.
    for (int y = 0; y < image.height() / 3; ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == text;
    }
    return count;
  };
  list.DeleteAllRows();
  EXPECT_GT(textPixels(), 20);
  list.InsertRow(0, "");
  EXPECT_EQ(textPixels(), 0);
  EXPECT_EQ(ListControl::kEmptyText, "There are no items to show in this view.");
}

TEST_F(ListControlTest, OnlyTheChangedCellIsAnnounced) {
  QSignalSpy changed(list.Model(), &QAbstractItemModel::dataChanged);
  list.SetCellText(2, 1, "new");
  list.SetCellText(2, 1, "new");  // unchanged: nothing to draw
  list.SetCellTextColor(5, 0, Qt::red);
  list.SetCellTextColor(5, 0, Qt::red);
  // Neither this call nor the tooltip may announce anything: the cell is not bold to begin with,
  // and a tooltip is not part of the drawn cell. RedrawCell is the opposite case, an announcement
  // without a change.
  list.SetCellBold(7, 1, false);
  list.SetCellTooltip(7, 1, "tip");
  list.RedrawCell(8, 0);
  EXPECT_EQ(Ranges(changed), (std::multiset<Range>{{2, 1, 2, 1}, {5, 0, 5, 0}, {8, 0, 8, 0}}));
}

TEST_F(ListControlTest, UpdatesAreGatheredPerRunOfRows) {
  QSignalSpy changed(list.Model(), &QAbstractItemModel::dataChanged);
  QSignalSpy reset(list.Model(), &QAbstractItemModel::modelReset);
  {
    ListUpdateScope outer(list);
    list.SetCellText(2, 0, "a");
    list.SetCellText(3, 1, "b");
    list.SetCellBold(3, 0, true);
    {
      ListUpdateScope inner(list);
      for (int row = 5; row <= 7; ++row) list.SetCellTextColor(row, 1, Qt::red);
      list.SetCellText(2, 0, "a2");
    }
    // The inner scope has closed, but the outer one still holds the changes back.
    EXPECT_EQ(changed.count(), 0);
  }
  // Cell 2, 0 was set twice and is announced once. Row 3 spans both its changed columns, and rows
  // 5 to 7 merge because they follow each other with the same column. Rows 2 and 3 stay apart, as
  // their columns differ.
  EXPECT_EQ(Ranges(changed), (std::multiset<Range>{{2, 0, 2, 0}, {3, 0, 3, 1}, {5, 1, 7, 1}}));
  EXPECT_EQ(reset.count(), 0);
}

TEST_F(ListControlTest, RebuildingInAnUpdateIsOneReset) {
  QSignalSpy changed(list.Model(), &QAbstractItemModel::dataChanged);
  QSignalSpy inserted(list.Model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(list.Model(), &QAbstractItemModel::modelReset);
  list.BeginUpdate();
  list.DeleteAllRows();
  for (int row = 0; row < 512; ++row) {
    list.InsertRow(row);
    list.SetCellText(row, 1, QString::number(row, 16));
  }
  list.EndUpdate();
  // A reset makes views read everything again, so signals for the 512 insertions and texts would
  // be wasted work and must not appear.
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(list.RowCount(), 512);
  EXPECT_EQ(list.CellText(511, 1), "1ff");
}

TEST_F(ListControlTest, ClicksReportCellButtonAndDoubleClick) {
  list.show();
  list.SetSingleSelection(true);
  QSignalSpy clicks(&list, &ListControl::CellClicked);
  // The signal carries row, column, button and whether it was a double click; the checks below
  // compare these four together.
  const QPoint cell = list.visualRect(list.Model()->index(3, 1)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks[0], (QList<QVariant>{3, 1, QVariant::fromValue(Qt::LeftButton), false}));
  EXPECT_EQ(list.SelectedRow(), 3);  // selected before the click is reported

  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, cell);
  ASSERT_EQ(clicks.count(), 2);  // the release after a double click is not a click
  EXPECT_EQ(clicks[1], (QList<QVariant>{3, 1, QVariant::fromValue(Qt::LeftButton), true}));

  // This point near the bottom edge must lie below the tenth row. A click on empty ground is still
  // reported, with -1 for row and column.
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, QPoint(5, list.viewport()->height() - 2));
  ASSERT_EQ(clicks.count(), 3);
  EXPECT_EQ(clicks[2], (QList<QVariant>{-1, -1, QVariant::fromValue(Qt::RightButton), false}));
}

TEST_F(ListControlTest, SelectionOperations) {
  list.SetSingleSelection(true);
  EXPECT_EQ(list.SelectedRow(), -1);
  list.SelectRow(6);
  // With single selection the second call replaces the first, so row 6 must no longer be selected.
  list.SelectRow(4);
  EXPECT_EQ(list.SelectedRow(), 4);
  EXPECT_TRUE(list.IsRowSelected(4));
  EXPECT_FALSE(list.IsRowSelected(6));
  list.ClearSelection();
  EXPECT_EQ(list.SelectedRow(), -1);

  list.SetSelectionAlwaysShown(true);
  // The selection stays visible without focus because the inactive highlight colour is made equal
  // to the active one.
  EXPECT_EQ(list.palette().color(QPalette::Inactive, QPalette::Highlight),
            list.palette().color(QPalette::Active, QPalette::Highlight));
}

}  // namespace
