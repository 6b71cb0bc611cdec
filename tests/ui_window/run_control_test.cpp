// Reset, Step, Run and Stop: status texts, button states, counts and the run's end.
#include <QTest>

#include "machine/machine_context.h"
#include "window_fixture.h"

namespace {

using RunControlTest = WindowFixture;

// An instruction file alone is not enough for these commands. Reset, Step and Run each answer with
// one error box, three in total, and leave the status line at its startup text and the window
// idle.
TEST_F(RunControlTest, CommandsRefuseWithoutAnAssembledProgram) {
  OpenInstructions();
  window->Run().OnReset();
  window->Run().OnStep();
  window->Run().OnRun();
  ASSERT_EQ(boxes.size(), 3u);
  for (const RecordedBox& box : boxes) {
    EXPECT_EQ(box.kind, BoxKind::Error);
    EXPECT_EQ(box.text, "アセンブルが成功していません");
  }
  EXPECT_EQ(StatusText(), " Ready.");
  EXPECT_FALSE(window->State().Busy());
}

// The machine is dirtied by hand first, so the zeros read afterwards can be credited to the reset.
// g_flags is a global outside the machine object and needs its own check.
TEST_F(RunControlTest, ResetZeroesRegistersFlagsHaltAndClock) {
  Load(kHaltProgram);
  CMachine& machine = window->State().Machine();
  machine.SetRegister("X", 0x1234);
  machine.SetRegister("MAR", 0x55);
  machine.CommitRegisters();
  machine.halt = 1;
  machine.clock.Set(0, 77);
  g_flags = 7;
  window->Run().OnReset();
  EXPECT_EQ(StatusText(), " リセットしました.");
  EXPECT_EQ(machine.GetRegister("X"), 0);
  // MAR is outside what the reset clears: it keeps 0x55 while X goes back to 0.
  EXPECT_EQ(machine.GetRegister("MAR"), 0x55);
  EXPECT_EQ(machine.halt, 0);
  EXPECT_EQ(g_flags, 0u);
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "0");
  EXPECT_EQ(Registers()->Box(3, Radix::Hex)->text(), "0000");
  EXPECT_FALSE(Registers()->Flag(FlagBox::Halt)->isChecked());
  // The assembled program survives a reset; 0x10 is the opcode of its first instruction, LD.
  EXPECT_EQ(machine.memory[0], 0x10);
}

TEST_F(RunControlTest, StepsShowTheNewStateUntilHalted) {
  Load(kHaltProgram);
  window->Run().OnReset();
  window->Run().OnStep();
  EXPECT_EQ(StatusText(), " ステップ実行しました.");
  EXPECT_EQ(Registers()->Box(0, Radix::Decimal)->text(), "7");
  // LD takes six clocks, one for each of its stages 0 to 5.
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "6");
  window->Run().OnStep();
  window->Run().OnStep();
  EXPECT_TRUE(Registers()->Flag(FlagBox::Halt)->isChecked());
  // Taken after the step that halted, so the fourth step can be shown to move neither PC nor the
  // clock.
  const QString clocks = window->Bar()->ClockCountField()->text();
  const int32_t pc = window->State().Machine().GetRegister("PC");
  window->Run().OnStep();
  EXPECT_EQ(StatusText(), " H=1により停止しています.");
  EXPECT_EQ(window->State().Machine().GetRegister("PC"), pc);
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), clocks);
}

// The program is a single data byte. It assembles, so Step gets past the refusal for unassembled
// programs and fails in the execution itself, which must leave the listing without a current row.
TEST_F(RunControlTest, FailedStepMarksNoRow) {
  OpenInstructions();
  OpenProgram("\tdb $FF\n");
  window->Run().OnReset();
  // Emptied here so that the count at the end covers the step alone.
  boxes.clear();
  window->Run().OnStep();
  EXPECT_EQ(StatusText(), " ステップ実行が失敗しました.");
  EXPECT_EQ(Listing()->CurrentRow(), -1);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(RunControlTest, RunToHaltRestoresTheButtonsAndShowsTheDuration) {
  Load(kHaltProgram);
  window->Run().OnReset();
  // A text that is no number, so a number found there after the run must have been written by it.
  window->Bar()->DurationField()->setText("x");
  window->Run().OnRun();
  EXPECT_EQ(StatusText(), " 実行中...");
  EXPECT_EQ(ButtonStates(), kBusyButtons);
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  EXPECT_EQ(StatusText(), " H=1により停止しました.");
  EXPECT_EQ(ButtonStates(), kIdleButtons);
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "14");
  bool isNumber = false;
  // toInt() returns 0 for text it can't parse, which would pass the comparison; isNumber tells the
  // two cases apart.
  EXPECT_GE(window->Bar()->DurationField()->text().toInt(&isNumber), 0);
  EXPECT_TRUE(isNumber);
  EXPECT_EQ(Registers()->Box(0, Radix::Hex)->text(), "08");
  EXPECT_TRUE(Registers()->Flag(FlagBox::Halt)->isChecked());
  EXPECT_EQ(Listing()->CurrentRow(), 5);

  window->Run().OnRun();  // halted: the text of code 2, no run
  EXPECT_EQ(StatusText(), " H=1により停止しています.");
  EXPECT_FALSE(window->State().Busy());
}

TEST_F(RunControlTest, StopEndsAnEndlessRun) {
  Load(kLoopProgram);
  window->Run().OnReset();
  window->Run().OnRun();
  // The wait gives the run time to execute and shows that it does not end by itself.
  QTest::qWait(50);
  EXPECT_TRUE(window->State().Busy());
  window->Run().OnStop();
  EXPECT_EQ(ButtonStates(), kBusyButtons);  // until the run has ended
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  EXPECT_EQ(StatusText(), " ユーザにより強制中断しました.");
  EXPECT_EQ(ButtonStates(), kIdleButtons);
  EXPECT_GT(window->State().Machine().clock.Total(), 0);
}

TEST_F(RunControlTest, FrequencyIsReadOnceASecondDuringARun) {
  Load(kLoopProgram);
  window->Run().OnReset();
  window->Run().OnRun();
  // The field holds "0" until the first reading, which comes after about a second, so the limit of
  // 3000 ms leaves room for it.
  ASSERT_TRUE(WaitUntil([&] { return window->Bar()->FrequencyField()->text() != "0"; }, 3000));
  EXPECT_GT(window->Bar()->FrequencyField()->text().toDouble(), 0.0);
  EXPECT_TRUE(window->Bar()->FrequencyField()->text().contains('.'));
  window->Run().OnStop();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
}

TEST_F(RunControlTest, BreakpointEndsTheRunAfterAtLeastOneInstruction) {
  Load(kLoopProgram);
  window->Run().OnReset();
  // Set straight in the address index, which the run consults; the listing is not involved. LD
  // fills addresses 0 and 1, so INC starts at 2.
  window->State().Assembler().FindAddress(2)->breakpoint = 1;  // the INC row
  window->Run().OnRun();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  EXPECT_EQ(StatusText(), " ブレークポイントで中断しました.");
  EXPECT_EQ(window->State().Machine().GetRegister("PC"), 2);
  EXPECT_EQ(Listing()->CurrentRow(), 1);
  EXPECT_EQ(window->State().Machine().GetRegister("AC"), 0);
  // Starting on the breakpoint runs on past it and stops there again.
  window->Run().OnRun();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  EXPECT_EQ(StatusText(), " ブレークポイントで中断しました.");
  // One pass of the loop: the INC under the breakpoint ran once, taking AC from 0 to 1, before PC
  // came back to 2.
  EXPECT_EQ(window->State().Machine().GetRegister("AC"), 1);
}

TEST_F(RunControlTest, OpenCommandsDoNothingDuringARunAndTheirItemsAreGrey) {
  Load(kLoopProgram);
  window->Run().OnReset();
  window->Run().OnRun();
  EXPECT_FALSE(window->Menu().openInstructions->isEnabled());
  EXPECT_FALSE(window->Menu().openProgram->isEnabled());
  // Queued so that an open command that got through would have a file to load, and the field below
  // would no longer say test.ops.
  dialogs.Add(Write("other.ops", kTestOps));
  window->Menu().openInstructions->trigger();
  window->Menu().openProgram->trigger();
  EXPECT_EQ(window->Status()->InstructionFileField()->text(), " test.ops");
  EXPECT_EQ(Listing()->RowCount(), 3);
  window->Run().OnStop();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  EXPECT_TRUE(window->Menu().openInstructions->isEnabled());
  EXPECT_TRUE(window->Menu().openProgram->isEnabled());
}

TEST_F(RunControlTest, ClosingDuringARunStopsAndWaitsForIt) {
  Load(kLoopProgram);
  window->Run().OnReset();
  window->Run().OnRun();
  QTest::qWait(20);
  window->close();
  // Checked without WaitUntil: close() must not return before the run has ended.
  EXPECT_FALSE(window->State().Busy());
  window.reset();
}

}  // namespace
