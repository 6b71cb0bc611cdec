// The memory views inside the main window: refreshed by Step, Run and the open
// command, shown by the menu, and edited during a run.
#include <QTest>

#include "formats/memory_row.h"
#include "store_programs.h"
#include "ui/views/memory_data_window.h"
#include "ui/views/memory_list.h"
#include "ui/views/memory_view_group.h"
#include "ui/views/watch_list.h"
#include "window_fixture.h"

namespace {

// Checks when the memory list and the inspector pick up bytes changed by a program or by the user.
// The fixture assembles a small store loop, and the tests read list cells back by row, where the
// row number is the address. Red text marks a difference from the memory snapshot, so the results
// depend on when that snapshot was last taken.
class MemoryWindowTest : public WindowFixture {
 protected:
  void LoadStoreLoop() {
    OpenInstructions(kStoreOps);
    OpenProgram(kStoreLoop);
    ASSERT_TRUE(window->State().Assembled());
    window->Run().OnReset();
  }
  MemoryViewGroup& Views() const { return *window->MemoryGroup(); }
  ListControl& List() const { return *window->MemoryList(); }
  bool Red(int row, int column = RowHex) const {
    return List().Model()->Cell(row, column)->textColor == QColor(255, 0, 0);
  }
};

TEST_F(MemoryWindowTest, AssemblyFillsTheRowsAndStepsMarkWhatTheyWrote) {
  LoadStoreLoop();
  EXPECT_EQ(List().CellText(0, RowHex), "10");
  EXPECT_EQ(List().CellText(3, RowHex), "50");
  EXPECT_FALSE(Red(0)) << "the snapshot is taken with the assembly";
  window->Run().OnStep();
  window->Run().OnStep();
  window->Run().OnStep();  // ST: 0x10 := 1
  EXPECT_EQ(List().CellText(0x10, RowHex), "01");
  EXPECT_TRUE(Red(0x10));
  // The word in row 0x0F spans bytes 0x0F and 0x10, so a store to 0x10 marks that row too.
  EXPECT_TRUE(Red(0x0F, RowWord));
  window->Run().OnStep();  // JP writes nothing
  // The snapshot is taken again after each step, so a mark lasts for one step.
  EXPECT_FALSE(Red(0x10));
  EXPECT_FALSE(Red(0x0F, RowWord));
}

TEST_F(MemoryWindowTest, MenuItemShowsTheInspectorBesideTheWindow) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  window->Menu().memoryData->trigger();
  CMemoryData* inspector = window->Companions()->MemoryData();
  EXPECT_TRUE(inspector->isVisible());
  EXPECT_EQ(inspector->AddressLabel()->text(), "000(  0)");
  // QRect::right() is left + width - 1, so the adjoining window starts at right() + 1.
  EXPECT_EQ(inspector->frameGeometry().left(), window->frameGeometry().right() + 1);
  EXPECT_EQ(inspector->frameGeometry().bottom(), window->frameGeometry().bottom());
}

TEST_F(MemoryWindowTest, InspectorEditDuringARunLandsBetweenInstructionsAndShowsAtTheEnd) {
  LoadStoreLoop();
  List().SelectRow(0x40);
  // The click handler passes the selected row to the inspector, which must point at 0x40 before
  // the run starts.
  Views().OnMemoryListClick();
  CMemoryData* inspector = window->Companions()->MemoryData();
  ASSERT_EQ(inspector->Address(), 0x40);
  window->Run().OnRun();
  ASSERT_TRUE(window->State().Busy());
  inspector->Box(InspectorBox::Hex)->setText("5A");
  // setText alone commits nothing; the Return key enters the value.
  QTest::keyClick(inspector->Box(InspectorBox::Hex), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(List().CellText(0x40, RowHex), "00") << "no view reads memory during the run";
  window->Run().OnStop();
  // The byte is read after Busy clears, when the edit has landed and the views are redrawn.
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  EXPECT_EQ(window->State().Machine().memory[0x40], 0x5A);
  EXPECT_EQ(List().CellText(0x40, RowHex), "5A");
  EXPECT_TRUE(Red(0x40)) << "differs from the snapshot taken before the run";
  EXPECT_EQ(inspector->Box(InspectorBox::Hex)->text(), "5A");
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
