// Control steps against Step: the same stages through the same executor, one
// at a time, must leave the machine exactly as a whole instruction does.
#include <gtest/gtest.h>

#include "engine/control_stepper.h"
#include "engine/machine_checkpoint.h"
#include "engine/machine_commands.h"
#include "random_instructions.h"
#include "run_fixture.h"

namespace {

// Runs instructions one stage at a time through the stepper and holds the result against
// StepMachine, or against values worked out by hand. RandomInstructions compares both ways by
// taking a checkpoint, running one way, restoring the checkpoint and running the other. The
// stepper lives as long as the test, so an instruction it has begun stays in progress between
// calls until it ends or fails.
class ControlStepperTest : public RunFixture {
 protected:
  MachineCheckpoint Capture() const {
    MachineCheckpoint state;
    CaptureMachine(machine, state);
    return state;
  }

  ControlStepper stepper{machine};
};

// After each instruction, from the same start: Step, then control steps, then
// a few control steps and Step for the rest.
TEST_F(ControlStepperTest, RandomInstructionsEndAsStepEndsThem) {
  RandomInstructions random(1218);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    owned.clear();
    g_opcodeTable.assign(1, nullptr);
    const int32_t opcodes = random.Int(1, 5);
    for (int32_t opcode = 0; opcode < opcodes; ++opcode) Define(static_cast<uint16_t>(opcode), random.Stages(RandomInstructions::Mix::RunShapes));
    for (int32_t i = 0; i < machine.registers.Count(); ++i) SetReg(i, random.Int(0, 9) == 0 ? -1 : random.Int(0, 600));
    SetReg(PC, random.Int(0, 40));
    // The upper bound is included: with 3 opcodes, 0 to 2 are defined and a byte of 3 has no
    // instruction.
    for (uint8_t& byte : machine.memory) byte = static_cast<uint8_t>(random.Int(0, opcodes));  // now and then unknown
    g_flags = static_cast<uint32_t>(random.Int(0, 7));
    machine.halt = 0;
    // Ten clocks short of the carry from low to high, so the first instructions of a round cross
    // it.
    machine.clock.Set(0, 999'999'990);
    // One answer for the whole round, so that Step and the control steps take the same branch at a
    // range question.
    messages.answer = random.Int(0, 1) == 1;

    for (int instruction = 0; instruction < 30; ++instruction) {
      const MachineCheckpoint before = Capture();
      const size_t questionsBefore = messages.questions.size();
      const StepResult step = StepMachine(machine);
      const MachineCheckpoint stepped = Capture();
      const std::vector<int32_t> steppedWrites = writtenAddresses;
      const size_t stepQuestions = messages.questions.size() - questionsBefore;

      RestoreMachine(before, machine);
      // A marker: if beginning an instruction did not reset the list, 99 would still be there in
      // the comparison below.
      writtenAddresses = {99};
      ControlStepOutcome outcome;
      int32_t stages = 0;
      do {
        outcome = stepper.StepStage();
        // The stage that ends the instruction is not counted here, because InProgress is already
        // false after it.
        if (stepper.InProgress()) {
          ++stages;
          ASSERT_EQ(stepper.StagesRun(), stages);
          ASSERT_EQ(stepper.DisplayClock(), before.clock.high * 1'000'000'000LL + before.clock.low + stages);
        }
      } while (stepper.InProgress());

      ASSERT_EQ(outcome.status, step.status);
      ASSERT_EQ(outcome.pc, step.pc);
      ASSERT_TRUE(SameMachineState(Capture(), stepped));
      // However the instruction ended, no uncommitted register value may be left behind for the
      // next one.
      ASSERT_EQ(machine.registers.nextValues, machine.registers.values);
      if (outcome.began) {
        ASSERT_EQ(writtenAddresses, steppedWrites);
      }
      // Leaves the questions the control steps asked: with 4 before and 1 from Step, a total of 6
      // gives 6 - 4 - 1 = 1.
      ASSERT_EQ(messages.questions.size() - questionsBefore - stepQuestions, stepQuestions);

      // A few control steps, then Step for the rest.
      RestoreMachine(before, machine);
      // Zero is wanted too: FinishInstruction then has to run the whole instruction from its
      // beginning.
      const int32_t first = random.Int(0, 3);
      for (int32_t i = 0; i < first; ++i) {
        outcome = stepper.StepStage();
        if (!stepper.InProgress()) break;  // it ended, or never began
      }
      // If the loop already ended the instruction, outcome holds its result, and another call
      // would go on to the next instruction.
      if (stepper.InProgress() || first == 0) outcome = stepper.FinishInstruction();
      ASSERT_FALSE(stepper.InProgress());
      ASSERT_EQ(outcome.status, step.status);
      ASSERT_TRUE(SameMachineState(Capture(), stepped));
      if (step.status != RunStatus::Stepped) break;
    }
  }
}

// The fetch takes stages 0 and 1, so the listed stages are 2, 3 and 4. H does not stop the
// instruction that sets it; it only keeps the next one from beginning.
TEST_F(ControlStepperTest, HaltInAStageLeavesTheRestForTheNextSteps) {
  Define(0x05, WithFetch({{Halt()}, {Inc(B)}, {Inc(B)}}), "HALT2");
  Load({0x05});
  ASSERT_EQ(stepper.StepStage().status, RunStatus::Stepped);
  ASSERT_EQ(stepper.StepStage().status, RunStatus::Stepped);
  ASSERT_EQ(stepper.StepStage().status, RunStatus::Stepped);  // stage 2 sets H
  EXPECT_EQ(machine.halt, 1);
  EXPECT_TRUE(stepper.InProgress());
  EXPECT_EQ(stepper.NextStage(), 3);
  EXPECT_EQ(stepper.StepStage().status, RunStatus::Stepped);
  EXPECT_EQ(Reg(B), 1);
  const ControlStepOutcome rest = stepper.FinishInstruction();  // Step runs what is left
  EXPECT_EQ(rest.status, RunStatus::Stepped);
  EXPECT_TRUE(rest.ended);
  EXPECT_EQ(Reg(B), 2);
  // One clock for each of the five stages, the halting one included.
  EXPECT_EQ(machine.clock.Total(), 5);
  EXPECT_EQ(stepper.StepStage().status, RunStatus::AlreadyHalted);
  EXPECT_EQ(stepper.FinishInstruction().status, RunStatus::AlreadyHalted);
  EXPECT_EQ(machine.clock.Total(), 5);
}

TEST_F(ControlStepperTest, KnowsTheNextStageAndTheStagesRun) {
  Define(0x05, WithFetch({{Jump(4)}, {Inc(B)}, {Inc(B)}}), "SKIP");
  Load({0x05});
  stepper.StepStage();
  stepper.StepStage();
  stepper.StepStage();
  // The jump in stage 2 goes past stage 3, which must therefore not show as run although stage 4
  // is next.
  EXPECT_EQ(stepper.NextStage(), 4);
  for (int32_t stage : {0, 1, 2}) EXPECT_TRUE(stepper.StageHasRun(stage)) << stage;
  EXPECT_FALSE(stepper.StageHasRun(3));
  EXPECT_EQ(stepper.DisplayClock(), 3);
  // The machine's clock moves only when the instruction ends; until then DisplayClock adds the
  // stages run.
  EXPECT_EQ(machine.clock.Total(), 0);
}

TEST_F(ControlStepperTest, YesAtTheRangeQuestionCountsNoClocks) {
  Define(0x05, WithFetch({{MemRead()}, {Inc(B)}}), "READ");
  Load({0x05});
  stepper.StepStage();
  stepper.StepStage();
  // Set after the two fetch stages, just before stage 2 reads at MAR; 600 is beyond the last
  // address, 511.
  SetReg(MAR, 600);
  const ControlStepOutcome outcome = stepper.StepStage();
  EXPECT_EQ(outcome.status, RunStatus::StepFailed);
  EXPECT_EQ(outcome.failedStages, 2);
  EXPECT_TRUE(outcome.failedInStage);
  EXPECT_FALSE(stepper.InProgress());
  EXPECT_EQ(stepper.DisplayClock(), 0);
  EXPECT_EQ(Reg(PC), 1);  // the fetch's stages stay committed
  EXPECT_EQ(messages.questions.size(), 1u);
}

// The bounds count the stages already control-stepped: an instruction looping
// for ever fails after the same work, counted in B, however it was stepped.
TEST_F(ControlStepperTest, TheBoundsCountControlSteppedStages) {
  struct Case {
    const char* what;
    int32_t incrementsPerStage;
    int32_t controlSteps;
  };
  const Case cases[] = {
      {"stage bound, a few control steps first", 1, 3},
      {"stage bound, past a look at the bounds", 1, 70'000},
      {"work bound", 5000, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Increments in one stage all start from the same old value, so B goes up by one per pass even
    // with 5000 of them. B thus counts the passes through stage 1, which jumps to itself.
    StageList loop(static_cast<size_t>(c.incrementsPerStage), Inc(B));
    loop.push_back(Jump(1));
    owned.clear();
    g_opcodeTable.assign(1, nullptr);
    Define(0x05, {{}, loop}, "LOOP");
    ResetMachineState();
    Load({0x05});
    messages.errors.clear();
    ASSERT_EQ(StepMachine(machine).status, RunStatus::StepFailed);
    const int32_t stepped = Reg(B);
    ASSERT_EQ(messages.errors.size(), 1u);

    // B is all that needs putting back: the loop changes no other register, and the failed Step
    // counted no clocks.
    SetReg(B, 0);
    stepper.RunStagesTo(c.controlSteps);
    ASSERT_TRUE(stepper.InProgress());
    const ControlStepOutcome outcome = stepper.FinishInstruction();
    EXPECT_EQ(outcome.status, RunStatus::StepFailed);
    EXPECT_FALSE(outcome.failedInStage);
    // If the bound started afresh in FinishInstruction, B would end higher by the passes already
    // control-stepped.
    EXPECT_EQ(Reg(B), stepped);
    EXPECT_EQ(machine.clock.Total(), 0);
    EXPECT_EQ(messages.errors.size(), 2u);
  }
}

// No instruction is defined for 0x7F, so the failure comes before stage 0 and began stays false.
TEST_F(ControlStepperTest, AFailedFetchLeavesNothingInProgress) {
  Load({0x7F});
  const ControlStepOutcome outcome = stepper.StepStage();
  EXPECT_EQ(outcome.status, RunStatus::StepFailed);
  EXPECT_FALSE(outcome.began);
  EXPECT_FALSE(stepper.InProgress());
  EXPECT_EQ(messages.errors.size(), 1u);
}

}  // namespace
