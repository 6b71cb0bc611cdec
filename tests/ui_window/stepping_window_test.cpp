// The run menu, the microprogram window and going back, seen from the window.
#include <QMenuBar>

#include "ui/platform/list_control.h"
#include "ui/window/main_menu.h"
#include "ui/window/microprogram_window.h"
#include "ui/window/view_interfaces.h"
#include "window_fixture.h"

namespace {

// kTestOps with a store: ST AC, (arg) writes AC at a 16-bit address in stage 7.
const std::string kStoreOps = std::string(kTestOps) +
                              "\nST AC, (arg)\n\topcode 01010000\n\tnbyte 3\n\t0:MAR <- PC\n"
                              "\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n\t3:MAR <- PC\n"
                              "\t4:MDR <- mem, PC <- inc, MAR <- inc\n\t5:MDRH <- MDR, MDR <- mem, PC <- inc\n"
                              "\t6:MAR <- MDRW, MDR <- AC\n\t7:WR \n";
// Rows: 0 LD (000), 1 ST (002), 2 HALT (005).
constexpr const char* kStoreProgram = "\tLD AC, 5\n\tST AC, ($100)\n\tHALT\n";

// Notes the byte at 0x100 whenever all memory rows are redrawn.
class MemoryRowsSeen : public MemoryViews {
 public:
  explicit MemoryRowsSeen(const CMachine& machine) : machine_(machine) {}
  void RefreshAllMemoryRows() override { allRows.push_back(machine_.memory[0x100]); }
  void RefreshChangedMemoryRows() override { ++changedRows; }
  void RefreshWatchRows() override {}
  void RefreshEditedRows(int32_t) override {}
  void RefreshInspector() override {}

  std::vector<int> allRows;
  int changedRows = 0;

 private:
  const CMachine& machine_;
};

using SteppingWindowTest = WindowFixture;

std::vector<QAction*> RunItems(const MainMenu& menu) {
  return {menu.step, menu.stepStage, menu.backInstruction, menu.backStage, menu.run, menu.stop, menu.reset};
}
std::vector<bool> Enabled(const std::vector<QAction*>& items) {
  std::vector<bool> states;
  for (QAction* item : items) states.push_back(item->isEnabled());
  return states;
}

TEST_F(SteppingWindowTest, RunMenuHasItsShortcutsAndTheButtonsEnabledStates) {
  const std::vector<QAction*> items = RunItems(window->Menu());
  const QStringList keys = {"F10", "F11", "Shift+F10", "Shift+F11", "F5", "Shift+F5", "Ctrl+Shift+F5"};
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->shortcut().toString(), keys[static_cast<int>(i)]) << items[i]->text().toStdString();
  }
  MicroprogramWindow* microprogram = window->Microprogram();
  const auto microButtons = [microprogram] {
    std::vector<bool> states;
    for (int i = 0; i < MicroprogramWindow::kCommandCount; ++i) {
      states.push_back(microprogram->ButtonAt(static_cast<MicroprogramWindow::Command>(i))->isEnabled());
    }
    return states;
  };
  const std::vector<bool> idle = {true, true, true, true, true, false, true};
  const std::vector<bool> busy = {false, false, false, false, false, true, false};
  EXPECT_EQ(Enabled(items), idle);
  EXPECT_EQ(microButtons(), std::vector<bool>(4, true));

  Load(kLoopProgram);
  window->Menu().reset->trigger();
  EXPECT_EQ(StatusText(), " リセットしました.");
  window->Menu().run->trigger();
  ASSERT_TRUE(window->State().Busy());
  EXPECT_EQ(Enabled(items), busy);
  EXPECT_EQ(microButtons(), std::vector<bool>(4, false));
  EXPECT_EQ(ButtonStates(), kBusyButtons);
  window->Menu().stop->trigger();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  EXPECT_EQ(Enabled(items), idle);
  EXPECT_EQ(microButtons(), std::vector<bool>(4, true));
}

TEST_F(SteppingWindowTest, MicroprogramWindowShowsTheStagesAndTheOneThatRunsNext) {
  Load(kHaltProgram);
  window->Run().OnReset();
  MicroprogramWindow* microprogram = window->Microprogram();
  EXPECT_FALSE(microprogram->isVisible());
  window->Menu().microprogram->trigger();
  EXPECT_TRUE(microprogram->isVisible());
  EXPECT_TRUE(window->Menu().microprogram->isChecked());
  EXPECT_TRUE(microprogram->Header()->text().contains("オペコード 10")) << microprogram->Header()->text().toStdString();

  ListControl* stages = microprogram->Stages();
  const QStringList texts = {"MAR <- PC", "MDR <- mem", "PC <- inc", "IR <- MDR",
                             "MAR <- PC", "MDR <- mem", "PC <- inc", "AC <- MDR"};
  const QStringList numbers = {"0", "1", "", "2", "3", "4", "", "5"};
  ASSERT_EQ(stages->RowCount(), texts.size());
  for (int row = 0; row < stages->RowCount(); ++row) {
    EXPECT_EQ(stages->CellText(row, MicroprogramWindow::kMicroOp), texts[row]) << row;
    EXPECT_EQ(stages->CellText(row, MicroprogramWindow::kStage), numbers[row]) << row;
  }
  const auto background = [stages](int row) { return stages->Model()->Cell(row, MicroprogramWindow::kMicroOp)->background; };
  const QColor next = background(0);
  EXPECT_NE(next, background(1));

  microprogram->ButtonAt(MicroprogramWindow::kStepStage)->click();
  microprogram->ButtonAt(MicroprogramWindow::kStepStage)->click();
  EXPECT_EQ(background(3), next);  // stage 2
  EXPECT_NE(background(0), next);
  EXPECT_FALSE(stages->CellText(0, MicroprogramWindow::kRunMark).isEmpty());
  EXPECT_FALSE(stages->CellText(1, MicroprogramWindow::kRunMark).isEmpty());
  EXPECT_TRUE(stages->CellText(3, MicroprogramWindow::kRunMark).isEmpty());
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "2");
  EXPECT_EQ(Listing()->CurrentRow(), 2);  // LD's row, not PC's
  EXPECT_EQ(StatusText(), " ステップ実行しました.");

  microprogram->close();
  EXPECT_FALSE(window->Menu().microprogram->isChecked());
}

TEST_F(SteppingWindowTest, GoingBackRestoresRegistersMarkerAndMemoryRows) {
  OpenInstructions(kStoreOps);
  OpenProgram(kStoreProgram);
  ASSERT_EQ(window->State().Assembled(), 1);
  MemoryRowsSeen memory(window->State().Machine());
  window->SetRefreshTargets({&memory, nullptr, nullptr});
  window->Run().OnReset();
  window->Run().OnStep();
  window->Run().OnStep();
  ASSERT_EQ(window->State().Machine().memory[0x100], 5);
  ASSERT_EQ(Listing()->CurrentRow(), 2);

  window->Menu().backInstruction->trigger();
  EXPECT_EQ(window->State().Machine().memory[0x100], 0);
  EXPECT_EQ(memory.allRows, std::vector<int>{0});  // the rows were redrawn from the restored memory
  EXPECT_EQ(window->State().MemorySnapshot()[0x100], 0);
  EXPECT_EQ(Registers()->Box(0, RegisterRadix::Hex)->text(), "05");
  EXPECT_EQ(Listing()->CurrentRow(), 1);
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "6");

  window->Menu().backStage->trigger();  // into LD, before its stage 5
  EXPECT_EQ(Registers()->Box(0, RegisterRadix::Hex)->text(), "00");
  EXPECT_EQ(Listing()->CurrentRow(), 0);
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "5");

  window->Menu().stepStage->trigger();
  EXPECT_EQ(Registers()->Box(0, RegisterRadix::Hex)->text(), "05");
  EXPECT_EQ(Listing()->CurrentRow(), 1);
  EXPECT_EQ(memory.changedRows, 3);  // two steps and the control step
}

}  // namespace
