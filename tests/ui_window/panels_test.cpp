// The two panels in the main window: the Window-menu commands, their check
// marks and the close boxes, and what they show after steps and runs of the
// examples that drive them.
#include <QFile>
#include <QTest>
#include <array>

#include "ui/views/microprogram_window.h"
#include "window_fixture.h"

namespace {

// Drives the LED and matrix panels with example programs and compares their models with the bytes
// in machine memory. The helpers read an example from disk, assemble it with its instruction file
// and find data by label, so the tests do not depend on where the assembler put it. During a run
// the panels refresh by timer, and after a step or at the end of a run they show the memory as it
// then stands. The tests therefore wait for a condition during a run, and for Busy to clear before
// they check the final state.
class PanelsTest : public WindowFixture {
 protected:
  std::string Example(const char* name) {
    QFile file(QStringLiteral(QUILLON_EXAMPLES_DIR "/") + QString::fromUtf8(name));
    // A fatal ASSERT can only be used in a function returning void, so a file that fails to open
    // is recorded here and the function goes on to return what it read.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
  }
  void LoadExample(const char* program) {
    // The instruction file goes first because the program is assembled with the definitions it
    // holds.
    OpenInstructions(Example("kvt3.ops"), "kvt3.ops");
    OpenProgram(Example(program), program);
    ASSERT_TRUE(window->State().Assembled());
  }
  int32_t LabelAddress(const char* name) {
    const LabelEntry* label = window->State().Assembler().labels.Find(name);
    // Address 0 is a valid label address, so a missing label is reported as -1.
    return label ? label->address : -1;
  }
  uint8_t* Memory() { return window->State().Machine().memory; }
  // The matrix example with a longer run (65535 pictures), and the picture it scans.
  void LoadLongMatrixRun(MatrixPanelModel::Columns& picture) {
    LoadExample("matrix.asm");
    const int32_t frames = LabelAddress("frames");
    const int32_t start = LabelAddress("picture");
    // Both addresses are checked before use, because -1 would index in front of the memory array.
    ASSERT_GE(frames, 0);
    ASSERT_GE(start, 0);
    // The count is changed in assembled memory, which leaves the example file as it is. Both bytes
    // are 0xFF, so the result is 65535 in either byte order.
    Memory()[frames] = 0xFF;
    Memory()[frames + 1] = 0xFF;
    for (int c = 0; c < 16; ++c) picture[c] = Memory()[start + c];
  }
  CLEDDlg* Led() { return window->Companions()->LedPanel(); }
  CMatrixLEDDlg* Matrix() { return window->Companions()->MatrixPanel(); }
};

TEST_F(PanelsTest, MenuItemsShowThePanelsAndTheCloseBoxesClearTheMarks) {
  struct Panel {
    QAction* item;
    QDialog* window;
  };
  MainMenu& menu = window->Menu();
  CompanionWindows* companions = window->Companions();
  for (const Panel& panel : {Panel{menu.ledPanel, companions->LedPanel()}, Panel{menu.matrixPanel, companions->MatrixPanel()}}) {
    SCOPED_TRACE(panel.window->windowTitle().toStdString());
    EXPECT_FALSE(panel.window->isVisible());
    EXPECT_FALSE(panel.item->isChecked());
    panel.item->trigger();
    EXPECT_TRUE(panel.window->isVisible());
    EXPECT_TRUE(panel.item->isChecked());
    panel.item->trigger();  // chosen again while shown: stays shown and marked
    EXPECT_TRUE(panel.window->isVisible());
    EXPECT_TRUE(panel.item->isChecked());
    // There are two ways to dismiss a panel, closing the window and pressing Escape, which QDialog
    // handles as a reject. Both must clear the check mark, so the panel is shown again in between.
    panel.window->close();
    EXPECT_FALSE(panel.window->isVisible());
    EXPECT_FALSE(panel.item->isChecked());
    panel.item->trigger();
    QTest::keyClick(panel.window, Qt::Key_Escape);
    EXPECT_FALSE(panel.window->isVisible());
    EXPECT_FALSE(panel.item->isChecked());
  }
  EXPECT_EQ(companions->LedPanel()->windowTitle(), "LED パネル");
  EXPECT_EQ(companions->MatrixPanel()->windowTitle(), "ドットマトリクス LED パネル");
}

TEST_F(PanelsTest, ShowingAgainResetsTheAddresses) {
  CLEDDlg* led = window->Companions()->LedPanel();
  CMatrixLEDDlg* matrix = window->Companions()->MatrixPanel();
  window->Menu().ledPanel->trigger();
  window->Menu().matrixPanel->trigger();
  for (QComboBox* combo : {led->Address0Combo(), led->Address1Combo(), matrix->DataCombo(), matrix->ColumnCombo()}) {
    combo->setCurrentIndex(7);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it by hand to make the model take the address.
    emit combo->activated(7);
  }
  EXPECT_EQ(led->Model().Address1(), 7);
  EXPECT_EQ(matrix->Model().ColumnAddress(), 7);
  // The panels are still visible here, so the menu command itself restores the default addresses,
  // with no need to close them first.
  window->Menu().ledPanel->trigger();
  window->Menu().matrixPanel->trigger();
  EXPECT_EQ(led->Model().Address1(), 0x1C0);
  EXPECT_EQ(led->Model().Address0(), 0x1C1);
  EXPECT_EQ(matrix->Model().DataAddress(), 0x1FE);
  EXPECT_EQ(matrix->Model().ColumnAddress(), 0x1FF);
  // The combo index equals the address, so the column combo has to return to entry 0x1FF along
  // with the model.
  EXPECT_EQ(matrix->ColumnCombo()->currentIndex(), 0x1FF);
}

TEST_F(PanelsTest, StepsShowTheDigitsTheProgramStores) {
  LoadExample("counter.asm");
  window->Menu().ledPanel->trigger();
  window->Run().OnReset();
  // Through the first stores of the count: 00 in segment patterns.
  for (int i = 0; i < 30 && Memory()[0x1C1] == 0; ++i) window->Run().OnStep();
  ASSERT_EQ(Memory()[0x1C1], 0x3F);
  EXPECT_EQ(Led()->Model().LeftDigit(), 0x3F);
  EXPECT_EQ(Led()->Model().RightDigit(), 0x3F);
}

TEST_F(PanelsTest, CounterEndsShowingFiftyNineInPatternModeAndInBinary) {
  LoadExample("counter.asm");
  window->Menu().ledPanel->trigger();
  QComboBox* row = Led()->BitRowCombo();
  // Points the single LED row at 0x1C2, where the example keeps its count, while the digits stay
  // at their default addresses.
  row->setCurrentIndex(0x1C2);
  emit row->activated(0x1C2);
  window->Run().OnReset();
  window->Run().OnRun();
  EXPECT_TRUE(Led()->TimerActive());
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }, 20000));
  EXPECT_FALSE(Led()->TimerActive());
  EXPECT_EQ(Led()->Model().LeftDigit(), 0x6D);   // 5
  EXPECT_EQ(Led()->Model().RightDigit(), 0x6F);  // 9
  // The count is stored with one decimal digit in each half byte, so 59 lights the row as 0x59 and
  // not as 0x3B.
  EXPECT_EQ(Led()->Model().LitLeds(), 0x59);
}

TEST_F(PanelsTest, MatrixShowsTheWholePictureWhileTheProgramScans) {
  MatrixPanelModel::Columns expected{};
  // An ASSERT inside a helper returns only from the helper. This wrapper ends the test as well, so
  // that it does not run with an unfilled picture.
  ASSERT_NO_FATAL_FAILURE(LoadLongMatrixRun(expected));
  window->Menu().matrixPanel->trigger();
  window->Run().OnReset();
  window->Run().OnRun();
  EXPECT_TRUE(Matrix()->TimerActive());
  // The program drives one column at a time, so the whole picture can match only if the panel
  // gathers columns over several instructions.
  EXPECT_TRUE(WaitUntil([&] { return Matrix()->Model().ShownColumns() == expected; }, 5000));
  window->Run().OnStop();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }, 5000));
  EXPECT_FALSE(Matrix()->TimerActive());
  // The step display at the end: the selected column only.
  MatrixPanelModel::Columns only{};
  // The low four bits of the column byte select one of the 16 columns; 0x13, for example, would
  // select column 3. The other columns stay zero in the expected picture.
  only[Memory()[0x1FF] & 0x0F] = Memory()[0x1FE];
  EXPECT_EQ(Matrix()->Model().ShownColumns(), only);
}

TEST_F(PanelsTest, CompanionsOpenClearOfTheListingAndRegistersTheFirstTimeAndKeepTheirPlaceAfter) {
  window->show();
  window->setGeometry(0, 0, 600, 380);  // room below it on the offscreen screen
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // Child widgets have positions relative to their parent, while the frame geometry of a top-level
  // window is in screen coordinates. Mapping to global makes the two comparable.
  const auto global = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
  const QRect listing = global(Listing());
  const QRect registers = global(Registers());
  const std::vector<std::pair<QAction*, QWidget*>> companions = {
      {window->Menu().ledPanel, static_cast<QWidget*>(Led())},
      {window->Menu().matrixPanel, static_cast<QWidget*>(Matrix())},
      {window->Menu().microprogram, static_cast<QWidget*>(window->Microprogram())}};
  for (const auto& [item, companion] : companions) {
    SCOPED_TRACE(companion->windowTitle().toStdString());
    item->trigger();
    ASSERT_TRUE(companion->isVisible());
    EXPECT_FALSE(companion->frameGeometry().intersects(listing));
    EXPECT_FALSE(companion->frameGeometry().intersects(registers));
  }
  QWidget* led = Led();
  // The panel is moved and hidden before it is shown again, so a second automatic placement would
  // overwrite this position and be noticed.
  led->move(5, 7);
  led->hide();
  window->Menu().ledPanel->trigger();
  EXPECT_EQ(led->pos(), QPoint(5, 7)) << "placed only the first time";
}

TEST_F(PanelsTest, APanelShownForTheFirstTimeDuringARunFollowsThatRun) {
  MatrixPanelModel::Columns expected{};
  ASSERT_NO_FATAL_FAILURE(LoadLongMatrixRun(expected));
  window->Run().OnReset();
  window->Run().OnRun();
  ASSERT_TRUE(window->State().Busy());
  // The run is already under way, so the panel has to join it now; it was not visible when the run
  // started its panels.
  window->Menu().matrixPanel->trigger();
  EXPECT_TRUE(WaitUntil([&] { return Matrix()->Model().ShownColumns() == expected; }, 5000));
  window->Run().OnStop();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }, 5000));
}

}  // namespace
