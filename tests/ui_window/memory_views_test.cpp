// The memory list, the watch list and the inspector through the group the main
// window uses, over a memory image of the test's own.
#include <gtest/gtest.h>

#include <QTest>
#include <array>
#include <memory>
#include <vector>

#include "formats/memory_row.h"
#include "ui/platform/cell_combo.h"
#include "ui/platform/fonts.h"
#include "ui/platform/message_boxes.h"
#include "ui/support/wait.h"
#include "ui/views/memory_data_window.h"
#include "ui/views/memory_list.h"
#include "ui/views/memory_view_group.h"
#include "ui/views/watch_list.h"

namespace {

// Counts the model updates that a panel receives, which is how the tests see whether and how often
// the views told the panels about changed memory.
class CountingPanel : public DevicePanelView {
 public:
  void RunStarted() override {}
  void RunStopped() override {}
  void ShowModel() override {}
  bool RunHookWanted() const override { return true; }
  void UpdateModel() override { ++updates; }
  void AfterInstruction() override {}
  int updates = 0;
};

struct Box {
  BoxKind kind;
  QString text;
};

// A cell as the user sees it: text, red, bold.
struct Shown {
  QString text;
  bool red;
  bool bold;
  // Lets a test compare text, red and bold in a single expectation.
  bool operator==(const Shown&) const = default;
};

// The fixture is the window's side of an edit: during a run the byte waits,
// otherwise it is written and the views redraw in the order the window's
// refresh path takes.
class MemoryViewsTest : public ::testing::Test, public MemoryEditor {
 protected:
  void SetUp() override {
    main.setGeometry(100, 80, 500, 400);
    // The three views are children of main, which deletes them; the plain pointers do not own
    // anything.
    list = new MemoryList(&main);
    watch = new WatchList(&main);
    inspector = new CMemoryData(&main);
    // Messages are recorded and answered at once, so no box opens and waits for a user.
    messages.SetPresenter([this](QWidget*, BoxKind kind, const QString&, const QString& text) {
      boxes.push_back({kind, text});
      return true;
    });
    MemorySource source;
    // The group gets pointers into the fixture's arrays. Later assignments such as snapshot =
    // memory copy into the same storage, so the pointers stay valid.
    source.memory = memory.data();
    source.snapshot = snapshot.data();
    source.writtenAddresses = &written;
    group = std::make_unique<MemoryViewGroup>(*list, *watch, *inspector, main, source, *this, messages);
    group->Setup(96);
    group->SetPanels(panels);
    main.show();
  }

  bool RunInProgress() const override { return running; }
  void EditMemory(int32_t address, uint8_t byte) override {
    // During a run the byte is only noted; neither memory nor the views change until the test
    // plays the end of the run.
    if (running) {
      deferred.push_back({address, byte});
      return;
    }
    // Memory is written before the refreshes, which read it. The snapshot is left alone, so an
    // edited byte shows up red.
    memory[static_cast<size_t>(address)] = byte;
    group->RefreshEditedRows(address);
    group->RefreshWatchRows();
    group->RefreshInspector();
  }

  // A stepped instruction that wrote `bytes`, then the refreshes and the snapshot.
  void Step(const std::vector<std::pair<int32_t, uint8_t>>& bytes) {
    written.clear();
    for (const auto& [address, byte] : bytes) {
      memory[static_cast<size_t>(address)] = byte;
      // The newest address goes to the front, so the list runs from the last write back to the
      // first.
      written.insert(written.begin(), address);
    }
    group->RefreshChangedMemoryRows();
    group->RefreshWatchRows();
    // Has to follow the refreshes: red marks a difference from the snapshot, and copying it
    // earlier would leave nothing to mark.
    snapshot = memory;
  }

  static Shown CellOf(const ListControl& list, int row, int column) {
    const ListCell* cell = list.Model()->Cell(row, column);
    return {cell->text, cell->textColor == QColor(255, 0, 0), cell->bold};
  }
  // Red and bold per column 1 to 4 of a row.
  static std::vector<bool> RedCells(const ListControl& list, int row) {
    // The address column is left out, so a result has four entries: binary, hex, decimal and word.
    std::vector<bool> red;
    for (int column = RowBinary; column <= RowWord; ++column) red.push_back(CellOf(list, row, column).red);
    return red;
  }
  // Entry 0 is the "(click)  " text and address n is entry n + 1, so address 511 is entry 512. The
  // choice goes through the popup and Return, as a user would make it.
  void Choose(int row, int entry) {
    watch->OpenCombo(row, RowAddress);
    ASSERT_NE(watch->OpenComboBox(), nullptr);
    QAbstractItemView* popup = watch->OpenComboBox()->view();
    popup->setCurrentIndex(popup->model()->index(entry, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    // The combo box does not vanish at once, and the row is read only after it has gone.
    ASSERT_TRUE(ProcessEventsUntil([&] { return watch->OpenComboBox() == nullptr; }));
  }
  void Type(InspectorBox box, const QString& text) {
    QLineEdit* edit = inspector->Box(box);
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();  // the posted write request
  }
  void ClickRow(int row) {
    // Selects the row and calls the handler directly, without a mouse event.
    list->SelectRow(row);
    group->OnMemoryListClick();
  }

  // Declared first and so destroyed last, after the group that refers to it and its child views.
  QWidget main;
  MemoryList* list = nullptr;
  WatchList* watch = nullptr;
  CMemoryData* inspector = nullptr;
  QtMessageSink messages;
  std::vector<Box> boxes;
  std::array<uint8_t, 512> memory{};
  std::array<uint8_t, 512> snapshot{};
  std::vector<int32_t> written;
  bool running = false;
  std::vector<std::pair<int32_t, uint8_t>> deferred;
  CountingPanel led;
  CountingPanel matrix;
  std::vector<DevicePanelView*> panels{&led, &matrix};
  // Declared last so that it is destroyed first, while the views, the panels and the message sink
  // it was given still exist.
  std::unique_ptr<MemoryViewGroup> group;
};

TEST_F(MemoryViewsTest, ListsHaveTheFiveCentredColumnsScaledByResolution) {
  for (ListControl* view : {static_cast<ListControl*>(list), static_cast<ListControl*>(watch)}) {
    QStringList titles;
    for (int column = 0; column < view->ColumnCount(); ++column) {
      titles << view->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
      // Only the horizontal part is compared, because the role's value may also carry a vertical
      // flag.
      EXPECT_EQ(view->Model()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                Qt::AlignHCenter);
    }
    EXPECT_EQ(titles, QStringList({"Address", "BIN   ", "HX", "10進", "16ビット"}));
  }
  EXPECT_EQ(list->RowCount(), 512);
  EXPECT_EQ(CellOf(*list, 511, RowAddress).text, "1FF(511)");
  // The watch list starts with a single row that watches nothing and offers the choice.
  EXPECT_EQ(watch->RowCount(), 1);
  EXPECT_EQ(watch->CellText(0, RowAddress), "(click)  ");

  // A separate list is used, so the two lists set up for 96 keep their widths; 144 is one and a
  // half times that.
  ListControl scaled;
  SetupMemoryColumns(scaled, 144);
  std::vector<int> widths;
  for (int column = 0; column < scaled.ColumnCount(); ++column) widths.push_back(scaled.ColumnWidth(column));
  EXPECT_EQ(widths, (std::vector<int>{90, 90, 37, 99, 138}));
}

TEST_F(MemoryViewsTest, AWatchRowsArrowCoversNoneOfItsAddressAndAChosenRowIsNotLeftSelected) {
  watch->setGeometry(0, 0, 400, 120);
  watch->setFont(FontFor(kGothicFace, 9));  // the window's list font
  watch->SelectRow(0);  // the click that opened the list selects the row
  Choose(0, 512);       // 1FF(511), the widest address
  EXPECT_FALSE(watch->IsRowSelected(0)) << "a selected row would hide its red mark";
  ASSERT_EQ(watch->CellText(0, RowAddress), "1FF(511)");

  // The cell drawn with its text and without: the text's pixels lie left of
  // the arrow's, and the text is whole, not cut short.
  const QRect cell = watch->visualRect(watch->Model()->index(0, RowAddress));
  // Draws just this cell. Two pictures that differ only in the text show which pixels belong to
  // it.
  const auto draw = [&] { return watch->viewport()->grab(cell).toImage(); };
  const QImage withText = draw();
  watch->SetCellText(0, RowAddress, QString());
  const QImage arrowOnly = draw();
  // The starting values lie outside the picture, so the first pixel found replaces them and an
  // empty result can be recognised.
  int leftmostText = withText.width();
  int rightmostText = -1;
  int leftmostArrow = arrowOnly.width();
  for (int x = 0; x < withText.width(); ++x) {
    for (int y = 0; y < withText.height(); ++y) {
      if (withText.pixel(x, y) != arrowOnly.pixel(x, y)) {
        leftmostText = std::min(leftmostText, x);
        rightmostText = std::max(rightmostText, x);
      }
      // Column 0 serves as the background of each pixel row; whatever differs from it in the
      // picture without text is the arrow.
      if (arrowOnly.pixel(x, y) != arrowOnly.pixel(0, y)) leftmostArrow = std::min(leftmostArrow, x);
    }
  }
  ASSERT_GE(rightmostText, 0) << "the text was drawn";
  EXPECT_LT(rightmostText, leftmostArrow) << "text under the arrow";
  // The distance between two pixel columns is one less than the width, so one of the 3 corrects
  // that; the other two leave room for the blank edges of the glyphs.
  EXPECT_GE(rightmostText - leftmostText + 3, watch->fontMetrics().horizontalAdvance("1FF(511)")) << "cut short";
}

TEST_F(MemoryViewsTest, StepHighlightsWrittenBytesAndTheWordsEndingThereUntilTheNextStep) {
  Step({{0x10, 0x41}});
  EXPECT_EQ(CellOf(*list, 0x10, RowHex), (Shown{"41", true, true}));
  EXPECT_EQ(RedCells(*list, 0x10), (std::vector<bool>{true, true, true, true}));
  // A row's word is its own byte times 256 plus the next one. The write to 0x10 therefore also
  // changes the word of 0x0F, to 0 * 256 + 0x41 = 65, but none of that row's other cells.
  EXPECT_EQ(RedCells(*list, 0x0F), (std::vector<bool>{false, false, false, true})) << "only its word changed";
  EXPECT_EQ(CellOf(*list, 0x0F, RowWord), (Shown{"   65(    65)", true, true}));
  EXPECT_EQ(CellOf(*list, 0x0F, RowHex), (Shown{"00", false, false}));
  EXPECT_EQ(list->HighlightedAddresses().size(), 2u);

  // Even a step without writes has to run the refresh, because that is what takes away the old
  // marks.
  Step({});
  EXPECT_EQ(RedCells(*list, 0x10), (std::vector<bool>(4, false))) << "cleared by the next step's refresh";
  EXPECT_EQ(RedCells(*list, 0x0F), (std::vector<bool>(4, false)));
  EXPECT_TRUE(list->HighlightedAddresses().empty());

  // Written twice in one step and back to what it was: not red.
  Step({{0x20, 9}, {0x20, 0}});
  EXPECT_EQ(RedCells(*list, 0x20), (std::vector<bool>(4, false)));
  EXPECT_EQ(RedCells(*list, 0x1F), (std::vector<bool>(4, false)));

  // Address 0 redraws row 511, whose word ends with it.
  Step({{0, 0x80}});
  EXPECT_EQ(RedCells(*list, 0), (std::vector<bool>(4, true)));
  // The word at 511 takes its low byte from address 0: 0 * 256 + 0x80 = 128.
  EXPECT_EQ(CellOf(*list, 511, RowWord), (Shown{"  128(   128)", true, true}));
}

TEST_F(MemoryViewsTest, RefreshAfterAnAssemblyShowsNoRedAndUpdatesInspectorAndPanels) {
  memory[300] = 0xAB;
  memory[301] = 0xCD;
  snapshot = memory;
  ClickRow(300);
  memory[300] = 0x12;  // bytes of a new program
  // The snapshot is replaced together with memory, so the bytes of the new program count as
  // unchanged.
  snapshot = memory;
  group->RefreshAllMemoryRows();
  EXPECT_EQ(CellOf(*list, 300, RowHex), (Shown{"12", false, false}));
  EXPECT_TRUE(list->HighlightedAddresses().empty());
  EXPECT_EQ(inspector->Box(InspectorBox::Hex)->text(), "12");
  EXPECT_EQ(led.updates, 1);
  EXPECT_EQ(matrix.updates, 1);

  // A step that writes nothing touches neither the panels nor the inspector.
  inspector->Box(InspectorBox::Hex)->setText("typed");
  Step({});
  EXPECT_EQ(led.updates, 1);
  EXPECT_EQ(inspector->Box(InspectorBox::Hex)->text(), "typed");
  inspector->hide();
  Step({{301, 7}});
  // 0x12 * 256 + 7 = 4615.
  EXPECT_EQ(inspector->Box(InspectorBox::Word)->text(), " 4615") << "the word of 300 ends at 301; also while hidden";
  EXPECT_EQ(inspector->Address(), 300);
  EXPECT_EQ(matrix.updates, 2);
}

TEST_F(MemoryViewsTest, ClickShowsTheRowInTheInspectorPlacedBesideTheWindowOnce) {
  group->OnMemoryListClick();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, BoxKind::Plain);
  EXPECT_EQ(boxes[0].text, "No items were selected!");
  EXPECT_FALSE(inspector->isVisible());

  memory[511] = 0xFF;
  memory[0] = 0x01;
  ClickRow(511);
  EXPECT_TRUE(inspector->isVisible());
  EXPECT_TRUE(list->IsRowSelected(511)) << "the row stays selected";
  EXPECT_EQ(inspector->AddressLabel()->text(), "1FF(511)");
  // 0xFF from 511 and 0x01 from address 0 make 0xFF01, which is 65281, or -255 when read as
  // signed.
  EXPECT_EQ(inspector->Box(InspectorBox::Word)->text(), "65281");
  EXPECT_EQ(inspector->Box(InspectorBox::SignedWord)->text(), "  -255");
  const QRect frame = main.frameGeometry();
  // QRect's right() is the last column inside the rectangle, so the inspector begins one pixel
  // further on and touches the window without overlapping it.
  EXPECT_EQ(inspector->frameGeometry().left(), frame.right() + 1);
  EXPECT_EQ(inspector->frameGeometry().bottom(), frame.bottom());

  inspector->hide();
  // Stands for a user who has moved the inspector; the next click has to show it here again.
  inspector->move(10, 10);
  ClickRow(3);
  EXPECT_TRUE(inspector->isVisible());
  EXPECT_EQ(inspector->pos(), QPoint(10, 10)) << "placed the first time only";
  EXPECT_EQ(inspector->Address(), 3);

  running = true;
  ClickRow(4);
  EXPECT_EQ(list->SelectedRow(), -1) << "during a run a click only clears the selection";
  EXPECT_EQ(inspector->Address(), 3);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(MemoryViewsTest, EveryInspectorBoxWritesThroughTheMainWindow) {
  struct Entry {
    InspectorBox box;
    const char* text;
    uint8_t byte;
  };
  // Decimal 300 keeps its low eight bits, 300 - 256 = 44. The word boxes put the high byte at 40
  // and the low byte at 41: 9 gives 0 and 9, and -256, which is 0xFF00, gives 0xFF and 0.
  const Entry entries[] = {{InspectorBox::Binary, "101", 5},  {InspectorBox::Hex, "fe", 0xFE},
                           {InspectorBox::Character, "K", 'K'}, {InspectorBox::Decimal, "300", 44},
                           {InspectorBox::Signed, "-2", 0xFE}, {InspectorBox::Word, "9", 0},
                           {InspectorBox::SignedWord, "-256", 0xFF}};
  ClickRow(40);
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.text);
    // Starts each round from a byte that none of the entries produces, because entering the value
    // already shown would write nothing.
    memory[40] = 0x33;
    group->RefreshAllMemoryRows();
    Type(entry.box, entry.text);
    EXPECT_EQ(memory[40], entry.byte);
    EXPECT_EQ(inspector->Box(InspectorBox::Hex)->text(), QString::asprintf("%02X", entry.byte))
        << "rewritten once memory holds the byte";
    // The snapshot still holds 0 at address 40, so the row is red for each entry except the word
    // 9, whose high byte is 0.
    EXPECT_EQ(CellOf(*list, 40, RowHex).red, entry.byte != snapshot[40]);
  }
  EXPECT_EQ(memory[41], 0) << "the word boxes' low bytes went to 41";
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(inspector->isVisible()) << "Enter never closes the inspector";
}

TEST_F(MemoryViewsTest, RefusedOrUnchangedEntriesWriteNothing) {
  // 0x20 is a space, so the character box holds a single blank.
  memory[40] = 0x20;
  ClickRow(40);
  const int ledBefore = led.updates;
  Type(InspectorBox::Character, inspector->Box(InspectorBox::Character)->text());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, BoxKind::Error);
  EXPECT_EQ(boxes[0].text, "1個以上の文字を入力してください") << "a lone space is removed first";
  Type(InspectorBox::Binary, "12");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "2進数には、0および1以外の文字は使用できません");
  // 32 is the byte already there. The entry is valid, so there is no third message, and nothing is
  // written either.
  Type(InspectorBox::Decimal, " 32");
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(memory[40], 0x20);
  // Memory holds 0x20 and the snapshot 0, so a redraw would have turned this cell red; that it is
  // not red shows that the row was left alone.
  EXPECT_EQ(CellOf(*list, 40, RowHex).red, false) << "the value already shown posts nothing";
  EXPECT_EQ(led.updates, ledBefore);

  // With the focus on the inspector itself the key does not pass through an edit box first.
  inspector->setFocus();
  QTest::keyClick(inspector, Qt::Key_Return);
  EXPECT_TRUE(inspector->isVisible()) << "Enter without a box is swallowed too";
}

TEST_F(MemoryViewsTest, TwoByteEntryAt511WritesItsLowByteToAddressZero) {
  ClickRow(511);
  // -1 is 0xFFFF: the high byte goes to 511 and the low byte wraps round to address 0.
  Type(InspectorBox::SignedWord, "-1");
  EXPECT_EQ(memory[511], 0xFF);
  EXPECT_EQ(memory[0], 0xFF);
  EXPECT_EQ(RedCells(*list, 0), (std::vector<bool>(4, true)));
  EXPECT_EQ(RedCells(*list, 511), (std::vector<bool>(4, true)));
  EXPECT_EQ(inspector->Box(InspectorBox::Word)->text(), "65535");
  EXPECT_EQ(led.updates, 2) << "one panel update per posted byte";
}

TEST_F(MemoryViewsTest, WatchRowsFollowTheirChosenAddresses) {
  memory[5] = 0x55;
  memory[6] = 0x66;
  Choose(0, 1 + 5);
  // Only the choice made in the last, unused row adds another one; switching a row that already
  // watches an address does not.
  ASSERT_EQ(watch->RowCount(), 2) << "the last row started watching; a new one offers nothing";
  EXPECT_EQ(watch->CellText(1, RowAddress), "(click)  ");
  EXPECT_EQ(CellOf(*watch, 0, RowHex).text, "55");
  Choose(1, 1 + 5);
  ASSERT_EQ(watch->RowCount(), 3);
  EXPECT_EQ(watch->CellText(1, RowHex), "55") << "the same address twice";
  Choose(0, 1 + 6);
  EXPECT_EQ(watch->RowCount(), 3) << "a watching row switches, no row is added";
  EXPECT_EQ(watch->CellText(0, RowAddress), "006(  6)");
  EXPECT_EQ(watch->CellText(0, RowHex), "66");
  Choose(0, 0);
  EXPECT_EQ(watch->CellText(0, RowAddress), "006(  6)") << "\"(click)  \" keeps the row's address";
  // Choosing "(click)  " in the unused row starts no watch, so no row is added.
  Choose(2, 0);
  EXPECT_EQ(watch->RowCount(), 3);

  // Row 0 now watches address 6, so it has to show the new byte without being chosen again.
  Step({{6, 1}});
  EXPECT_EQ(CellOf(*watch, 0, RowHex), (Shown{"01", true, true}));
  EXPECT_EQ(CellOf(*watch, 1, RowWord).red, true) << "the word of 5 ends at 6";
}

TEST_F(MemoryViewsTest, DuringARunEditsWaitAndViewsDoNotReadMemory) {
  ClickRow(8);
  running = true;
  Type(InspectorBox::Hex, "7");
  EXPECT_EQ(deferred, (std::vector<std::pair<int32_t, uint8_t>>{{8, 7}}));
  // The list keeps the old byte, because the edit has only been queued.
  EXPECT_EQ(CellOf(*list, 8, RowHex).text, "00") << "rewritten at the run's end";
  // The box still shows the text as typed; the two-digit form "07" comes only when memory is read
  // again.
  EXPECT_EQ(inspector->Box(InspectorBox::Hex)->text(), "7");

  memory[9] = 0x99;  // written by the run
  Choose(0, 1 + 9);
  EXPECT_EQ(watch->CellText(0, RowAddress), "009(  9)");
  // The address is taken over at once, but the byte is not read while the run may still be
  // changing it.
  EXPECT_EQ(watch->CellText(0, RowHex), "") << "the value waits for the run's end";
  // Cleared before the refreshes, so that the views read memory again.
  running = false;
  memory[8] = 7;  // the queue applied the edit between two instructions
  group->RefreshAllMemoryRows();
  group->RefreshWatchRows();
  // The snapshot still has 0 at address 8, so the edit applied during the run is marked red.
  EXPECT_EQ(CellOf(*list, 8, RowHex), (Shown{"07", true, true}));
  EXPECT_EQ(inspector->Box(InspectorBox::Hex)->text(), "07");
  EXPECT_EQ(watch->CellText(0, RowHex), "99");
}

}  // namespace
