/*
 * Drives the ALU through AluCompute with hand-computed cases and checks the value returned and the
 * flags left in g_nextFlags. Operations are looked up by their text with FindAluOp, whose code is
 * then passed on. The carry input comes from g_flags, and both flag words must be set before each
 * call because they are global. A separate test fixes the order of the operation codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "machine/alu.h"
#include "machine/machine_context.h"

namespace {

// One row of the table. The result flags are given as 0 or 1; a sign of -1 alone selects the check
// that the whole flag word is unchanged, so zero and carry are then not read.
struct AluCase {
  int32_t width;
  const char* op;
  int32_t left;
  int32_t right;
  int32_t leftWidth;
  int32_t rightWidth;
  int carryBefore;  // -1: run with both carry values
  int32_t result;
  int sign, zero, carry;  // -1: flags must be unchanged
};

class AluTableTest : public ::testing::TestWithParam<AluCase> {};

TEST_P(AluTableTest, ComputesResultAndFlags) {
  const AluCase& c = GetParam();
  for (int carry : {0, 1}) {
    // A row with a fixed carry runs once, in the matching pass; a row with -1 runs in both.
    if (c.carryBefore >= 0 && carry != c.carryBefore) continue;
    // Start with the other flags set in the opposite way to catch untouched bits.
    const uint32_t before = (carry ? kCarryMask : 0u) | kZeroMask | 8u;
    g_flags = before;
    g_nextFlags = before;
    const int32_t op = FindAluOp(c.op);
    ASSERT_GE(op, 0) << c.op;
    EXPECT_EQ(AluCompute(c.width, c.left, op, c.right, c.leftWidth, c.rightWidth), c.result) << c.op;
    if (c.sign < 0) {
      EXPECT_EQ(g_nextFlags, before) << c.op;
    } else {
      EXPECT_EQ((g_nextFlags & kSignMask) != 0, c.sign == 1) << c.op;
      EXPECT_EQ((g_nextFlags & kZeroMask) != 0, c.zero == 1) << c.op;
      EXPECT_EQ((g_nextFlags & kCarryMask) != 0, c.carry == 1) << c.op;
      EXPECT_TRUE(g_nextFlags & 8u) << "other bits are preserved";
    }
  }
}

// In 16-bit operation an 8-bit operand is sign-extended: 5 + 0xFF is 5 - 1 = 4 without carry, and
// 0x80 + 0x10 is -128 + 16 = -112, stored as 0xFF90 with carry set because the sum is negative.
// inc, dec, cmp and neg keep the earlier carry: inc of 0xFF wraps to 0 with carry 1 because the
// row starts with carry 1, while the 16-bit inc of 0xFFFF starts with 0 and ends with 0.
INSTANTIATE_TEST_SUITE_P(
    Table, AluTableTest,
    ::testing::Values(
        AluCase{8, "+", 0x7F, 0x01, 8, 8, 0, 0x80, 1, 0, 0}, AluCase{8, "+", 0xFF, 0x01, 8, 8, 0, 0x00, 0, 1, 1},
        AluCase{8, "+c", 0xFF, 0x00, 8, 8, 1, 0x00, 0, 1, 1}, AluCase{8, "-", 0x00, 0x01, 8, 8, 0, 0xFF, 1, 0, 1},
        AluCase{8, "-c", 0x05, 0x02, 8, 8, 1, 0x02, 0, 0, 0}, AluCase{8, "&", 0xF0, 0x0F, 8, 8, 1, 0x00, 0, 1, 0},
        AluCase{8, ">>", 0x81, 0, 8, -1, 0, 0x40, 0, 0, 1}, AluCase{8, ">>c", 0x81, 0, 8, -1, 1, 0xC0, 1, 0, 1},
        AluCase{8, "<<", 0x81, 0, 8, -1, 0, 0x02, 0, 0, 1}, AluCase{8, "<<c", 0x81, 0, 8, -1, 1, 0x03, 0, 0, 1},
        AluCase{8, ">>a", 0x81, 0, 8, -1, 0, 0xC0, 1, 0, 1}, AluCase{8, "inc", 0xFF, 0, 8, -1, 1, 0x00, 0, 1, 1},
        AluCase{8, "dec", 0x00, 0, 8, -1, 0, 0xFF, 1, 0, 0}, AluCase{8, "cmp", 0x0F, 0, 8, -1, 0, 0xF0, 1, 0, 0},
        AluCase{8, "neg", 0x01, 0, 8, -1, 0, 0xFF, 1, 0, 0}, AluCase{8, "=", 0x12, 0x1234, 8, 16, -1, 0x34, -1, -1, -1},
        AluCase{8, "=h", 0x12, 0x1234, 8, 16, -1, 0x12, -1, -1, -1},
        AluCase{16, "=h", 0x1234, 0xAB, 16, 8, -1, 0xAB00, -1, -1, -1},
        AluCase{16, "+", 0x0005, 0xFF, 16, 8, 0, 0x0004, 0, 0, 0},
        AluCase{16, "+", 0x80, 0x0010, 8, 16, 0, 0xFF90, 1, 0, 1},
        // Two 8-bit inputs in 16-bit operation are both sign-extended.
        AluCase{16, "+", 0x05, 0x80, 8, 8, 0, 0xFF85, 1, 0, 1},
        // A 16-bit rotate right puts the carry into bit 15.
        AluCase{16, ">>c", 0x0000, 0x0000, 16, 16, 1, 0x8000, 1, 0, 0},
        AluCase{16, "-", 0x0005, 0x0006, 16, 16, 0, 0xFFFF, 1, 0, 1},
        AluCase{16, "inc", 0xFFFF, 0, 16, -1, 0, 0x0000, 0, 1, 0},
        AluCase{16, "<<", 0x8001, 0, 16, -1, 0, 0x0002, 0, 0, 1},
        // A width other than 8 (the executor passes -1 without a register) means 16 bits.
        AluCase{-1, "+", 0xFFFF, 0x0001, 16, 16, 0, 0x0000, 0, 1, 1},
        // Logical operations never sign-extend, and values beyond the width are masked.
        AluCase{16, "|", 0x80, 0x0100, 8, 16, 1, 0x0180, 0, 0, 0},
        AluCase{8, "^", 0x1FF, 0x0F, 8, 8, 0, 0xF0, 1, 0, 0}),
    [](const ::testing::TestParamInfo<AluCase>& param) { return "Case" + std::to_string(param.index); });

TEST(AluOperationTable, NamesAndCodesInOrder) {
  const char* names[] = {"=", "+", "+c", "-", "-c", "&", "|", "^", ">>", ">>c",
                         "<<", "<<c", ">>a", "inc", "dec", "cmp", "neg", "=h"};
  // The position in names is the expected code, and the code is also the index into
  // AluOperations(), so reordering either one breaks the match.
  for (int32_t code = 0; code < kAluOpCount; ++code) {
    EXPECT_EQ(FindAluOp(names[code]), code);
    EXPECT_EQ(AluOperations()[static_cast<size_t>(code)].code, code);
  }
  // Lookup is exact: case, an empty text and a trailing blank all lead to -1.
  EXPECT_EQ(FindAluOp("INC"), -1);
  EXPECT_EQ(FindAluOp(""), -1);
  EXPECT_EQ(FindAluOp("+ "), -1);
}

}  // namespace
