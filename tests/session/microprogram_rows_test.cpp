// The rows of the microprogram window for a small instruction with a
// condition, two micro-operations on a line and an empty stage.
#include "session/microprogram_rows.h"

#include <string>
#include <vector>

#include "machine/machine_context.h"
#include "session_fixture.h"

namespace {

// Opcode 02 at address 0, then HALT.
constexpr const char* kSkipOps =
    "SKIP\n\topcode 00000010\n\tnbyte 1\n\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n"
    "\t2&z:AC <- inc, -> 0\n\t2&nz:B <- inc\n\t4:AC <- AC + B\n\n"
    "HALT\n\topcode 00000001\n\tnbyte 1\n\t0:H <- 1\n\n";
constexpr const char* kSkipProgram = "\tSKIP\n\tHALT\n";

using MicroprogramRowsTest = SessionFixture;

// The next and ran flags have no field here because the test derives them from the stage number.
struct Expected {
  int32_t stage;
  bool first;
  const char* text;
  const char* condition;
  bool holds;
};

TEST_F(MicroprogramRowsTest, ShowTheCurrentInstructionStageByStage) {
  ASSERT_TRUE(session->LoadInstructionSet(Write("skip.ops", kSkipOps)));
  ASSERT_TRUE(session->AssembleProgram(Write("skip.asm", kSkipProgram)));
  ASSERT_TRUE(session->Reset());
  g_flags = 0;  // Z clear

  // The flags are passed in and decide holds: with Z clear the two z rows get false and the nz row
  // true. A row without a condition holds.
  MicroprogramRows shown = BuildMicroprogramRows(session->Machine(), session->Stepper(), g_flags);
  ASSERT_TRUE(shown.known);
  EXPECT_FALSE(shown.inProgress);
  EXPECT_EQ(shown.pattern, "SKIP");
  EXPECT_EQ(shown.opcode, 2);
  // Micro-operations separated by a comma get a row each. Stage 2 is written on two lines, yet
  // just its first row is marked first, so the mark belongs to the stage and not to the source
  // line. Stage 3, absent from the definition, still gets a row with empty text.
  const Expected expected[] = {
      {0, true, "MAR <- PC", "", true},  {1, true, "MDR <- mem", "", true}, {1, false, "PC <- inc", "", true},
      {2, true, "AC <- inc", "z", false}, {2, false, "-> 0", "z", false},    {2, false, "B <- inc", "nz", true},
      {3, true, "", "", true},            {4, true, "AC <- AC + B", "", true},
  };
  // Has to end the test on a mismatch, since the loop uses the row number as an index into
  // expected.
  ASSERT_EQ(shown.rows.size(), std::size(expected));
  for (size_t i = 0; i < shown.rows.size(); ++i) {
    const MicroprogramRow& row = shown.rows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(row.stage, expected[i].stage);
    EXPECT_EQ(row.firstOfStage, expected[i].first);
    EXPECT_EQ(row.text, expected[i].text);
    EXPECT_EQ(row.condition, expected[i].condition);
    EXPECT_EQ(row.holds, expected[i].holds);
    EXPECT_EQ(row.next, row.stage == 0);
    EXPECT_FALSE(row.ran);
  }

  // Stages 0 to 2 run, and stage 1 has moved PC on. The address must stay 0, that of the
  // instruction in progress.
  for (int i = 0; i < 3; ++i) session->StepStage();
  shown = BuildMicroprogramRows(session->Machine(), session->Stepper(), g_flags);
  EXPECT_TRUE(shown.inProgress);
  EXPECT_EQ(shown.address, 0);
  for (const MicroprogramRow& row : shown.rows) {
    // Having run goes by stage alone: all three rows of stage 2 count, whether their condition is
    // z or nz.
    EXPECT_EQ(row.ran, row.stage <= 2) << row.stage;
    EXPECT_EQ(row.next, row.stage == 3) << row.stage;
  }
}

TEST_F(MicroprogramRowsTest, MicroOperationsReadAsWrittenBlanksAfterThemIncluded) {
  // "WR " writes memory, "WR" alone does not: the rows must tell them apart.
  constexpr const char* kWriteOps =
      "PUT\n\topcode 00000010\n\tnbyte 1\n\t0:MAR <- PC\n\t1:MDR <-  mem,  PC <- inc\n\t2:WR \n\t3:WR\n";
  ASSERT_TRUE(session->LoadInstructionSet(Write("put.ops", kWriteOps)));
  ASSERT_TRUE(session->AssembleProgram(Write("put.asm", "\tPUT\n")));
  ASSERT_TRUE(session->Reset());
  const MicroprogramRows shown = BuildMicroprogramRows(session->Machine(), session->Stepper(), g_flags);
  std::vector<std::string> texts;
  for (const MicroprogramRow& row : shown.rows) texts.push_back(row.text);
  // Blanks before an operation are dropped, while those inside and after it stay.
  EXPECT_EQ(texts, (std::vector<std::string>{"MAR <- PC", "MDR <-  mem", "PC <- inc", "WR ", "WR"}));
}

TEST_F(MicroprogramRowsTest, AnUnknownOpcodeAtPcShowsNoInstruction) {
  ASSERT_TRUE(session->LoadInstructionSet(Write("skip.ops", kSkipOps)));
  // The byte assembles as data, so Reset succeeds, but the loaded set defines just opcodes 1 and
  // 2.
  ASSERT_TRUE(session->AssembleProgram(Write("skip.asm", "\tdb $7F\n")));
  ASSERT_TRUE(session->Reset());
  const MicroprogramRows shown = BuildMicroprogramRows(session->Machine(), session->Stepper(), g_flags);
  EXPECT_FALSE(shown.known);
  EXPECT_TRUE(shown.rows.empty());
}

}  // namespace
