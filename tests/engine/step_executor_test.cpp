/*
 * Builds small instructions stage by stage, runs each through ExecuteSteps and checks the returned
 * clock count along with the registers, flags, memory and messages left behind. The tests pin down
 * one model: the operations of a stage read registers and flags as they stood at its start, the
 * results are committed together at its end, and the later entry in the list wins. Memory writes
 * and the halt flag act at once instead. ExecuteSteps returns one clock per stage run, or -1 when
 * Yes to the range message or a loop bound breaks the instruction off.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/step_executor.h"
#include "engine_fixture.h"
#include "machine/alu.h"

namespace {

class StepExecutorTest : public EngineFixture {};

TEST_F(StepExecutorTest, ClocksFollowTheStageSequence) {
  struct Case {
    const char* what;
    std::vector<StageList> stages;
    int32_t acBefore;
    int32_t expectedClocks;
  };
  // A jump to 0, past the last stage or to a negative number ends the instruction, so only the
  // stages up to the jump count. The conditional loop costs 1 clock for stage 0 and 2 for each
  // pass while AC goes 3, 2, 1, 0: 1 + 3 * 2 = 7.
  const Case cases[] = {
      {"three stages without jumps", {{Inc(X)}, {Inc(X)}, {Inc(X)}}, 0, 3},
      {"jump to 0 in stage 1 of four", {{}, {Jump(0)}, {Inc(X)}, {Inc(X)}}, 0, 2},
      {"jump past the last stage", {{Jump(7)}, {Inc(X)}}, 0, 1},
      {"jump to no stage number", {{Jump(-1)}, {Inc(X)}}, 0, 1},
      {"empty stages cost a clock each", {{}, {}, {}, {}}, 0, 4},
      {"failing condition still costs a clock", {{When(Inc(X), kZeroMask, kZeroMask)}}, 0, 1},
      // AC counts down from 3; stage 2 jumps back to stage 1 while Z is clear.
      {"conditional loop", {{}, {Alu(AC, AC, AluDec, AC)}, {When(Jump(1), kZeroMask, 0)}}, 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetReg(X, 0);
    SetReg(AC, c.acBefore);
    g_flags = 0;
    CInstruction& instruction = Define(0, c.stages);
    EXPECT_EQ(instruction.ExecuteSteps(), c.expectedClocks);
  }
}

TEST_F(StepExecutorTest, NoControlStepsTakeNoClock) {
  CInstruction& instruction = Define(0, {});
  ASSERT_EQ(instruction.maxStage, -1);
  EXPECT_EQ(instruction.ExecuteSteps(), 0);
}

TEST_F(StepExecutorTest, MissingStageListsCountAsEmptyStages) {
  CInstruction& instruction = Define(0, {{Inc(X)}});
  // Stages 1 and 2 now exist by number but have no list. They add 2 clocks and no effect, so X is
  // still incremented once.
  instruction.maxStage = 2;
  EXPECT_EQ(instruction.ExecuteSteps(), 3);
  EXPECT_EQ(Reg(X), 1);
}

TEST_F(StepExecutorTest, TransfersOfOneStageReadTheValuesFromBeforeIt) {
  SetReg(AC, 0x11);
  SetReg(B, 0x22);
  // B <- AC and AC <- B (a transfer into AC goes through the ALU).
  CInstruction& instruction = Define(0, {{Move(B, AC), Alu(AC, B, AluPass, B)}});
  // If B were written at once, the ALU would read 0x11 back from it and AC would stay 0x11 instead
  // of taking 0x22.
  EXPECT_EQ(instruction.ExecuteSteps(), 1);
  EXPECT_EQ(Reg(AC), 0x22);
  EXPECT_EQ(Reg(B), 0x11);
}

TEST_F(StepExecutorTest, ConditionsSeeTheFlagsFromTheStageStart) {
  SetReg(AC, 5);
  SetReg(B, 5);
  // Stage 0 makes Z = 1; its own conditional increment must not see it, stage 1's must.
  CInstruction& instruction = Define(0, {{Alu(AC, AC, AluSub, B), When(Inc(X), kZeroMask, kZeroMask)},
                                         {When(Inc(WA), kZeroMask, kZeroMask), When(Jump(0), kZeroMask, 0)},
                                         {Inc(PC)}});
  // 5 - 5 sets Z at the end of stage 0. In stage 1 the increment of WA then runs and the jump,
  // which wants Z clear, does not, so stage 2 follows as the third clock.
  EXPECT_EQ(instruction.ExecuteSteps(), 3);
  EXPECT_EQ(Reg(X), 0);
  EXPECT_EQ(Reg(WA), 1);
  EXPECT_EQ(Reg(PC), 1);
  EXPECT_EQ(g_flags & kZeroMask, kZeroMask);
}

TEST_F(StepExecutorTest, LaterInListOrderWins) {
  SetReg(X, 0x1234);
  SetReg(WA, 0x0042);
  SetReg(AC, 3);
  SetReg(B, 3);
  const int32_t z = machine.zeroIndex;
  // Two writes to B, the ALU's Z against a flag operation in both orders, and two jumps.
  CInstruction& first = Define(0, {{Move(B, X), Move(B, WA), Alu(-1, AC, AluSub, B), SetFlag(z, 0)}});
  // The subtraction still sees the old B, so 3 - 3 asks for Z = 1, but the flag operation after it
  // clears Z. Of the two moves the one from WA stays.
  EXPECT_EQ(first.ExecuteSteps(), 1);
  EXPECT_EQ(Reg(B), 0x42);
  EXPECT_EQ(g_flags & kZeroMask, 0u);

  // The first instruction left 0x42 in B; without 3 again the subtraction would not give zero.
  SetReg(B, 3);
  CInstruction& second = Define(1, {{SetFlag(z, 0), Alu(-1, AC, AluSub, B), Jump(2), Jump(0)}, {Inc(X)}, {Inc(X)}});
  // Jump(0) is the last jump and ends the instruction after 1 clock; had Jump(2) won, stage 2
  // would have added another.
  EXPECT_EQ(second.ExecuteSteps(), 1);
  EXPECT_EQ(g_flags & kZeroMask, kZeroMask);
  EXPECT_EQ(Reg(AC), 3) << "a flags-only ALU operation stores nothing";
}

TEST_F(StepExecutorTest, MemoryActsAtOnceButWritesTheMdrFromTheStageStart) {
  struct Case {
    const char* what;
    StageList stage;
    uint8_t memoryAfter;
    int32_t mdrAfter;
  };
  // Written first, 0x5A is already in memory when the read fetches it. Read first, 0x11 only waits
  // for MDR, so the write still stores the 0x5A that MDR held when the stage began.
  const Case cases[] = {
      {"write, then read", {MemWrite(), MemRead()}, 0x5A, 0x5A},
      {"read into MDR, then write", {MemRead(), MemWrite()}, 0x5A, 0x11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    machine.memory[0x20] = 0x11;
    SetReg(MAR, 0x20);
    SetReg(MDR, 0x15A);  // only the low byte is stored
    CInstruction& instruction = Define(0, {c.stage});
    EXPECT_EQ(instruction.ExecuteSteps(), 1);
    EXPECT_EQ(machine.memory[0x20], c.memoryAfter);
    EXPECT_EQ(Reg(MDR), c.mdrAfter);
  }
}

TEST_F(StepExecutorTest, KindsChangeTheirDestination) {
  struct Case {
    const char* what;
    CMicroOp op;
    int32_t dest;
    int32_t expected;
  };
  CMicroOp pair = Alu(WA, WA, AluAdd, MDRW, WidthMode::IntoLow);
  pair.kind = MicroOpKind::AluPair;  // stored whole whatever the width mode says
  // MDRW reads MDRH and MDR together as 0x5678. A byte kind replaces one half and keeps the other:
  // 0xAB into the high half of 0x1234 gives 0xAB34. Counting does not wrap, so PC reaches 0x10000
  // and MAR -1, which is how an address can leave memory.
  const Case cases[] = {
      {"X <- B into the low byte", MakeOp(MicroOpKind::ToLowByte, X, B), X, 0x12AB},
      {"X <-H B into the high byte", MakeOp(MicroOpKind::ToHighByte, X, B), X, 0xAB34},
      {"B <- X from the low byte", MakeOp(MicroOpKind::FromLowByte, B, X), B, 0x34},
      {"B <-H X from the high byte", MakeOp(MicroOpKind::FromHighByte, B, X), B, 0x12},
      {"PC <- MDRW", MakeOp(MicroOpKind::TransferPair, PC), PC, 0x5678},
      {"WA <- WA + MDRW", pair, WA, 0x1234 + 0x5678},
      {"WA <-H AC", Alu(WA, AC, AluPassHigh, AC, WidthMode::IntoHigh), WA, 0xAB34},
      {"WA <-L AC", Alu(WA, AC, AluPass, AC, WidthMode::IntoLow), WA, 0x12AB},
      {"WA <- AC", Alu(WA, AC, AluPass, AC), WA, 0xAB},
      {"PC <- inc past 16 bits", Inc(PC), PC, 0x10000},
      {"MAR <- dec below 0", Dec(MAR), MAR, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetReg(X, 0x1234);
    SetReg(WA, 0x1234);
    SetReg(B, 0xAB);
    SetReg(AC, 0xAB);
    SetReg(PC, 0xFFFF);
    SetReg(MAR, 0);
    SetReg(MDRH, 0x56);
    SetReg(MDR, 0x78);
    CInstruction& instruction = Define(0, {{c.op}});
    EXPECT_EQ(instruction.ExecuteSteps(), 1);
    EXPECT_EQ(Reg(c.dest), c.expected);
  }
}

TEST_F(StepExecutorTest, FlagAndStrobeOperations) {
  const int32_t c = machine.carryIndex;
  const int32_t s = machine.signIndex;
  g_flags = kSignMask;
  CInstruction& instruction = Define(0, {{SetFlag(c, 1), SetFlag(s, 0), Strobe("WR", 1)}, {Halt()}, {Inc(X)}});
  EXPECT_EQ(instruction.ExecuteSteps(), 3);
  EXPECT_EQ(g_flags, kCarryMask);
  EXPECT_EQ(machine.halt, 1) << "the halt flag is set at once";
  EXPECT_EQ(Reg(X), 1) << "the instruction still runs to its end";
}

TEST_F(StepExecutorTest, PositionsOutsideTheTablesDoNothing) {
  SetReg(B, 7);
  CMicroOp noKind = Move(B, X);
  noKind.kind = MicroOpKind::None;
  CMicroOp wildAlu = Alu(42, 99, AluAdd, 77);
  CInstruction& instruction =
      Define(0, {{Move(B, 99), Move(99, B), Move(-1, B), Inc(-1), Dec(10), MakeOp(MicroOpKind::TransferPair, 12),
                  MakeOp(MicroOpKind::ToLowByte, B, -3), SetFlag(7, 1), SetFlag(-1, 1), noKind, wildAlu,
                  MakeOp(static_cast<MicroOpKind>(5), B, X)}});
  const std::vector<int32_t> before = machine.registers.values;
  EXPECT_EQ(instruction.ExecuteSteps(), 1);
  EXPECT_EQ(machine.registers.values, before);
  EXPECT_EQ(g_flags & kCarryMask, 0u) << "only the wild ALU operation may touch Z and S";
}

TEST_F(StepExecutorTest, RangeMessageNamesTheAddress) {
  struct Case {
    int32_t mar;
    const char* shown;
  };
  // 512 is the first address past the end, and -1 is what Dec leaves from 0. The hexadecimal form
  // has at least four digits and shows a negative address in 32 bits.
  const Case cases[] = {{-1, "範囲外のメモリアドレス -1(0xFFFFFFFF) を"}, {512, "範囲外のメモリアドレス 512(0x0200) を"}};
  for (const Case& c : cases) {
    SetReg(MAR, c.mar);
    messages.questions.clear();
    messages.answer = false;
    CInstruction& instruction = Define(0, {{MemRead()}});
    EXPECT_EQ(instruction.ExecuteSteps(), 1);
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].rfind(c.shown, 0), 0u) << messages.questions[0];
  }
  EXPECT_EQ(messages.questions[0],
            "範囲外のメモリアドレス 512(0x0200) を読み書きしようとしています。\n"
            "メモリアドレス範囲は 0 から 511(0x1FF) です。\n\n"
            "プログラム実行を中断するには[はい]をクリックします。\n"
            "この命令は実行せずに次の命令に進むには[いいえ]をクリックします。");
}

TEST_F(StepExecutorTest, NoAtTheRangeMessageSkipsOnlyThatAccess) {
  messages.answer = false;
  SetReg(MDR, 0x33);
  // MAR goes from 0 to -1 in stage 0; stage 1 then reads and writes outside memory.
  CInstruction& instruction = Define(0, {{Dec(MAR)}, {Inc(X), MemWrite(), MemRead(), Inc(B)}, {Inc(WA)}});
  EXPECT_EQ(instruction.ExecuteSteps(), 3);
  // Write and read each ask on their own. The refused read leaves 0x33 in MDR, while the
  // increments before and after them are still committed.
  EXPECT_EQ(messages.questions.size(), 2u);
  EXPECT_EQ(Reg(MAR), -1);
  EXPECT_EQ(Reg(MDR), 0x33);
  EXPECT_EQ(Reg(X), 1);
  EXPECT_EQ(Reg(B), 1);
  EXPECT_EQ(Reg(WA), 1);
}

TEST_F(StepExecutorTest, YesAtTheRangeMessageStopsWithoutCommittingTheStage) {
  messages.answer = true;
  SetReg(PC, 600);
  const int32_t c = machine.carryIndex;
  // Stage 1 halts at once, changes X and C, then reads outside memory.
  CInstruction& instruction =
      Define(0, {{Inc(WA), Move(MAR, PC)}, {Halt(), Inc(X), SetFlag(c, 1), MemRead(), Inc(B)}, {Inc(B)}});
  // The read breaks off the stage, so the pending changes to X and C are dropped and the Inc(B)
  // after it has no effect. The halt flag stays 1 because it was set directly.
  EXPECT_EQ(instruction.ExecuteSteps(), -1);
  EXPECT_EQ(messages.questions.size(), 1u);
  EXPECT_EQ(Reg(WA), 1) << "earlier stages stay committed";
  EXPECT_EQ(Reg(MAR), 600);
  EXPECT_EQ(Reg(X), 0);
  EXPECT_EQ(Reg(B), 0);
  EXPECT_EQ(g_flags, 0u);
  EXPECT_EQ(machine.halt, 1);
  // nextValues holds what the next commit would publish, so the dropped increment of X must be
  // undone there too.
  EXPECT_EQ(machine.registers.nextValues, machine.registers.values)
      << "a later commit must not pick up the abandoned stage";
}

TEST_F(StepExecutorTest, WrittenAddressesAreNewestFirstAndOnce) {
  g_trackWrites = 1;
  writtenAddresses = {0x99};
  SetReg(MDR, 1);
  CInstruction& writes =
      Define(0, {{Move(MAR, X)}, {MemWrite(), Inc(MAR)}, {MemWrite(), Dec(MAR)}, {MemWrite()}});
  SetReg(X, 0x10);
  EXPECT_EQ(writes.ExecuteSteps(), 4);
  // MAR goes 0x10, 0x11, 0x10 over the three writes. The second write to 0x10 adds no entry and
  // does not move the first one to the front.
  EXPECT_EQ(writtenAddresses, (std::vector<int32_t>{0x11, 0x10}));

  CInstruction& none = Define(1, {{Inc(X)}});
  EXPECT_EQ(none.ExecuteSteps(), 1);
  EXPECT_TRUE(writtenAddresses.empty()) << "each recorded instruction starts a new list";

  g_trackWrites = 0;
  EXPECT_EQ(writes.ExecuteSteps(), 4);
  EXPECT_TRUE(writtenAddresses.empty()) << "nothing is recorded during a run";
}

TEST_F(StepExecutorTest, EndlessStageLoopFailsAtTheStageBound) {
  CInstruction& instruction = Define(0x2A, {{}, {Inc(X), Jump(1)}}, "SPIN");
  EXPECT_EQ(instruction.ExecuteSteps(), -1);
  // Stage 0 uses up one stage of the bound without touching X, hence the 1 less.
  EXPECT_EQ(Reg(X), kMaxStagesPerInstruction - 1) << "the stages up to the bound ran";
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_NE(messages.errors[0].find("SPIN (OpCode=2A)"), std::string::npos) << messages.errors[0];
  EXPECT_NE(messages.errors[0].find("10000000"), std::string::npos);
}

// A stage of many micro-operations that jumps to itself: the work bound ends it
// long before the stage bound would.
StageList WideLoopingStage(int32_t size) {
  // Inc(X) counts the passes for the caller; the moves only fill the stage up to size operations,
  // these two included.
  StageList stage{Inc(X), Jump(1)};
  while (static_cast<int32_t>(stage.size()) < size) stage.push_back(Move(AC, B));
  return stage;
}

TEST_F(StepExecutorTest, EndlessLoopOfLargeStagesFailsAtTheWorkBound) {
  // Both below and above the largest stage size the compact form records.
  for (const int32_t stageSize : {10'000, 70'000}) {
    SCOPED_TRACE(stageSize);
    messages.errors.clear();
    SetReg(X, 0);
    CInstruction& instruction = Define(0x2B, {{}, WideLoopingStage(stageSize)}, "WIDE");
    EXPECT_EQ(instruction.ExecuteSteps(), -1);
    // This bound counts operations, not stages: at the 100000000 the message names, 10000 per
    // stage allow about 10000 passes and 70000 about 1428. The tolerance of 1 leaves room for the
    // rounded division.
    EXPECT_NEAR(Reg(X), kMaxWorkPerInstruction / stageSize, 1) << "the stages up to the work bound ran";
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_NE(messages.errors[0].find("WIDE (OpCode=2B)"), std::string::npos) << messages.errors[0];
    EXPECT_NE(messages.errors[0].find("100000000 個のマイクロオペレーション"), std::string::npos) << messages.errors[0];
  }
}

}  // namespace
