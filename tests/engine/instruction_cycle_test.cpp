/*
 * Runs single instructions through ExecuteInstruction and StepMachine and checks what they leave
 * in registers, flags, clock, messages and traces. A test defines opcodes, puts one at the address
 * in PC and then executes. ExecuteInstruction gives the new PC, or -1 on failure, while
 * StepMachine wraps the outcome in a status. Because a completed instruction can also leave PC at
 * -1, the clock and the messages are what tell the two apart.
 */
#include <gtest/gtest.h>

#include "engine/control_step_trace.h"
#include "engine/machine_commands.h"
#include "engine_fixture.h"
#include "machine/alu.h"

namespace {

class InstructionCycleTest : public EngineFixture {};

TEST_F(InstructionCycleTest, ReturnsThePcAfterTheInstructionAndCountsItsClocks) {
  Define(0x05, WithFetch({{Inc(X)}, {Inc(X)}}));
  machine.memory[0x40] = 0x05;
  SetReg(PC, 0x40);
  // Two fetch stages and two increments make 4 clocks. 999,999,998 + 4 passes 1,000,000,000, so
  // High goes from 3 to 4 and Low becomes 2.
  machine.clock.Set(3, 999'999'998);
  EXPECT_EQ(machine.ExecuteInstruction(), 0x41);
  EXPECT_EQ(Reg(MDR), 0x05);
  EXPECT_EQ(machine.clock.High(), 4);
  EXPECT_EQ(machine.clock.Low(), 2);
}

TEST_F(InstructionCycleTest, AnInstructionThatKeepsPcRunsAgain) {
  // Defined without the fetch stages, so nothing advances PC and the same byte is executed again.
  Define(0x01, {{Inc(X)}});
  machine.memory[7] = 0x01;
  SetReg(PC, 7);
  EXPECT_EQ(machine.ExecuteInstruction(), 7);
  EXPECT_EQ(machine.ExecuteInstruction(), 7);
  EXPECT_EQ(Reg(X), 2);
}

TEST_F(InstructionCycleTest, OpcodesWithoutInstructionAreReported) {
  Define(0x03, {{Inc(X)}});
  Define(0x01, {{Inc(X)}});
  struct Case {
    uint8_t opcode;
    int32_t maxOpcode;  // the machine's copy, which a failed load can leave too large
    const char* message;
  };
  // The first two opcodes lie above the limit and 02 is a gap between defined ones. 03 is defined
  // but excluded by a limit of 2, and 09 passes the limit of 200 with nothing defined for it.
  const Case cases[] = {
      {0x04, 3, "アドレス 010 のデータ 04 は未知のオペコードです"},
      {0xFF, 3, "アドレス 010 のデータ FF は未知のオペコードです"},
      {0x02, 3, "アドレス 010 のデータ 02 は未知のオペコードです"},
      {0x03, 2, "アドレス 010 のデータ 03 は未知のオペコードです"},
      {0x09, 200, "アドレス 010 のデータ 09 は未知のオペコードです"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    messages.errors.clear();
    machine.maxOpcode = c.maxOpcode;
    machine.memory[0x10] = c.opcode;
    SetReg(PC, 0x10);
    // A start value other than 0 shows both a clock that was advanced and one that was reset.
    machine.clock.Set(0, 55);
    EXPECT_EQ(machine.ExecuteInstruction(), -1);
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_EQ(messages.errors[0], c.message);
    EXPECT_EQ(Reg(X), 0);
    EXPECT_EQ(machine.clock.Total(), 55);
  }
  machine.maxOpcode = 3;
  machine.memory[0x10] = 0x03;
  EXPECT_EQ(machine.ExecuteInstruction(), 0x10) << "the highest opcode itself is executed";
}

TEST_F(InstructionCycleTest, NoTableAtAllDefinesNoInstruction) {
  g_opcodeTable.clear();
  // The limit still admits opcodes although the table is empty, so the lookup has to check the
  // table as well.
  machine.maxOpcode = 5;
  EXPECT_EQ(machine.ExecuteInstruction(), -1);
  EXPECT_EQ(messages.errors.size(), 1u);
}

TEST_F(InstructionCycleTest, PcOutsideMemoryFailsWithoutReading) {
  // Gives the zero byte a visible effect: an opcode fetched from a wrapped address could show up
  // in X.
  Define(0x00, {{Inc(X)}});
  for (int32_t pc : {512, -1, 0x10000}) {
    SCOPED_TRACE(pc);
    messages.errors.clear();
    SetReg(PC, pc);
    EXPECT_EQ(machine.ExecuteInstruction(), -1);
    ASSERT_EQ(messages.errors.size(), 1u);
    // The unsigned cast decides the text for negative values: 512 is looked for as 0x0200 and -1
    // as 0xFFFFFFFF.
    EXPECT_NE(messages.errors[0].find(FormatText("0x%04X", static_cast<unsigned>(pc))), std::string::npos)
        << messages.errors[0];
    EXPECT_NE(messages.errors[0].find("0 から 511(0x1FF)"), std::string::npos);
    EXPECT_EQ(Reg(X), 0);
  }
}

TEST_F(InstructionCycleTest, FailuresInsideTheInstructionCountNoClocks) {
  messages.answer = true;
  // The second stage takes MAR from 0 to -1, so the read in the third asks the range question and
  // Yes ends the instruction. X keeps the increment of the first stage: completed stages are not
  // undone, yet their clocks are not counted.
  Define(0x00, {{Inc(X)}, {Dec(MAR)}, {MemRead()}});
  machine.clock.Set(0, 10);
  EXPECT_EQ(machine.ExecuteInstruction(), -1);
  EXPECT_EQ(machine.clock.Total(), 10);
  EXPECT_EQ(Reg(X), 1);
  EXPECT_TRUE(messages.errors.empty()) << "no message besides the range question";
}

TEST_F(InstructionCycleTest, ANegativePcAfterTheInstructionIsReturnedAsIs) {
  Define(0x00, {{Dec(PC)}});
  EXPECT_EQ(machine.ExecuteInstruction(), -1);
  EXPECT_EQ(machine.clock.Total(), 1) << "the instruction itself completed";
  EXPECT_TRUE(messages.errors.empty());
}

TEST_F(InstructionCycleTest, ResetZeroesProgramRegistersFlagsHaltAndClock) {
  // Distinct values make a register that was kept recognisable by its index: 0x102 can only be
  // that of register 2.
  for (int32_t i = 0; i < machine.registers.Count(); ++i) SetReg(i, 0x100 + i);
  machine.registers.nextValues[MDR] = 0x77;  // a pending value goes in with the commit
  machine.memory[3] = 0x99;
  machine.halt = 1;
  machine.clock.Set(2, 5);
  g_flags = kCarryMask | kSignMask;
  EXPECT_EQ(ResetMachine(machine), RunStatus::Reset);
  for (int32_t i : {PC, X, WA, AC, B}) EXPECT_EQ(Reg(i), 0);
  EXPECT_EQ(Reg(IR), 0x100);
  EXPECT_EQ(Reg(MAR), 0x102);
  EXPECT_EQ(Reg(MDR), 0x77);
  EXPECT_EQ(Reg(MDRH), 0x104);
  EXPECT_EQ(machine.halt, 0);
  EXPECT_EQ(machine.clock.Total(), 0);
  EXPECT_EQ(g_flags, 0u);
  EXPECT_EQ(machine.memory[3], 0x99);
}

TEST_F(InstructionCycleTest, StepRecordsWritesAndReportsItsOutcome) {
  // The fetch loads MAR with the address 0 and MDR with the opcode 0, so the write puts back the
  // byte already there. It must be recorded all the same.
  Define(0x00, WithFetch({{MemWrite()}}));
  SetReg(MAR, 0);
  SetReg(MDR, 0);
  g_trackWrites = 0;
  StepResult step = StepMachine(machine);
  EXPECT_EQ(step.status, RunStatus::Stepped);
  EXPECT_EQ(step.pc, 1);
  EXPECT_EQ(g_trackWrites, 1);
  EXPECT_EQ(writtenAddresses, std::vector<int32_t>{0});

  machine.memory[1] = 0xEE;  // no instruction
  step = StepMachine(machine);
  EXPECT_EQ(step.status, RunStatus::StepFailed);
  EXPECT_LT(step.pc, 0);

  // A halted machine is refused before the fetch, which the unchanged PC and clock show.
  machine.halt = 1;
  SetReg(PC, 0);
  const int64_t clocks = machine.clock.Total();
  step = StepMachine(machine);
  EXPECT_EQ(step.status, RunStatus::AlreadyHalted);
  EXPECT_EQ(Reg(PC), 0);
  EXPECT_EQ(machine.clock.Total(), clocks);
}

TEST_F(InstructionCycleTest, StepFailsAtTheStageBound) {
  // Stage 1 jumps to itself, so the stage bound is what ends the instruction.
  Define(0x7E, {{}, {Jump(1)}}, "LOOP FOREVER");
  machine.memory[0] = 0x7E;
  const StepResult step = StepMachine(machine);
  EXPECT_EQ(step.status, RunStatus::StepFailed);
  EXPECT_EQ(machine.clock.Total(), 0);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_NE(messages.errors[0].find("命令 LOOP FOREVER (OpCode=7E)"), std::string::npos) << messages.errors[0];
}

// Copies the lists of each record into its own vectors, so that the steps can be examined after
// the instruction has ended.
class RecordingTracer : public ControlStepTracer {
 public:
  struct Step {
    int64_t clock;
    int32_t stage;
    // These point into the stage lists of the instruction, which must stay unchanged while the
    // steps are examined.
    std::vector<const CMicroOp*> applied;
    std::vector<RegisterChange> changes;
    uint32_t flagsBefore;
    uint32_t flagsAfter;
  };
  void OnControlStep(const ControlStepRecord& record) override {
    steps.push_back({record.clock, record.stage, {record.applied.begin(), record.applied.end()},
                     {record.changes.begin(), record.changes.end()}, record.flagsBefore, record.flagsAfter});
    name = record.instruction->name;
  }
  std::vector<Step> steps;
  std::string name;
};

TEST_F(InstructionCycleTest, TracedStepReportsEachControlStep) {
  // The compare of equal registers sets the zero flag, but the increment beside it is tested
  // against the flags from before the stage and is skipped.
  CInstruction& instruction = Define(0x02, WithFetch({{When(Inc(X), kZeroMask, kZeroMask), Alu(-1, AC, AluSub, B)}}),
                                     "CMP AC B");
  machine.memory[5] = 0x02;
  SetReg(PC, 5);
  machine.clock.Set(0, 100);
  RecordingTracer tracer;
  EXPECT_EQ(StepMachine(machine, &tracer).status, RunStatus::Stepped);
  EXPECT_EQ(tracer.name, "CMP AC B");
  ASSERT_EQ(tracer.steps.size(), 3u);

  // The record carries the clock after its stage: 100 + 1 here, 103 for the third.
  EXPECT_EQ(tracer.steps[0].clock, 101);
  EXPECT_EQ(tracer.steps[0].stage, 0);
  ASSERT_EQ(tracer.steps[0].changes.size(), 1u);
  EXPECT_EQ(tracer.steps[0].changes[0].index, MAR);
  EXPECT_EQ(tracer.steps[0].changes[0].after, 5);

  ASSERT_EQ(tracer.steps[1].applied.size(), 2u);
  // Compares addresses: the trace must refer to the instruction's own micro-operation, not to a
  // copy.
  EXPECT_EQ(tracer.steps[1].applied[0], &instruction.stages[1][0]);
  ASSERT_EQ(tracer.steps[1].changes.size(), 2u);  // PC and MDR, in register order
  EXPECT_EQ(tracer.steps[1].changes[0].index, PC);
  EXPECT_EQ(tracer.steps[1].changes[1].index, MDR);
  EXPECT_EQ(tracer.steps[1].changes[1].after, 0x02);

  ASSERT_EQ(tracer.steps[2].applied.size(), 1u) << "the skipped increment is not listed";
  EXPECT_EQ(tracer.steps[2].applied[0], &instruction.stages[2][1]);
  EXPECT_TRUE(tracer.steps[2].changes.empty());
  EXPECT_EQ(tracer.steps[2].flagsBefore, 0u);
  EXPECT_EQ(tracer.steps[2].flagsAfter, kZeroMask);
  EXPECT_EQ(tracer.steps[2].clock, 103);
}

}  // namespace
