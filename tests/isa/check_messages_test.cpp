/*
 * Pins the exact wording of the checker's complaints about faulty micro-operations and what
 * happens after each. Both suites load an instruction text, run CheckControlSteps, and compare the
 * single reported message and the kinds left in the micro-operations. A fatal complaint makes the
 * check return 0 and stop. The other complaints leave the faulty micro-operation without a kind,
 * while its neighbours are still compiled and the check returns 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "isa/checker.h"
#include "isa/instruction.h"
#include "isa_fixture.h"

namespace {

struct MessageCase {
  const char* steps;  // stage 2 of instruction T
  const char* complaint;  // the message after the stage prefix
};

// GoogleTest finds this overload through the namespace of MessageCase and prints the steps for a
// failing case instead of the bytes of the struct.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.steps; }

// Fatal errors stop the check with one message.
class FatalError : public IsaFixture, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(FatalError, StopsTheCheckWithItsMessage) {
  ASSERT_EQ(LoadInstructionsFromText(StageTwoOf(GetParam().steps)), 1);
  EXPECT_EQ(CheckControlSteps(), 0);
  // An ASSERT, because the next line reads errors[0] and must not run on an empty list.
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(messages.errors[0], kT2 + GetParam().complaint);
  // The micro-operation that stopped the check is the last one checked; it got no kind.
  EXPECT_EQ(g_instructions->stages[2].back().kind, MicroOpKind::None);
}

// With two ALU operations the message names the one written first, since it is checked second: "AC
// <- AC + B, AC <- AC - B" complains about +. Names arrive in the code page and are reported
// converted, so the bytes 0x83 0x65 appear as テ.
INSTANTIATE_TEST_SUITE_P(
    Checker, FatalError,
    ::testing::Values(
        MessageCase{"ac <- B", "未知の転送先 ac が使用されています"},
        MessageCase{"5 <- B", "未知の転送先 5 が使用されています"},
        MessageCase{"mem <- MDR", "未知の転送先 mem が使用されています"},
        MessageCase{"\x83\x65 <- B", "未知の転送先 テ が使用されています"},
        MessageCase{"AC <- inc, AC <- AC + B",
                    "ALUを使用したレジスタ AC に対する処理 inc が使用されていますが\r\n"
                    "同一ステージにALUを使用する処理が指定済みです"},
        MessageCase{"H <- inc", "非レジスタ H に対して処理 inc が使用されています"},
        MessageCase{"-> dec", "非レジスタ ControlStep に対して処理 dec が使用されています"},
        MessageCase{"C <- inc", "非レジスタ C に対して処理 inc が使用されています"},
        MessageCase{"AC <- mem", "メモリ(mem)の転送先として AC を指定していますが、転送先に MDR 以外は使用できません"},
        MessageCase{"mem", "未知の転送先 mem が使用されています"},
        MessageCase{"mem x", "メモリ(mem)の転送先として  を指定していますが、転送先に MDR 以外は使用できません"},
        MessageCase{"neg + B", "ALUを使用した演算 + が使用されていますが\r\n同一ステージにALUを使用する処理が指定済みです"},
        MessageCase{"B <- AC + B", "ALUを使用した演算 + が使用されていますが\r\n転送先 B がアキュムレータではありません"},
        MessageCase{"Z <- AC & B", "ALUを使用した演算 & が使用されていますが\r\n転送先 Z がアキュムレータではありません"},
        MessageCase{"AC <- B + AC",
                    "ALUを使用した演算 + が使用されていますが\r\nALUの左側入力 B がアキュムレータではありません"},
        MessageCase{"AC <- 99 + B",
                    "ALUを使用した演算 + が使用されていますが\r\nALUの左側入力 99 がアキュムレータではありません"},
        MessageCase{"WA <- inc + B",
                    "ALUを使用した演算 + が使用されていますが\r\nALUの左側入力 inc がアキュムレータではありません"},
        MessageCase{"AC <- AC +", "ALUを使用した演算 + が使用されていますが\r\nALUの右側入力が指定されていません"},
        MessageCase{"AC <- AC + B, AC <- AC - B",
                    "ALUを使用した演算 + が使用されていますが\r\n同一ステージにALUを使用する処理が指定済みです"},
        MessageCase{"AC <- AC plus B", "未知の演算 plus が使用されています"}));

// Messages after which the micro-operation has no kind and the check goes on.
class RefusedMicroOp : public IsaFixture, public ::testing::WithParamInterface<MessageCase> {};

// The faulty step is placed between two good ones: "B <- AC" before it in the same stage, and "X
// <- B" in stage 3. Both must end up compiled, which proves that the check went on within the
// stage and into the next one.
TEST_P(RefusedMicroOp, ReportsAndGoesOn) {
  ASSERT_EQ(LoadInstructionsFromText(StageTwoOf(std::string("B <- AC, ") + GetParam().steps) + "\t3:X <- B\n"), 1);
  // The result is 1 although an error was reported, so a caller learns of these refusals from the
  // messages, not from the return value.
  EXPECT_EQ(CheckControlSteps(), 1);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(messages.errors[0], kT2 + GetParam().complaint);
  const CInstruction& t = *g_instructions;
  ASSERT_EQ(t.stages[2].size(), 2u);
  // Index 0 is the case's step, because the one written last comes first in the list.
  EXPECT_EQ(t.stages[2][0].kind, MicroOpKind::None);
  EXPECT_EQ(t.stages[2][1].kind, MicroOpKind::Transfer);
  EXPECT_EQ(t.stages[3][0].kind, MicroOpKind::ToLowByte);
}

// A plain number as an operand is a register position, and the machine's positions run from 0 to
// 9, so 10 is refused as one past the end. 4294967296 is 2 to the 32nd and would become position 0
// if cut to 32 bits; it must be refused too. An empty step still counts as a micro-operation and
// gets its own complaint. The jump needs a blank after the arrow: "->5" is refused with an empty
// target.
INSTANTIATE_TEST_SUITE_P(
    Checker, RefusedMicroOp,
    ::testing::Values(
        MessageCase{"", "未知の転送先  が使用されています"},
        MessageCase{"X ", "未知の転送先  が使用されています"},
        MessageCase{"B <- foo", "未知の転送元 foo が使用されています"},
        MessageCase{"B <-", "未知の転送元  が使用されています"},
        MessageCase{"B <- C", "未知の転送元 C が使用されています"},
        MessageCase{"AC <- foo + B", "未知の転送元 foo が使用されています"},
        MessageCase{"MDRW <- B", "転送先として MDRW は指定できません"},
        MessageCase{"PC <-h MAR", "転送先 PC と転送元 MAR は同じビット数ですが、転送\"<-H\"が指定されています"},
        // Forms that would leave the machine without a register to use.
        MessageCase{"B <- 10", "未知の転送元 10 が使用されています"},
        MessageCase{"X <- 4294967296", "未知の転送元 4294967296 が使用されています"},
        MessageCase{"H <- AC + B", "転送先 H に対してALUを使用した演算 + は使用できません"},
        MessageCase{"WR <- neg", "転送先 WR に対してALUを使用した演算 neg は使用できません"},
        MessageCase{"-> 6 + B", "転送先 ControlStep に対してALUを使用した演算 + は使用できません"},
        MessageCase{"AC <- C + B", "ALUの左側入力 C はレジスタではありません"},
        MessageCase{"AC <- WR + B", "ALUの左側入力 WR はレジスタではありません"},
        MessageCase{"AC <- ControlStep - B", "ALUの左側入力 ControlStep はレジスタではありません"},
        MessageCase{"WR + B", "ALUの左側入力 WR はレジスタではありません"},
        MessageCase{"AC <- 10 = B", "ALUの左側入力 10 はレジスタではありません"},
        MessageCase{"AC <- AC + C", "ALUの右側入力 C はレジスタではありません"},
        MessageCase{"AC <- AC + mem", "ALUの右側入力 mem はレジスタではありません"},
        MessageCase{"AC <- AC + foo", "ALUの右側入力 foo はレジスタではありません"},
        MessageCase{"AC <- AC + 10", "ALUの右側入力 10 はレジスタではありません"},
        MessageCase{"AC <- AC + 99999999999", "ALUの右側入力 99999999999 はレジスタではありません"},
        MessageCase{"AC <- AC inc",
                    "ALUを使用した演算 inc に左側入力 AC だけが指定されていて、右側入力が指定されていません"},
        MessageCase{"WA neg", "ALUを使用した演算 neg に左側入力 WA だけが指定されていて、右側入力が指定されていません"},
        MessageCase{"->5", "ステップジャンプ -> の飛び先  がステージ番号ではありません"},
        MessageCase{"-> x", "ステップジャンプ -> の飛び先 x がステージ番号ではありません"},
        MessageCase{"-> AC", "ステップジャンプ -> の飛び先 AC がステージ番号ではありません"}));

}  // namespace
