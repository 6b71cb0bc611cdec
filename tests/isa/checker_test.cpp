/*
 * Checks what CheckControlSteps writes into micro-operations that are well formed, and how far it
 * gets when one is not. Tests load an instruction text first, then run the check and read the
 * result from g_instructions. The parsed lists are in reverse of the written order, for
 * instructions as well as for the micro-operations of a stage, and that order decides which
 * operation gets the ALU and what is left uncompiled after a fatal error. The check also depends
 * on the global machine and register table.
 */
#include <gtest/gtest.h>

#include <string>

#include "isa/checker.h"
#include "isa/instruction.h"
#include "isa_fixture.h"

namespace {

// Register positions of the machine: IR PC MAR MDR MDRH MDRW AC B WA X.
constexpr int32_t kPC = 1, kMDR = 3, kMDRH = 4, kMDRW = 5, kAC = 6, kB = 7, kWA = 8, kX = 9;

struct CompileCase {
  const char* text;
  MicroOpKind kind;
  // Here and in the fields below, -1 means that the form does not use the field: "AC - B" computes
  // without a destination, and a plain transfer has no right input or ALU operation.
  int32_t destIndex;
  int32_t leftValue;
  int32_t rightValue;
  int32_t aluOp;
  WidthMode widthMode;
};

void PrintTo(const CompileCase& c, std::ostream* os) { *os << c.text; }

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from IsaFixture.
class Compile : public IsaFixture, public ::testing::WithParamInterface<CompileCase> {};

TEST_P(Compile, ToTheKindAndFieldsOfTheForm) {
  const CompileCase& c = GetParam();
  ASSERT_EQ(LoadInstructionsFromText(StageTwoOf(c.text)), 1);
  ASSERT_EQ(CheckControlSteps(), 1);
  // The streamed errors[0] is evaluated only when the expectation fails, that is, when the list
  // has an element.
  EXPECT_TRUE(messages.errors.empty()) << messages.errors[0];
  const CMicroOp& op = g_instructions->stages[2][0];
  EXPECT_EQ(op.kind, c.kind);
  EXPECT_EQ(op.destIndex, c.destIndex);
  EXPECT_EQ(op.leftValue, c.leftValue);
  EXPECT_EQ(op.rightValue, c.rightValue);
  EXPECT_EQ(op.aluOp, c.aluOp);
  EXPECT_EQ(op.widthMode, c.widthMode);
}

using K = MicroOpKind;
using W = WidthMode;

// The destination and the widths choose the kind. A move into AC or WA goes through the ALU with
// the source as both inputs and operation 0, or 17 when a high half is involved. MDRW is a pair: B
// takes one half, from MDR or with <-H from MDRH, while PC takes both as a TransferPair. Numbers
// are register positions, so "B <- 3" reads MDR. "AC <- inc" uses the ALU, but inc on PC and dec
// on WA have kinds of their own, with leftValue 0 for inc and 1 for dec. A jump target too large
// for 32 bits is held at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Checker, Compile,
    ::testing::Values(CompileCase{"B <- AC", K::Transfer, kB, kAC, -1, -1, W::Whole},
                      CompileCase{"X <- B", K::ToLowByte, kX, kB, -1, -1, W::IntoLow},
                      CompileCase{"X <-H B", K::ToHighByte, kX, kB, -1, -1, W::IntoHigh},
                      CompileCase{"B <-H X", K::FromHighByte, kB, kX, -1, -1, W::FromHigh},
                      CompileCase{"B <-l X", K::FromLowByte, kB, kX, -1, -1, W::FromLow},
                      CompileCase{"B <- MDRW", K::Transfer, kB, kMDR, -1, -1, W::FromLow},
                      CompileCase{"B <-H MDRW", K::Transfer, kB, kMDRH, -1, -1, W::FromHigh},
                      CompileCase{"PC <- MDRW", K::TransferPair, kPC, kMDRW, -1, -1, W::Whole},
                      CompileCase{"PC <-x MDRW", K::TransferPair, kPC, kMDRW, -1, -1, W::None},
                      CompileCase{"B <- 3", K::Transfer, kB, kMDR, -1, -1, W::Whole},
                      CompileCase{"AC <- B", K::Alu, kAC, kB, kB, 0, W::Whole},
                      CompileCase{"WA <- AC", K::Alu, kWA, kAC, kAC, 0, W::Whole},
                      CompileCase{"WA <-L AC", K::Alu, kWA, kAC, kAC, 0, W::IntoLow},
                      CompileCase{"WA <-H AC", K::Alu, kWA, kAC, kAC, 17, W::IntoHigh},
                      CompileCase{"AC <-h X", K::Alu, kAC, kX, kX, 17, W::FromHigh},
                      CompileCase{"AC <- MDRW", K::AluPair, kAC, kMDRW, kMDRW, 0, W::FromLow},
                      CompileCase{"AC <- AC + B", K::Alu, kAC, kAC, kB, 1, W::None},
                      CompileCase{"AC <- AC + 5", K::AluPair, kAC, kAC, kMDRW, 1, W::None},
                      CompileCase{"WA <- WA -c X", K::Alu, kWA, kWA, kX, 4, W::None},
                      CompileCase{"AC - B", K::Alu, -1, kAC, kB, 3, W::None},
                      CompileCase{"AC <- inc", K::Alu, kAC, kAC, kAC, 13, W::None},
                      CompileCase{"AC <- AC dec AC", K::Alu, kAC, kAC, kAC, 14, W::None},
                      CompileCase{"AC <- neg", K::Alu, kAC, kAC, kAC, 16, W::None},
                      CompileCase{"X <- cmp", K::Alu, kX, kX, kX, 15, W::None},
                      CompileCase{"PC <- inc", K::IncRegister, kPC, 0, -1, -1, W::None},
                      CompileCase{"WA <- dec", K::DecRegister, kWA, 1, -1, -1, W::None},
                      CompileCase{"MDR <- mem", K::MemRead, kMDR, -1, -1, -1, W::None},
                      CompileCase{"H <- 1", K::SetStrobe, -1, 1, -1, -1, W::None},
                      CompileCase{"C <- 0", K::SetFlag, 0, 0, -1, -1, W::None},
                      CompileCase{"S <- 1", K::SetFlag, 2, 1, -1, -1, W::None},
                      CompileCase{"-> 3", K::StepJump, -1, 3, -1, -1, W::None},
                      CompileCase{"-> 99999999999", K::StepJump, -1, 2147483647, -1, -1, W::None},
                      CompileCase{"WR ", K::MemWrite, -1, -1, -1, -1, W::None}));

struct ConditionCase {
  const char* text;
  uint32_t mask;
  uint32_t value;
};

// Calls ParseCondition directly on a micro-operation built by hand, so no instruction text or
// check is involved.
class Condition : public IsaFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Condition, MasksAndValues) {
  CMicroOp op;
  op.condText = GetParam().text;
  // A stale mask that must be overwritten even when the text is empty, where the expected mask is
  // 0.
  op.condMask = 99;
  ParseCondition(op);
  EXPECT_EQ(op.condMask, GetParam().mask);
  EXPECT_EQ(op.condValue, GetParam().value);
}

// Carry is bit 1, zero bit 2 and sign bit 4. The mask collects the flags named and the value those
// that must be set, so "nz&s" gives mask 2 + 4 = 6 and value 4. Case and surrounding blanks do not
// matter, and unknown names such as "nnz" add nothing.
INSTANTIATE_TEST_SUITE_P(Checker, Condition,
                         ::testing::Values(ConditionCase{"", 0, 0}, ConditionCase{"z", 2, 2}, ConditionCase{"Zero", 2, 2},
                                           ConditionCase{"nc", 1, 0}, ConditionCase{"nz&s", 6, 4},
                                           ConditionCase{" NS & carry\t", 5, 1}, ConditionCase{"x n N &&", 0, 0},
                                           ConditionCase{"nnz", 0, 0}));

using Checker = IsaFixture;

// Two lines for stage 4 share one list. The later line has no condition and its transfer comes
// first, at index 0; both micro-operations of the earlier line carry its condition at indexes 1
// and 2.
TEST_F(Checker, ConditionComesFromTheControlStepLine) {
  ASSERT_EQ(LoadInstructionsFromText("T\n\t4&nz&s:AC <- B, B <- AC\n\t4:X <- PC\n"), 1);
  ASSERT_EQ(CheckControlSteps(), 1);
  const StageList& stage = g_instructions->stages[4];
  EXPECT_EQ(stage[0].condMask, 0u);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(stage[i].condMask, 6u);
    EXPECT_EQ(stage[i].condValue, 4u);
  }
}

// neg takes the ALU without asking whether it is free, whereas + does ask. Written first, neg is
// checked after the addition and passes; written last, it is checked before the addition, which
// then finds the ALU taken.
TEST_F(Checker, ShorthandOrderDecidesWhetherTheAluIsFree) {
  // Checked in list order: the last micro-operation written first.
  ASSERT_EQ(LoadInstructionsFromText(StageTwoOf("AC <- neg, AC <- AC + B")), 1);
  EXPECT_EQ(CheckControlSteps(), 1);
  // inc on PC and dec on X do not need the ALU, so they pass although the addition, checked first,
  // already holds it.
  ASSERT_EQ(LoadInstructionsFromText(StageTwoOf("PC <- inc, X <- dec, AC <- AC + B")), 1);
  EXPECT_EQ(CheckControlSteps(), 1);
  EXPECT_TRUE(messages.errors.empty());
  ASSERT_EQ(LoadInstructionsFromText(StageTwoOf("AC <- AC + B, AC <- neg")), 1);
  EXPECT_EQ(CheckControlSteps(), 0);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(messages.errors[0], kT2 + "ALUを使用した演算 + が使用されていますが\r\n同一ステージにALUを使用する処理が指定済みです");
}

// The ALU counts as free again at the start of a stage, both within an instruction and in the next
// one; otherwise the second of these operations would already be fatal.
TEST_F(Checker, EachStageHasItsOwnAlu) {
  ASSERT_EQ(LoadInstructionsFromText("T\n\t1:AC <- AC + B\n\t2:AC <- AC - B\n\n"
                                     "U\n\topcode 1\n\t1:AC <- inc\n"),
            1);
  EXPECT_EQ(CheckControlSteps(), 1);
  EXPECT_TRUE(messages.errors.empty());
}

TEST_F(Checker, FatalErrorLeavesLaterMicroOpsUncompiled) {
  ASSERT_EQ(LoadInstructionsFromText("FIRST\n\t1:B <- AC\n\nSECOND\n\topcode 1\n\t1:B <- AC\n\t2:ac <- B, B <- AC\n"), 1);
  EXPECT_EQ(CheckControlSteps(), 0);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(messages.errors[0], "命令 SECOND (OpCode=01), 第2ステージに\r\n未知の転送先 ac が使用されています");
  // The instruction written last heads the list, so SECOND is checked before FIRST. Its stage 1
  // and the step "B <- AC" of stage 2 are compiled before "ac <- B" stops the check.
  const CInstruction& second = *g_instructions;
  EXPECT_EQ(second.stages[1][0].kind, MicroOpKind::Transfer);
  EXPECT_EQ(second.stages[2][0].kind, MicroOpKind::Transfer);
  EXPECT_EQ(second.stages[2][1].kind, MicroOpKind::None);
  // FIRST is never reached and keeps the kind None, although its own step is valid.
  EXPECT_EQ(second.next->stages[1][0].kind, MicroOpKind::None);
}

// "ac <- B" would be fatal in an ordinary instruction. Here it stands under an alias line, once
// with a target and once without, and must not be looked at; B has no steps at all.
TEST_F(Checker, AliasesAndEmptyInstructionsAreNotChecked) {
  ASSERT_EQ(LoadInstructionsFromText("A\n\talias B\n\t1:ac <- B\n\nB\n\topcode 1\n\nC\n\talias\n\t3:ac <- B\n"), 1);
  EXPECT_EQ(CheckControlSteps(), 1);
  EXPECT_TRUE(messages.errors.empty());
}

// The opcode is printed in hexadecimal with all its digits, sixteen ones as FFFF, whereas opcode 1
// in the test above is padded to 01. A blank inside the name is kept.
TEST_F(Checker, PrefixShowsTheNameForDisplayAndTheWholeOpcode) {
  ASSERT_EQ(LoadInstructionsFromText("\x83\x65 AC\n\topcode 1111111111111111\n\t7:B <-h X, PC <-h MAR\n"), 1);
  EXPECT_EQ(CheckControlSteps(), 1);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(messages.errors[0], "命令 テ AC (OpCode=FFFF), 第7ステージに\r\n"
                                "転送先 PC と転送元 MAR は同じビット数ですが、転送\"<-H\"が指定されています");
}

TEST_F(Checker, NeedsAPublishedMachine) {
  ASSERT_EQ(LoadInstructionsFromText(StageTwoOf("B <- AC")), 1);
  // Both globals are saved here and put back before the test ends, so that what runs afterwards
  // finds the machine again.
  CMachine* published = g_machine;
  RegisterTable* registers = g_registers;
  g_machine = nullptr;
  g_registers = nullptr;
  // An EXPECT on purpose: a failing ASSERT would leave the function at once and skip the two lines
  // that restore the globals.
  EXPECT_EQ(CheckControlSteps(), 0);
  g_machine = published;
  g_registers = registers;
  EXPECT_EQ(g_instructions->stages[2][0].kind, MicroOpKind::None);
}

}  // namespace
