// The example programs, assembled from their files and run to their halt.
#include <gtest/gtest.h>

#include <string>

#include "example_fixture.h"

namespace {

struct ProgramCase {
  const char* file;
  FinalState expected;
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.file; }

class ProgramTest : public ExampleFixture, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramTest, RunsToItsHaltWithTheExpectedState) {
  ASSERT_EQ(assembler.Assemble(ExamplePath(GetParam().file), assembled), 1) << messages.errors.front();
  RunToHalt();
  ExpectState(GetParam().expected);
}

const ProgramCase kPrograms[] = {
    // 59 in BCD on the bit row; the segment patterns of 5 and 9 on the digits.
    {"counter.asm", {{{"AC", 0x59}}, {{0x1C0, 0x6D}, {0x1C1, 0x6F}, {0x1C2, 0x59}}, 2}},
    // The last column (15) with the underline alone; AC ran past it to 16.
    {"matrix.asm", {{{"AC", 16}, {"B", 0x80}, {"WA", 0}}, {{0x1FE, 0x80}, {0x1FF, 15}}, 2}},
    // 200 * 123 = $6018; the multiplier is shifted out and the bit count used up.
    {"multiply.asm", {{{"WA", 0x6018}}, {{0x42, 0}, {0x43, 0}, {0x44, 0x60}, {0x45, 0x18}}, 2}},
    // X ends one past the target block.
    {"copy.asm", {{{"AC", 0}, {"X", 0x190}}, {{0x180, 'K'}, {0x184, '3'}, {0x18F, '!'}, {0x190, 0}}, 2}},
    // The benchmark's yardstick, so its length must not drift: LD AC 9; per
    // round LD WA 7, 65535 inner rounds of 23 less 2 for the last JNZ, DEC AC 4,
    // JNZ 7; less 2 for the last outer JNZ; HALT 4.
    {"longloop.asm", {{{"AC", 0}, {"WA", 0}}, {{0x101, 0x00}, {0x102, 0x01}}, 2,
                      9 + 20 * (7 + 65535 * 23 - 2 + 4 + 7) - 2 + 4}},
};
std::string CaseName(const ::testing::TestParamInfo<ProgramCase>& param) {
  const std::string file = param.param.file;
  return file.substr(0, file.find('.'));
}
INSTANTIATE_TEST_SUITE_P(Examples, ProgramTest, ::testing::ValuesIn(kPrograms), CaseName);

TEST_F(ExampleFixture, CopyLeavesTheSourceIntact) {
  ASSERT_EQ(assembler.Assemble(ExamplePath("copy.asm"), assembled), 1);
  RunToHalt();
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(machine.memory[0x180 + i], machine.memory[0x100 + i]) << i;
}

}  // namespace
