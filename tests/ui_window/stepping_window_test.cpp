// The run menu, the microprogram window and going back, seen from the window.
#include <QMenuBar>
#include <QTest>

#include "formats/memory_row.h"
#include "store_programs.h"
#include "ui/platform/list_control.h"
#include "ui/views/microprogram_window.h"
#include "ui/window/main_menu.h"
#include "window_fixture.h"

namespace {

// Rows: 0 LD (000), 1 ST (002), 2 HALT (005).
constexpr const char* kStoreProgram = "\tLD AC, 5\n\tST AC, ($100)\n\tHALT\n";

using SteppingWindowTest = WindowFixture;

// The order is a contract with the tests: the shortcut list and the idle and busy vectors are
// matched to it by position. The two back commands are at indexes 2 and 3.
std::vector<QAction*> RunItems(const MainMenu& menu) {
  return {menu.step, menu.stepStage, menu.backInstruction, menu.backStage, menu.run, menu.stop, menu.reset};
}
std::vector<bool> Enabled(const std::vector<QAction*>& items) {
  std::vector<bool> states;
  for (QAction* item : items) states.push_back(item->isEnabled());
  return states;
}

// The menu, the microprogram window's buttons and the control bar offer the same commands, so
// their enabled states are compared at three moments: before anything is loaded, during a run and
// after it was stopped.
TEST_F(SteppingWindowTest, RunMenuHasItsShortcutsAndTheButtonsEnabledStates) {
  const std::vector<QAction*> items = RunItems(window->Menu());
  const QStringList keys = {"F10", "F11", "Shift+F10", "Shift+F11", "F5", "Shift+F5", "Ctrl+Shift+F5"};
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->shortcut().toString(), keys[static_cast<int>(i)]) << items[i]->text().toStdString();
  }
  MicroprogramWindow* microprogram = window->Microprogram();
  // Reads the states afresh on each call, in the order of MicroprogramWindow::Command: the two
  // step commands, then the two back commands.
  const auto microButtons = [microprogram] {
    std::vector<bool> states;
    for (int i = 0; i < MicroprogramWindow::CommandCount; ++i) {
      states.push_back(microprogram->ButtonAt(static_cast<MicroprogramWindow::Command>(i))->isEnabled());
    }
    return states;
  };
  // Nothing to go back to before anything ran.
  const std::vector<bool> idle = {true, true, false, false, true, false, true};
  // During a run Stop alone is usable, the reverse of its idle state.
  const std::vector<bool> busy = {false, false, false, false, false, true, false};
  EXPECT_EQ(Enabled(items), idle);
  EXPECT_EQ(microButtons(), (std::vector<bool>{true, true, false, false}));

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
  // Back over the instructions the run executed, if it got to one.
  const bool back = window->State().CanGoBack();
  // Compared with what the state reports instead of a fixed value, because the outcome depends on
  // how far the run thread got before the stop.
  EXPECT_EQ(Enabled(items), (std::vector<bool>{true, true, back, back, true, false, true}));
  EXPECT_EQ(microButtons(), (std::vector<bool>{true, true, back, back}));
}

TEST_F(SteppingWindowTest, BackCommandsAreGreyExactlyWhileThereIsNothingToGoBackTo) {
  MicroprogramWindow* microprogram = window->Microprogram();
  // Two menu items and two window buttons. They are compared as one vector because the four must
  // change together.
  const auto backStates = [&] {
    return std::vector<bool>{window->Menu().backInstruction->isEnabled(), window->Menu().backStage->isEnabled(),
                             microprogram->ButtonAt(MicroprogramWindow::BackInstruction)->isEnabled(),
                             microprogram->ButtonAt(MicroprogramWindow::BackStage)->isEnabled()};
  };
  const std::vector<bool> grey(4, false);
  const std::vector<bool> usable(4, true);
  EXPECT_EQ(backStates(), grey);
  Load(kHaltProgram);
  EXPECT_EQ(backStates(), grey) << "assembled, nothing run";
  // A single stage is enough history for both back commands; the instruction needn't be complete.
  window->Menu().stepStage->trigger();
  EXPECT_EQ(backStates(), usable);
  window->Menu().backStage->trigger();
  EXPECT_EQ(backStates(), grey) << "back at the start";
  // One Step of a whole instruction is taken back below by one back command, which empties the
  // history again.
  window->Menu().step->trigger();
  EXPECT_EQ(backStates(), usable);
  // The shortcut is the menu item's: a grey item takes no key.
  window->Menu().backInstruction->trigger();
  EXPECT_EQ(backStates(), grey);
  window->Menu().step->trigger();
  // The step before this leaves something to go back to, so the grey state afterwards comes from
  // the assembly. The program text being the same makes no difference.
  OpenProgram(kHaltProgram);
  EXPECT_EQ(backStates(), grey) << "a new assembly starts a new history";
}

// The run's end and the later commands write to the same status line. The test goes back from the
// halt and then forward again, checking the text after every command.
TEST_F(SteppingWindowTest, TheStatusLineSaysWhatTheStageAndBackCommandsDidAndNothingOverwritesIt) {
  Load(kHaltProgram);
  window->Run().OnReset();
  window->Run().OnRun();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  ASSERT_EQ(StatusText(), " H=1により停止しました.");

  window->Menu().backInstruction->trigger();
  EXPECT_EQ(StatusText(), " 1命令戻りました.");
  QTest::qWait(300);  // a late report of the run, a timer tick
  EXPECT_EQ(StatusText(), " 1命令戻りました.");
  // The HALT was undone above, so this takes back the last stage of the instruction before it. The
  // next command runs that stage again.
  window->Menu().backStage->trigger();
  EXPECT_EQ(StatusText(), " 1ステージ戻りました.");
  window->Menu().stepStage->trigger();
  EXPECT_EQ(StatusText(), " 1ステージ実行しました.");
  // Step executes here instead of answering that H is 1, so going back has undone the halt flag
  // along with the rest.
  window->Menu().step->trigger();
  EXPECT_EQ(StatusText(), " ステップ実行しました.");
}

// For LD the window lists eight micro-operations but only six stages. The test checks the
// numbering, the highlight on the stage that runs next and the marks on the ones already run.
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
  // A blank means that the operation shares the clock of the row above. PC <- inc runs together
  // with MDR <- mem in stage 1, and again in stage 4, which is why eight rows cost six clocks.
  const QStringList numbers = {"0", "1", "", "2", "3", "4", "", "5"};
  ASSERT_EQ(stages->RowCount(), texts.size());
  for (int row = 0; row < stages->RowCount(); ++row) {
    EXPECT_EQ(stages->CellText(row, MicroprogramWindow::MicroOp), texts[row]) << row;
    EXPECT_EQ(stages->CellText(row, MicroprogramWindow::Stage), numbers[row]) << row;
  }
  const auto background = [stages](int row) { return stages->Model()->Cell(row, MicroprogramWindow::MicroOp)->background; };
  // The highlight colour is sampled from the row known to be next instead of being written into
  // the test, so a change of colour doesn't break it.
  const QColor next = background(0);
  EXPECT_NE(next, background(1));

  microprogram->ButtonAt(MicroprogramWindow::StepStage)->click();
  microprogram->ButtonAt(MicroprogramWindow::StepStage)->click();
  // Two stages cover rows 0 to 2, so the highlight moves on to row 3.
  EXPECT_EQ(background(3), next);  // stage 2
  EXPECT_NE(background(0), next);
  EXPECT_FALSE(stages->CellText(0, MicroprogramWindow::RunMark).isEmpty());
  EXPECT_FALSE(stages->CellText(1, MicroprogramWindow::RunMark).isEmpty());
  EXPECT_TRUE(stages->CellText(3, MicroprogramWindow::RunMark).isEmpty());
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "2");
  // Stage 1 has already advanced PC, so a marker taken from PC would leave the instruction that is
  // still being executed.
  EXPECT_EQ(Listing()->CurrentRow(), 2);  // LD's row, not PC's
  EXPECT_EQ(StatusText(), " 1ステージ実行しました.");

  microprogram->close();
  EXPECT_FALSE(window->Menu().microprogram->isChecked());
}

TEST_F(SteppingWindowTest, LoadingAnInstructionSetDropsTheInstructionInProgress) {
  Load(kHaltProgram);
  window->Run().OnReset();
  window->Menu().microprogram->trigger();
  window->Run().OnStepStage();  // PC stays on LD
  ASSERT_EQ(window->Bar()->ClockCountField()->text(), "1");
  // Even the same instruction file drops the instruction in progress, and the clock of its one
  // finished stage is taken off the count.
  OpenInstructions();
  EXPECT_FALSE(window->State().Stepper().InProgress());
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "0");
  ListControl* stages = window->Microprogram()->Stages();
  ASSERT_EQ(stages->RowCount(), 8);  // LD again, from its stage 0
  for (int row = 0; row < stages->RowCount(); ++row) {
    EXPECT_TRUE(stages->CellText(row, MicroprogramWindow::RunMark).isEmpty()) << row;
  }
}

// Three events must redraw both displays: a successful assembly, a failed one and a value typed
// into the PC box. Each of the first two starts from an instruction stopped halfway, so there are
// marks and clocks to lose.
TEST_F(SteppingWindowTest, AssembliesAndRegisterEntriesRedrawTheClockAndTheMicroprogramWindow) {
  Load(kHaltProgram);
  window->Run().OnReset();
  window->Menu().microprogram->trigger();
  MicroprogramWindow* microprogram = window->Microprogram();
  ListControl* stages = microprogram->Stages();
  const auto marked = [stages] {
    int count = 0;
    // The comparison yields a bool, which adds 1 for each row that carries a mark.
    for (int row = 0; row < stages->RowCount(); ++row) count += !stages->CellText(row, MicroprogramWindow::RunMark).isEmpty();
    return count;
  };
  window->Run().OnStepStage();
  window->Run().OnStepStage();
  ASSERT_EQ(window->Bar()->ClockCountField()->text(), "2");
  // Without marks at this point, the zero expected after the assembly would prove nothing.
  ASSERT_GT(marked(), 0);

  OpenProgram(kHaltProgram);
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "0") << "the abandoned stages no longer count";
  EXPECT_EQ(marked(), 0);

  window->Run().OnReset();
  window->Run().OnStepStage();
  window->Run().OnStepStage();
  ASSERT_GT(marked(), 0);
  // An unknown mnemonic makes the assembly fail. The assertion on Assembled() confirms that the
  // failing path was taken before the displays are checked.
  OpenProgram("\tNOSUCH AC\n", "bad.asm");
  ASSERT_EQ(window->State().Assembled(), 0);
  EXPECT_EQ(marked(), 0) << "the instruction in progress is gone after a failed assembly too";
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "0");

  // No instruction in progress: the window shows the one at PC.
  OpenProgram(kHaltProgram);
  window->Run().OnReset();
  ASSERT_TRUE(microprogram->Header()->text().contains("オペコード 10"));
  QLineEdit* pc = Registers()->Box(4, Radix::Hex);
  // setText() fills the box as typing would leave it; the Return key then enters the value into
  // the register.
  pc->setText("0002");
  QTest::keyClick(pc, Qt::Key_Return);
  EXPECT_EQ(window->State().Machine().GetRegister("PC"), 2);
  // LD fills addresses 0 and 1, so PC = 2 points at the next instruction, whose opcode is 88 in
  // hexadecimal.
  EXPECT_TRUE(microprogram->Header()->text().contains("オペコード 88")) << microprogram->Header()->text().toStdString();
}

// Two steps load 5 into AC and store it at $100. Going back first undoes the store as a whole,
// then the last stage of the load, and one stage forward redoes that load.
TEST_F(SteppingWindowTest, GoingBackRestoresRegistersMarkerAndMemoryRows) {
  OpenInstructions(kStoreOps);
  OpenProgram(kStoreProgram);
  ASSERT_EQ(window->State().Assembled(), 1);
  window->Run().OnReset();
  window->Run().OnStep();
  window->Run().OnStep();
  ListControl* memory = window->MemoryList();
  // Fetches the cell again on each call, because its text and colour change with every command.
  const auto hex = [memory] { return memory->Model()->Cell(0x100, RowHex); };
  ASSERT_EQ(hex()->text, "05");
  ASSERT_EQ(Listing()->CurrentRow(), 2);

  window->Menu().backInstruction->trigger();
  EXPECT_EQ(window->State().Machine().memory[0x100], 0);
  EXPECT_EQ(hex()->text, "00");
  EXPECT_EQ(hex()->textColor, QColor(255, 0, 0)) << "changed by the command";
  EXPECT_EQ(Registers()->Box(0, Radix::Hex)->text(), "05");
  EXPECT_EQ(Listing()->CurrentRow(), 1);
  // The clocks of ST are gone from the count and the six of LD remain.
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "6");

  // Stage 5 is AC <- MDR, so undoing it alone brings AC back to 00 and the clock from 6 to 5. The
  // marker returns to row 0 because LD is in progress again.
  window->Menu().backStage->trigger();  // into LD, before its stage 5
  EXPECT_EQ(Registers()->Box(0, Radix::Hex)->text(), "00");
  EXPECT_EQ(Listing()->CurrentRow(), 0);
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "5");
  // Red marks what the latest command changed. This one touched a register and no memory, so the
  // colour from the command before must be cleared.
  EXPECT_NE(hex()->textColor, QColor(255, 0, 0)) << "unchanged by this command";

  // Running stage 5 again completes LD: AC is 05 once more and the marker moves on to ST in row 1.
  window->Menu().stepStage->trigger();
  EXPECT_EQ(Registers()->Box(0, Radix::Hex)->text(), "05");
  EXPECT_EQ(Listing()->CurrentRow(), 1);
}

}  // namespace
