// The clocks a hover gives for an instruction: the ways through its stages.
#include <gtest/gtest.h>

#include <string>

#include "isa/checker.h"
#include "isa/instruction.h"
#include "lsp/lsp_features.h"
#include "session/session.h"

namespace {

// Each case puts its stage lines under a one-byte instruction header, loads and checks the set,
// and compares the clock text of that instruction with an exact string.
struct ClockCase {
  const char* name;
  const char* stages;  // control-step lines after the header
  const char* clocks;
};

class ClockTextTest : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, CountsTheStagesOnTheWaysToTheEnd) {
  Session session;
  ASSERT_EQ(LoadInstructionsFromText(std::string("X\n\topcode 1\n\tnbyte 1\n") + GetParam().stages), 1);
  CheckControlSteps();
  ASSERT_NE(g_instructions, nullptr);
  EXPECT_EQ(ClockText(*g_instructions), GetParam().clocks);
}

// Stages left out between written ones still take a clock: stages 0 and 2 alone give 3. With a
// jump from 1 to 3 under z, the ways are 0, 1, 3 and 0, 1, 2, 3, hence 3～4. A jump to 0 or past
// the last stage ends the instruction, so 1&c:-> 9 gives 2 clocks if taken and 5 if not.
INSTANTIATE_TEST_SUITE_P(
    Ways, ClockTextTest,
    testing::Values(ClockCase{"straight", "\t0:MAR <- PC\n\t2:IR <- MDR\n", "3"},
                    ClockCase{"jump_to_zero_ends", "\t1:-> 0\n\t3:IR <- MDR\n", "2"},
                    ClockCase{"conditional_skip", "\t1&z:-> 3\n\t3:IR <- MDR\n", "3～4"},
                    ClockCase{"jump_past_the_last_stage_ends", "\t1&c:-> 9\n\t4:IR <- MDR\n", "2～5"},
                    ClockCase{"loop_with_a_way_out", "\t2&nz:-> 1\n", "3 以上"},
                    ClockCase{"no_way_out", "\t1:-> 1\n", "決まりません (命令を終える経路がありません)"}),
    [](const testing::TestParamInfo<ClockCase>& param) { return std::string(param.param.name); });

}  // namespace
