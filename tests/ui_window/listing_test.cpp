// The listing's markers: the current row after steps, breakpoints by click.
#include <QGuiApplication>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>

#include "window_fixture.h"

namespace {

class ListingTest : public WindowFixture {
 protected:
  // Clicks the middle of the row's source cell. With very long source lines that middle lies
  // outside the viewport, which is why ClickColumn exists.
  void Click(int row) {
    ListControl* list = Listing();
    const QRect cell = list->visualRect(list->Model()->index(row, ProgramListing::Source));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  }
  // A click on the part of the cell that is in view.
  void ClickColumn(int row, int column) {
    ListControl* list = Listing();
    // Cutting the cell down to the viewport gives a point that can really be clicked, even when
    // most of the cell is scrolled away.
    const QRect cell = list->visualRect(list->Model()->index(row, column)) & list->viewport()->rect();
    ASSERT_FALSE(cell.isEmpty()) << "column " << column << " is out of view";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  }
  QScrollBar* Sideways() const { return Listing()->horizontalScrollBar(); }
  // Three pixels above the bottom edge there is no row as long as the program is short enough to
  // leave the view partly empty.
  void ClickBelowTheRows() {
    ListControl* list = Listing();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 3));
  }
  void SetUp() override {
    WindowFixture::SetUp();
    window->show();
    // The clicks rely on cell rectangles, which are dependable only once the window has been laid
    // out and exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
};

TEST_F(ListingTest, StepsMoveTheCurrentRowMarker) {
  Load(kHaltProgram);
  window->Run().OnReset();
  // One entry per listing row. The first two rows are a comment and an org, so after a reset the
  // marker is on row 2, the first instruction.
  EXPECT_EQ(Markers(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0}));
  window->Run().OnStep();
  EXPECT_EQ(Markers(), (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(Listing()->Model()->Cell(3, ProgramListing::Marker)->image, 1);
  window->Run().OnStep();
  // The steps go from row 2 to 3, 4 and 5. HALT is on row 4, and the program counter ends up
  // behind it.
  window->Run().OnStep();  // HALT: PC on the db row
  EXPECT_EQ(Markers(), (std::vector<int>{0, 0, 0, 0, 0, 1, 0}));
}

TEST_F(ListingTest, ClicksToggleBreakpointsOnCodeRowsOnly) {
  Load(kHaltProgram);
  window->Run().OnReset();  // current row 2
  Click(3);
  // The state is a sum of bits: 1 marks the current row and 2 a breakpoint, so a current row with
  // a breakpoint has 3.
  EXPECT_EQ(Listing()->MarkerState(3), 2);
  // Row 3 holds the instruction at address 2. The flag in the assembler has to change together
  // with the image in the listing.
  EXPECT_EQ(window->State().Assembler().FindAddress(2)->breakpoint, 1);
  EXPECT_EQ(Listing()->SelectedRow(), -1);
  Click(3);
  EXPECT_EQ(Listing()->MarkerState(3), 0);
  EXPECT_EQ(window->State().Assembler().FindAddress(2)->breakpoint, 0);
  Click(2);
  // Row 2 is already current, so the click takes it from 1 to 3 and the next one back to 1; the
  // current mark has to survive both.
  EXPECT_EQ(Listing()->MarkerState(2), 3);
  EXPECT_EQ(Listing()->Model()->Cell(2, ProgramListing::Marker)->image, 3);
  Click(2);
  EXPECT_EQ(Listing()->MarkerState(2), 1);
  for (int row : {0, 1, 6}) {  // comment, org, label only
    Click(row);
    EXPECT_EQ(Listing()->MarkerState(row), 0) << row;
  }
  EXPECT_TRUE(boxes.empty());
}

// The halt program with a source line far wider than the listing.
std::string WideProgram() { return std::string(kHaltProgram) + "# " + std::string(300, 'w') + "\n"; }

TEST_F(ListingTest, ClicksLeaveTheHorizontalScrollPositionAlone) {
  // A view scrolls to a clicked cell once the double-click interval has passed;
  // a short interval keeps the wait short.
  struct ShortDoubleClick {
    ShortDoubleClick() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(20); }
    // The interval applies to the whole application, so the destructor restores it even when an
    // assertion leaves the test early.
    ~ShortDoubleClick() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval); }
    // The initializer runs before the constructor's body, so this holds the old interval, not the
    // 20 ms set there.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  } shortDoubleClick;
  // 170 ms in all, well beyond the 20 ms interval, so an unwanted scroll would have happened
  // before the position is compared.
  const int kScrollDelayMs = 20 + 100 + 50;
  Load(WideProgram());
  // The scroll range is known only after layout, and it has to be large enough for the start
  // position 10 to be reachable.
  ASSERT_TRUE(WaitUntil([&] { return Sideways()->maximum() > 30; }));
  for (int start : {0, 10}) {
    for (int column = ProgramListing::Marker; column <= ProgramListing::Source; ++column) {
      SCOPED_TRACE(testing::Message() << "start " << start << ", column " << column);
      Sideways()->setValue(start);
      const int before = Listing()->MarkerState(3);
      ClickColumn(3, column);
      QTest::qWait(kScrollDelayMs);
      EXPECT_EQ(Sideways()->value(), start);
      // Each click toggles the same row, so the expected state depends on the one before: 0
      // becomes 2, and 2 becomes 0 again.
      EXPECT_EQ(Listing()->MarkerState(3), before ^ ProgramListing::kBreakpointBit);
    }
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ListingTest, OpeningAProgramStartsAtTheLeftEdge) {
  Load(WideProgram());
  ASSERT_TRUE(WaitUntil([&] { return Sideways()->maximum() > 0; }));
  Sideways()->setValue(Sideways()->maximum());
  OpenProgram(WideProgram());
  // Lets pending layout work finish, since that could still move the scroll bar.
  QCoreApplication::processEvents();
  EXPECT_EQ(Sideways()->value(), 0);
}

TEST_F(ListingTest, DoubleClickTogglesOnceAndShowsNoMessage) {
  Load(kHaltProgram);
  ListControl* list = Listing();
  const QRect cell = list->visualRect(list->Model()->index(3, ProgramListing::Source));
  // Through the window system, which makes press, release, double-click, release of it.
  QWindow* handle = window->windowHandle();
  // The event is sent to the native window, so the cell's centre is converted from viewport to
  // screen to window coordinates.
  const QPoint at = handle->mapFromGlobal(list->viewport()->mapToGlobal(cell.center()));
  QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
  // Two presses reach the listing. If both toggled, they would cancel out and leave 0.
  EXPECT_EQ(Listing()->MarkerState(3), ProgramListing::kBreakpointBit);
  EXPECT_TRUE(boxes.empty());
  QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
  EXPECT_EQ(Listing()->MarkerState(3), 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ListingTest, ClickOnNoRowSaysSo) {
  Load(kHaltProgram);
  ClickBelowTheRows();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, BoxKind::Plain);
  EXPECT_EQ(boxes[0].text, "No items were selected!");
}

TEST_F(ListingTest, BreakpointsSurviveStepsButNotAReassembly) {
  Load(kHaltProgram);
  window->Run().OnReset();
  Click(4);
  window->Run().OnStep();
  window->Run().OnStep();
  // Two steps from row 2 arrive at row 4: 1 for the current row plus 2 for the breakpoint set
  // earlier.
  EXPECT_EQ(Listing()->MarkerState(4), 3);
  // The text is the same as before, so it is the new assembly itself that removes the breakpoints,
  // not a change in the rows.
  OpenProgram(kHaltProgram);
  EXPECT_EQ(Markers(), std::vector<int>(7, 0));
  EXPECT_EQ(window->State().Assembler().FindAddress(3)->breakpoint, 0);
}

TEST_F(ListingTest, DuplicateAddressesToggleTheImageOnly) {
  OpenInstructions();
  OpenProgram("\torg 0\n\tNOP\n\torg 0\n\tNOP\n");
  EXPECT_EQ(window->State().Assembled(), 0);
  ASSERT_EQ(Listing()->RowCount(), 4);
  // Drops whatever the failed assembly reported.
  boxes.clear();
  Click(1);
  EXPECT_EQ(Listing()->MarkerState(1), 2);
  // There is no instruction record for address 0 here, so the click can change the image but has
  // no breakpoint flag to set.
  EXPECT_EQ(window->State().Assembler().FindAddress(0), nullptr);
}

TEST_F(ListingTest, ClicksDuringARunOnlyClearTheSelection) {
  Load(kLoopProgram);
  window->Run().OnReset();
  window->Run().OnRun();
  Click(1);
  EXPECT_EQ(Listing()->MarkerState(1), 0);
  EXPECT_EQ(Listing()->SelectedRow(), -1);
  window->Run().OnStop();
  // The run ends some time after OnStop, so the test waits for it instead of leaving it going.
  EXPECT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
}

}  // namespace
