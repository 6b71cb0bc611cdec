// The example programs control-stepped from Reset: after every instruction the
// machine must be exactly as Step leaves it.
#include <gtest/gtest.h>

#include <string>

#include "engine/control_stepper.h"
#include "engine/machine_checkpoint.h"
#include "example_fixture.h"

namespace {

class SteppingTest : public ExampleFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SteppingTest, ControlStepsEndEveryInstructionAsStepDoes) {
  ASSERT_EQ(assembler.Assemble(ExamplePath(GetParam()), assembled), 1);
  ResetMachine(machine);
  ControlStepper stepper(machine);
  // longloop would take long; its first stretch has every instruction it uses.
  constexpr int kMaxInstructions = 60'000;
  int instructions = 0;
  for (; instructions < kMaxInstructions && machine.halt == 0; ++instructions) {
    MachineCheckpoint before;
    CaptureMachine(machine, before);
    const StepResult step = StepMachine(machine);
    MachineCheckpoint stepped;
    CaptureMachine(machine, stepped);
    // A copy, because the control steps below fill the same global list again.
    const std::vector<int32_t> steppedWrites = writtenAddresses;

    // Back to the state before the instruction, so that the stage-by-stage run repeats just what
    // StepMachine did.
    RestoreMachine(before, machine);
    ControlStepOutcome outcome;
    // The body runs first because no instruction is in progress until a stage has been stepped.
    // The outcome kept is that of the last stage, the one to compare with the whole step.
    do {
      outcome = stepper.StepStage();
    } while (stepper.InProgress());
    ASSERT_EQ(outcome.status, step.status) << "instruction " << instructions;
    MachineCheckpoint controlStepped;
    CaptureMachine(machine, controlStepped);
    ASSERT_TRUE(SameMachineState(controlStepped, stepped)) << "instruction " << instructions;
    ASSERT_EQ(writtenAddresses, steppedWrites) << "instruction " << instructions;
  }
  // Keeps the test from passing with next to nothing compared, should the program halt almost at
  // once.
  EXPECT_GT(instructions, 5);
  EXPECT_TRUE(messages.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Examples, SteppingTest,
                         ::testing::Values("counter.asm", "matrix.asm", "multiply.asm", "copy.asm", "longloop.asm"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           // googletest allows no dot in a test name, so counter.asm becomes
                           // counter.
                           const std::string file = param.param;
                           return file.substr(0, file.find('.'));
                         });

}  // namespace
