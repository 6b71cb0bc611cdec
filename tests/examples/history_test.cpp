// An example program run to its halt, then walked back and forward again.
#include <gtest/gtest.h>

#include "engine/execution_timeline.h"
#include "engine/machine_checkpoint.h"
#include "example_fixture.h"

namespace {

class HistoryExampleTest : public ExampleFixture {
 protected:
  MachineCheckpoint Capture() const {
    MachineCheckpoint state;
    CaptureMachine(machine, state);
    return state;
  }
};

TEST_F(HistoryExampleTest, BackAndForwardAgainReachesTheSameMachine) {
  ASSERT_EQ(assembler.Assemble(ExamplePath("multiply.asm"), assembled), 1);
  ResetMachine(machine);
  RunController controller(machine);
  ExecutionTimeline timeline(machine, controller, {size_t{64} << 20, 16});
  timeline.Restart();
  // Taken before the run, as the later reference run has to begin from here.
  const MachineCheckpoint start = Capture();
  NoDevices devices;
  controller.SetRunFlag();
  ASSERT_EQ(timeline.Run(devices).status, RunStatus::Halted);
  const MachineCheckpoint halted = Capture();
  const int64_t instructions = timeline.History().Position().instructions;

  constexpr int kStages = 40;
  for (int i = 0; i < kStages; ++i) ASSERT_TRUE(timeline.BackOneStage());
  // Forty stages reach back over more than four instructions, so the steps must cross instruction
  // ends and not just unwind the last one.
  EXPECT_LT(timeline.History().Position().instructions, instructions - 4);
  for (int i = 0; i < kStages; ++i) ASSERT_EQ(timeline.StepStage().status, RunStatus::Stepped);
  EXPECT_TRUE(SameMachineState(Capture(), halted));

  constexpr int kInstructions = 15;
  for (int i = 0; i < kInstructions; ++i) ASSERT_TRUE(timeline.BackOneInstruction());
  // The run to this clock count from the start gives the same machine.
  const MachineCheckpoint back = Capture();
  // The reference run uses the same machine object but a controller of its own, and bypasses the
  // timeline.
  RestoreMachine(start, machine);
  RunController reference(machine);
  RunOptions upTo;
  upTo.maxClocks = static_cast<int64_t>(back.clock.low);
  reference.SetRunFlag();
  reference.Run(devices, upTo);
  EXPECT_TRUE(SameMachineState(Capture(), back));
  // A mismatch above does not end the test, so the saved state is put back to give the steps
  // forward the right start in either case.
  RestoreMachine(back, machine);

  // The last of these steps executes the halting instruction and still reports Stepped, where Run
  // reported Halted.
  for (int i = 0; i < kInstructions; ++i) ASSERT_EQ(timeline.Step().status, RunStatus::Stepped);
  EXPECT_TRUE(SameMachineState(Capture(), halted));
  EXPECT_TRUE(messages.errors.empty());
}

}  // namespace
