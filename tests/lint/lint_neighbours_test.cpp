// Correct instructions that look like the faults lint warns of: each must stay
// silent, while the fault beside it in the same file is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lint_fixture.h"

namespace {

// Each case loads a small instruction set from text, lints it and compares the codes of all
// warnings with an expected list, so that the silent instruction and the faulty one beside it are
// settled by one comparison. The last test runs the lint for a program's use of the set instead,
// where a lookup by name comes between loading and linting.
struct Neighbour {
  const char* what;
  std::string ops;
  std::vector<std::string> codes;  // the warnings of the whole file, by code
};

std::vector<std::string> Codes(const std::vector<LintWarning>& warnings) {
  std::vector<std::string> codes;
  for (const LintWarning& warning : warnings) codes.push_back(warning.code);
  return codes;
}

// LintFixture already brings gtest's Test base, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class LintNeighbourTest : public LintFixture, public ::testing::WithParamInterface<Neighbour> {};

TEST_P(LintNeighbourTest, OnlyTheFaultIsReported) {
  Load(GetParam().ops);
  // The lists must agree in order and in number, so an extra warning fails the case as surely as a
  // missing one.
  EXPECT_EQ(Codes(Warnings()), GetParam().codes);
}

// In the second case SKIP increments PC once in the fetch and again only if z holds, while TWO
// increments it twice on its single way although nbyte is 1. In the third, GAP has no stage 4 at
// all, while DEAD writes one that its jump from 3 to 5 passes over.
const Neighbour kNeighbours[] = {
    {"the low and the high byte of one register",
     Instruction("BYTES", "00000001", "\t3:WA <-H AC, WA <-L B\n") +
         Instruction("TWICE", "00000010", "\t3:WA <-L AC, WA <-L B\n"),
     {"double-write"}},
    {"a PC <- inc under a condition may be left out",
     Instruction("SKIP", "00000001", "\t3&z:PC <- inc\n") + Instruction("TWO", "00000010", "\t3:PC <- inc\n"),
     {"pc-count"}},
    {"an empty stage that nothing reaches",
     Instruction("GAP", "00000001", "\t3:-> 5\n\t5:AC <- B\n") +
         Instruction("DEAD", "00000010", "\t3:-> 5\n\t4:AC <- B\n\t5:B <- AC\n"),
     {"unreachable-stage"}},
    {"two of three fetches agreeing are no majority",
     Instruction("A", "00000001", "\t3:AC <- B\n") + Instruction("B", "00000010", "\t3:B <- AC\n") +
         "C\n\topcode 00000011\n\tnbyte 1\n\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR, AC <- B\n",
     {}},
};

// The descriptions hold spaces, which gtest does not accept in test names, so a case is named by
// its place in the array; inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Each, LintNeighbourTest, ::testing::ValuesIn(kNeighbours),
                         [](const ::testing::TestParamInfo<Neighbour>& param) {
                           return "Case" + std::to_string(param.index);
                         });

class ProgramUseTest : public LintFixture {};

TEST_F(ProgramUseTest, AnInstructionTheProgramDoesNotUseIsNotReported) {
  // Nothing writes MDRH: both read it; only the one in use counts.
  Load(Instruction("USED", "00000001", "\t3:AC <- MDRH\n") + Instruction("UNUSED", "00000010", "\t3:B <- MDRH\n"));
  // More than a null check: apart from the text, this lookup is the one thing done for USED and
  // not for UNUSED before the lint runs.
  ASSERT_NE(FindInstruction("USED"), nullptr);
  const std::vector<LintWarning> warnings = LintProgramUse(g_instructions, machine.registers);
  ASSERT_EQ(Codes(warnings), std::vector<std::string>{"unwritten-register"});
  EXPECT_NE(warnings[0].text.find("USED"), std::string::npos);
  // UNUSED contains USED, so the search above would also match a warning about the wrong
  // instruction; this line rules that out.
  EXPECT_EQ(warnings[0].text.find("UNUSED"), std::string::npos);
}

}  // namespace
