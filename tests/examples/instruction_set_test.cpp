// Each instruction of the example set, run in a small program to its halt.
#include <gtest/gtest.h>

#include <string>

#include "example_fixture.h"
#include "isa/instruction.h"

namespace {

// The bits of the flag word, S:Z:C. The cases compare the whole word, so an expected Z | C (3)
// also demands that S is clear.
constexpr int32_t C = 1, Z = 2, S = 4;

struct InstructionCase {
  // The name goes into the googletest test name, so it has to be plain letters and digits and
  // unique within its table. SubBorrows may stand in two tables because each is instantiated under
  // its own prefix.
  const char* name;
  const char* program;
  FinalState expected;
};

void PrintTo(const InstructionCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const ::testing::TestParamInfo<InstructionCase>& param) { return param.param.name; }

class InstructionSetTest : public ExampleFixture, public ::testing::WithParamInterface<InstructionCase> {};

TEST_P(InstructionSetTest, RunsToItsHaltWithTheExpectedState) {
  // The message after << is evaluated only when the assertion fails, so front() is not called on
  // an empty error list after a good assembly.
  ASSERT_EQ(assembler.AssembleText(GetParam().program, assembled), 1) << messages.errors.front();
  RunToHalt(100'000);
  ExpectState(GetParam().expected);
}

// Loads and stores in every addressing form; none of them touches the flags.
const InstructionCase kLoadStoreCases[] = {
    {"AcInEveryForm",
     "LD AC, $11\nST AC, ($40)\nLD AC, ($80)\nST AC, (copy)\nLD AC, (value)\nLD X, $42\nST AC, (X)\n"
     "LD X, other\nLD AC, (X)\nST AC, ($43)\nLD B, 5\nLD AC, B\nHALT\n"
     "org $80\ndb $22\nvalue: db $33\nother: db $44\norg $41\ncopy: db 0\n",
     {{{"AC", 5}}, {{0x40, 0x11}, {0x41, 0x22}, {0x42, 0x33}, {0x43, 0x44}}, 0}},
    {"BInEveryForm",
     "LD B, $11\nST B, ($40)\nLD B, ($80)\nST B, (copy)\nLD B, (value)\nLD X, $42\nST B, (X)\n"
     "LD X, other\nLD B, (X)\nST B, ($43)\nLD AC, 5\nLD B, AC\nHALT\n"
     "org $80\ndb $22\nvalue: db $33\nother: db $44\norg $41\ncopy: db 0\n",
     {{{"B", 5}}, {{0x40, 0x11}, {0x41, 0x22}, {0x42, 0x33}, {0x43, 0x44}}, 0}},
    {"WaInEveryForm",
     "LD WA, $1234\nST WA, ($40)\nLD WA, ($80)\nST WA, (copy)\nLD WA, (value)\nLD X, $44\nST WA, (X)\n"
     "LD X, other\nLD WA, (X)\nST WA, ($46)\nLD WA, value\nHALT\n"
     "org $80\ndw $5678\nvalue: dw $9ABC\nother: dw -2\norg $42\ncopy: dw 0\n",
     {{{"WA", 0x82}},
      {{0x40, 0x12}, {0x41, 0x34}, {0x42, 0x56}, {0x43, 0x78}, {0x44, 0x9A}, {0x45, 0xBC}, {0x46, 0xFF}, {0x47, 0xFE}},
      0}},
    {"XInEveryForm",
     "LD X, $1234\nST X, ($40)\nLD X, ($80)\nST X, (copy)\nLD X, pointer\nLD X, (X)\nLD X, (X)\nST X, (X)\n"
     "LD WA, $0101\nLD X, WA\nHALT\n"
     "org $80\ndw $5678\npointer: dw target\ntarget: dw $0090\norg $42\ncopy: dw 0\n",
     {{{"X", 0x0101}}, {{0x40, 0x12}, {0x41, 0x34}, {0x42, 0x56}, {0x43, 0x78}, {0x90, 0x00}, {0x91, 0x90}}, 0}},
    {"HighAndLowBytes",
     "LD WA, $ABCD\nLDH AC, WA\nLD B, AC\nLDL AC, WA\nLD WA, AC\nST WA, ($40)\nLDH WA, AC\nLD AC, $12\n"
     "LDL WA, AC\nLD X, WA\nLD WA, X\nHALT\n",
     {{{"AC", 0x12}, {"B", 0xAB}, {"X", 0xCD12}, {"WA", 0xCD12}}, {{0x40, 0x00}, {0x41, 0xCD}}, 0}},
};
// Words lie in memory high byte first: $1234 stored at $40 gives 0x12 there and 0x34 at $41. The X
// case follows a chain: pointer is $82 and holds $84, target at $84 holds $0090, and the last
// store writes 0x00 and 0x90 from $90 on.
INSTANTIATE_TEST_SUITE_P(LoadsAndStores, InstructionSetTest, ::testing::ValuesIn(kLoadStoreCases), CaseName);

// C is the carry of an addition and the borrow of a subtraction: 0 - 1 gives $FF with S and C, and
// SBC of 5 - 5 with C set takes one more and ends the same way. Shifts and rotates put the bit
// that falls out into C, so $81 rotated right with C set gives $C0 and C again. INC and DEC leave
// C as it was, so the C expected after INC on $FF comes from SETC.
const InstructionCase kArithmeticCases[] = {
    {"AddSetsSign", "LD AC, $7F\nLD B, 1\nADD AC, B\nHALT\n", {{{"AC", 0x80}}, {}, S}},
    {"AddCarriesOut", "LD AC, $FF\nADD AC, 1\nHALT\n", {{{"AC", 0x00}}, {}, Z | C}},
    {"AdcAddsTheCarry", "LD AC, $FF\nLD B, 0\nSETC\nADC AC, B\nHALT\n", {{{"AC", 0x00}}, {}, Z | C}},
    {"AdcImmediate", "LD AC, 1\nSETC\nADC AC, 1\nHALT\n", {{{"AC", 3}}, {}, 0}},
    {"SubBorrows", "LD AC, 0\nLD B, 1\nSUB AC, B\nHALT\n", {{{"AC", 0xFF}}, {}, S | C}},
    {"SubImmediate", "LD AC, 9\nSUB AC, 9\nHALT\n", {{{"AC", 0}}, {}, Z}},
    {"SbcTakesTheBorrow", "LD AC, 5\nLD B, 2\nSETC\nSBC AC, B\nHALT\n", {{{"AC", 2}}, {}, 0}},
    {"SbcImmediate", "LD AC, 5\nSETC\nSBC AC, 5\nHALT\n", {{{"AC", 0xFF}}, {}, S | C}},
    {"AndClearsCarry", "LD AC, $F0\nLD B, $0F\nSETC\nAND AC, B\nHALT\n", {{{"AC", 0}}, {}, Z}},
    {"AndImmediate", "LD AC, $F5\nAND AC, $0F\nHALT\n", {{{"AC", 0x05}}, {}, 0}},
    {"Or", "LD AC, $F0\nLD B, $0F\nOR AC, B\nHALT\n", {{{"AC", 0xFF}}, {}, S}},
    {"OrImmediate", "LD AC, $01\nOR AC, $40\nHALT\n", {{{"AC", 0x41}}, {}, 0}},
    {"Xor", "LD AC, $FF\nLD B, $0F\nXOR AC, B\nHALT\n", {{{"AC", 0xF0}}, {}, S}},
    {"XorImmediate", "LD AC, $5A\nXOR AC, $5A\nHALT\n", {{{"AC", 0}}, {}, Z}},
    {"CompareKeepsAc", "LD AC, 5\nLD B, 6\nCP AC, B\nHALT\n", {{{"AC", 5}}, {}, S | C}},
    {"CompareImmediate", "LD AC, 'A'\nCP AC, 'A'\nHALT\n", {{{"AC", 65}}, {}, Z}},
    {"AddFromMemoryAtX", "LD X, table\nLD AC, 1\nADD AC, (X)\nHALT\ntable: db 41\n", {{{"AC", 42}}, {}, 0}},
    {"ShiftLeft", "LD AC, $81\nSHL AC\nHALT\n", {{{"AC", 0x02}}, {}, C}},
    {"ShiftRight", "LD AC, $81\nSHR AC\nHALT\n", {{{"AC", 0x40}}, {}, C}},
    {"RotateLeftThroughCarry", "LD AC, $81\nSETC\nROL AC\nHALT\n", {{{"AC", 0x03}}, {}, C}},
    {"RotateRightThroughCarry", "LD AC, $81\nSETC\nROR AC\nHALT\n", {{{"AC", 0xC0}}, {}, S | C}},
    {"ShiftRightKeepsSign", "LD AC, $81\nSAR AC\nHALT\n", {{{"AC", 0xC0}}, {}, S | C}},
    {"Complement", "LD AC, $0F\nNOT AC\nHALT\n", {{{"AC", 0xF0}}, {}, S}},
    {"Negate", "LD AC, 1\nNEG AC\nHALT\n", {{{"AC", 0xFF}}, {}, S}},
    {"IncrementKeepsCarry", "LD AC, $FF\nSETC\nINC AC\nHALT\n", {{{"AC", 0}}, {}, Z | C}},
    {"Decrement", "LD AC, 0\nDEC AC\nHALT\n", {{{"AC", 0xFF}}, {}, S}},
    {"CountersLeaveTheFlags",
     "LD B, 7\nINC B\nINC B\nDEC B\nLD X, $100\nINC X\nDEC X\nDEC X\nLD WA, 9\nINC WA\nDEC WA\nDEC WA\nSETC\nHALT\n",
     {{{"B", 8}, {"X", 0xFF}, {"WA", 8}}, {}, C}},
    {"CarryFlagOnAndOff", "SETC\nCLRC\nHALT\n", {{}, {}, 0}},
};
INSTANTIATE_TEST_SUITE_P(EightBit, InstructionSetTest, ::testing::ValuesIn(kArithmeticCases), CaseName);

// Z covers all 16 bits: $00FF + 1 is $0100 and leaves Z clear although the low byte is 0. AddLabel
// adds an address, 7, as the two WA instructions take 3 bytes each and HALT 1, so 2 + 7 = 9.
// AddSignedAc extends AC by its sign, so $FF counts as -1 and 5 becomes 4.
const InstructionCase kWideCases[] = {
    {"Add", "LD WA, $00FF\nADD WA, 1\nHALT\n", {{{"WA", 0x0100}}, {}, 0}},
    {"AddLabel", "LD WA, 2\nADD WA, here\nHALT\nhere: db 0\n", {{{"WA", 9}}, {}, 0}},
    {"AdcCarriesThrough", "LD WA, $FFFF\nSETC\nADC WA, 0\nHALT\n", {{{"WA", 0}}, {}, Z | C}},
    {"SubBorrows", "LD WA, 0\nSUB WA, 1\nHALT\n", {{{"WA", 0xFFFF}}, {}, S | C}},
    {"SbcTakesTheBorrow", "LD WA, $1000\nSETC\nSBC WA, $0FFF\nHALT\n", {{{"WA", 0}}, {}, Z}},
    {"And", "LD WA, $1234\nAND WA, $0F0F\nHALT\n", {{{"WA", 0x0204}}, {}, 0}},
    {"Or", "LD WA, $1200\nOR WA, $8034\nHALT\n", {{{"WA", 0x9234}}, {}, S}},
    {"Xor", "LD WA, $FFFF\nXOR WA, $00FF\nHALT\n", {{{"WA", 0xFF00}}, {}, S}},
    {"CompareKeepsWa", "LD WA, $1234\nCP WA, $1234\nHALT\n", {{{"WA", 0x1234}}, {}, Z}},
    {"AddAndSubtractX", "LD WA, $0100\nLD X, $0023\nADD WA, X\nADD WA, X\nSUB WA, X\nHALT\n", {{{"WA", 0x0123}}, {}, 0}},
    {"AddSignedAc", "LD WA, 5\nLD AC, $FF\nADD WA, AC\nHALT\n", {{{"WA", 4}}, {}, 0}},
    {"ShiftLeft", "LD WA, $8001\nSHL WA\nHALT\n", {{{"WA", 0x0002}}, {}, C}},
    {"ShiftRight", "LD WA, $8001\nSHR WA\nHALT\n", {{{"WA", 0x4000}}, {}, C}},
};
INSTANTIATE_TEST_SUITE_P(SixteenBit, InstructionSetTest, ::testing::ValuesIn(kWideCases), CaseName);

// AC is 2 after a taken jump and 1 after one that is not taken.
#define JUMP_CASE(name, setup, jump, ac) \
  {name, setup "\n" jump " yes\nLD AC, 1\nHALT\nyes: LD AC, 2\nHALT\n", {{{"AC", ac}}, {}, -1}}
// Loads leave the flags alone, so the setups compare AC with 0 to set Z and S. The last two cases
// also check PC, which ends one past the halting instruction: after JP 6 the load fills 6 and 7,
// HLT sits at 8 and PC is 9.
const InstructionCase kJumpCases[] = {
    JUMP_CASE("Always", "NOP", "JP", 2),
    JUMP_CASE("ZeroTaken", "LD AC, 0\nCP AC, 0", "JZ", 2),
    JUMP_CASE("ZeroNotTaken", "LD AC, 3\nCP AC, 0", "JZ", 1),
    JUMP_CASE("NotZeroTaken", "LD AC, 3\nCP AC, 0", "JNZ", 2),
    JUMP_CASE("NotZeroNotTaken", "LD AC, 0\nCP AC, 0", "JNZ", 1),
    JUMP_CASE("CarryTaken", "SETC", "JC", 2),
    JUMP_CASE("CarryNotTaken", "CLRC", "JC", 1),
    JUMP_CASE("NoCarryTaken", "CLRC", "JNC", 2),
    JUMP_CASE("NoCarryNotTaken", "SETC", "JNC", 1),
    JUMP_CASE("SignTaken", "LD AC, $80\nCP AC, 0", "JS", 2),
    JUMP_CASE("SignNotTaken", "LD AC, $7F\nCP AC, 0", "JS", 1),
    JUMP_CASE("NoSignTaken", "LD AC, $7F\nCP AC, 0", "JNS", 2),
    JUMP_CASE("NoSignNotTaken", "LD AC, $80\nCP AC, 0", "JNS", 1),
    {"ToANumber", "JP 6\nHALT\nNOP\nNOP\nLD AC, 2\nHLT\n", {{{"AC", 2}, {"PC", 9}}, {}, -1}},
    {"ToTheAddressInX", "LD X, yes\nJP (X)\nHALT\nyes: LD AC, 2\nHALT\n", {{{"AC", 2}, {"PC", 8}}, {}, -1}},
};
#undef JUMP_CASE
INSTANTIATE_TEST_SUITE_P(Jumps, InstructionSetTest, ::testing::ValuesIn(kJumpCases), CaseName);

using InstructionSetFile = ExampleFixture;

TEST_F(InstructionSetFile, UsesEveryAluOperation) {
  // One mark for each ALU code from 0 to 17. A new code needs a longer vector, since the code
  // itself is the index.
  std::vector<bool> seen(18, false);
  for (const CInstruction* record = g_instructions; record != nullptr; record = record->next) {
    for (const StageList& stage : record->stages) {
      for (const CMicroOp& op : stage) {
        // The executor does nothing for kind None, so such an operation would be lost without a
        // trace at run time.
        ASSERT_NE(op.kind, MicroOpKind::None) << record->name;
        // A negative aluOp stands for no ALU operation and must not reach the cast, which would
        // turn it into a huge index.
        if (op.aluOp >= 0) seen[static_cast<size_t>(op.aluOp)] = true;
      }
    }
  }
  for (size_t code = 0; code < seen.size(); ++code) EXPECT_TRUE(seen[code]) << "ALU operation " << code;
}

TEST_F(InstructionSetFile, ConditionalJumpsTakeLongerWhenTaken) {
  // RunToHalt resets the machine first, so each call counts from 0. EXPECT is used because a
  // googletest ASSERT returns without a value and cannot stand in a lambda that returns the
  // clocks.
  const auto clocksOf = [this](const char* program) {
    EXPECT_EQ(assembler.AssembleText(program, assembled), 1);
    RunToHalt(1000);
    return machine.clock.Total();
  };
  // CLRC 4, HALT 4; JC 5 when it falls through, 7 when it jumps.
  EXPECT_EQ(clocksOf("CLRC\nJC end\nend: HALT\n"), 13);
  // The jump goes to the very next instruction, so three instructions run either way and only the
  // jump's own time differs: 4 + 7 + 4.
  EXPECT_EQ(clocksOf("SETC\nJC end\nend: HALT\n"), 15);
}

}  // namespace
