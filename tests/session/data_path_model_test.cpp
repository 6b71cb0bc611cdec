// What the data-path window draws for each stage of a small instruction with
// a memory read, an ALU operation under a condition, a step jump, a flag, a
// memory write and the halt strobe.
#include "session/data_path_model.h"

#include "machine/machine_context.h"
#include "session_fixture.h"

namespace {

// Opcode 02 at address 0; the byte 07 after it has no instruction.
constexpr const char* kMixOps =
    "MIX\n\topcode 00000010\n\tnbyte 1\n\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n"
    "\t2&z:AC <- AC + B, -> 4\n\t2&nz:C <- 1\n\t3:WR \n\t4:H <- 1\n\n";
constexpr const char* kMixProgram = "\tMIX\n\tdb 7\n";

using DataPathModelTest = SessionFixture;

// The condition is compared whether or not it holds, since an arrow that does not hold is still
// part of the model.
struct Arrow {
  const char* text;
  bool holds;
  const char* condition;
};

// The expected picture of one stage before it runs. The registers read and written are those of
// transfers that hold, so AC and B are missing in stage 2, where z fails. The names in written
// must follow the model's register order, because that list is compared unsorted; nextStage is -1
// where no stage follows.
struct StageCase {
  int32_t stage;
  std::vector<Arrow> arrows;
  std::vector<std::string> read;
  std::vector<std::string> written;
  bool memoryRead;
  bool memoryWritten;
  uint32_t flagsChanged;
  bool halt;
  int32_t nextStage;
};

// The pointer to member selects which mark to collect, so one function serves read, written and
// changed; the names come out in the model's order.
std::vector<std::string> Marked(const DataPathModel& model, bool DataPathRegister::*mark) {
  std::vector<std::string> names;
  for (const DataPathRegister& shown : model.registers) {
    if (shown.*mark) names.push_back(shown.name);
  }
  return names;
}

TEST_F(DataPathModelTest, DescribesEachStageThatRunsNext) {
  ASSERT_TRUE(session->LoadInstructionSet(Write("mix.ops", kMixOps)));
  ASSERT_TRUE(session->AssembleProgram(Write("mix.asm", kMixProgram)));
  ASSERT_TRUE(session->Reset());
  g_flags = 0;  // Z clear: the ALU and the jump do not hold

  // The cases must stay in running order, because each relies on the step that the loop takes
  // after the one before. Stage 2 leads to 3 rather than 4 since its jump needs z, and the 000 in
  // the memory arrows is the MAR loaded from PC in stage 0.
  const StageCase cases[] = {
      {0, {{"PC → MAR", true, ""}}, {"PC"}, {"MAR"}, false, false, 0, false, 1},
      {1, {{"メモリ[000] → MDR", true, ""}, {"PC + 1 → PC", true, ""}}, {"PC", "MAR"}, {"PC", "MDR"}, true, false, 0,
       false, 2},
      {2,
       {{"AC, B → ALU(+ 8bit) → AC, C Z S", false, "z"}, {"ステージ → 4", false, "z"}, {"1 → C", true, "nz"}},
       {},
       {},
       false,
       false,
       kCarryMask,
       false,
       3},
      {3, {{"MDR → メモリ[000]", true, ""}}, {"MAR", "MDR"}, {}, false, true, 0, false, 4},
      {4, {{"1 → H", true, ""}}, {}, {}, false, false, 0, true, -1},
  };
  for (const StageCase& expected : cases) {
    SCOPED_TRACE(expected.stage);
    // Built before the step at the end of the loop, so the model describes a stage that has not
    // run yet. The empty list means there are no earlier register values to compare with.
    const DataPathModel model = BuildDataPathModel(session->Machine(), session->Stepper(), g_flags, {});
    ASSERT_TRUE(model.known);
    EXPECT_EQ(model.pattern, "MIX");
    EXPECT_EQ(model.stage, expected.stage);
    EXPECT_EQ(model.inProgress, expected.stage > 0);
    ASSERT_EQ(model.arrows.size(), expected.arrows.size());
    for (size_t i = 0; i < model.arrows.size(); ++i) {
      EXPECT_EQ(model.arrows[i].text, expected.arrows[i].text) << i;
      EXPECT_EQ(model.arrows[i].holds, expected.arrows[i].holds) << i;
      EXPECT_EQ(model.arrows[i].condition, expected.arrows[i].condition) << i;
    }
    // Takes its list by value, so sorting leaves the expected case untouched.
    auto sorted = [](std::vector<std::string> names) {
      std::sort(names.begin(), names.end());
      return names;
    };
    EXPECT_EQ(sorted(Marked(model, &DataPathRegister::read)), sorted(expected.read));
    EXPECT_EQ(Marked(model, &DataPathRegister::written), expected.written);
    EXPECT_EQ(model.memoryRead, expected.memoryRead);
    EXPECT_EQ(model.memoryWritten, expected.memoryWritten);
    EXPECT_EQ(model.flagsChanged, expected.flagsChanged);
    EXPECT_EQ(model.haltStrobe, expected.halt);
    EXPECT_EQ(model.nextStage, expected.nextStage);
    // Zero holds for stage 2 as well, whose addition is drawn but fails its condition, and for
    // stage 1, since PC + 1 does not count as an ALU use.
    EXPECT_EQ(model.aluUses, 0);
    session->StepStage();
  }
}

TEST_F(DataPathModelTest, AluUseThatHoldsCountsAndChangedRegistersAreMarked) {
  ASSERT_TRUE(session->LoadInstructionSet(Write("mix.ops", kMixOps)));
  ASSERT_TRUE(session->AssembleProgram(Write("mix.asm", kMixProgram)));
  ASSERT_TRUE(session->Reset());
  session->StepStage();
  // Taken after stage 0, so the marks show what stage 1 alone changed; MAR, loaded in stage 0, is
  // not among them.
  const std::vector<int32_t> before = RegisterValues(session->Machine());
  session->StepStage();  // MDR := 02, PC := 1
  // Turns stage 2 the other way round from the test above: the addition and the jump to 4 now
  // hold, and 1 → C under nz does not.
  g_flags = kZeroMask;
  const DataPathModel model = BuildDataPathModel(session->Machine(), session->Stepper(), g_flags, before);
  EXPECT_EQ(Marked(model, &DataPathRegister::changed), (std::vector<std::string>{"PC", "MDR"}));
  EXPECT_EQ(model.aluUses, 1);
  EXPECT_TRUE(model.jumps);
  EXPECT_EQ(model.nextStage, 4);
  ASSERT_EQ(model.arrows.size(), 3u);
  EXPECT_TRUE(model.arrows[0].viaAlu);
  EXPECT_EQ(model.arrows[0].alu, "+ 8bit");
  EXPECT_EQ(model.arrows[0].sources.size(), 2u);
  EXPECT_FALSE(model.arrows[2].holds);
}

TEST_F(DataPathModelTest, ShowsValuesAtTheirWidthAndSaysWhatItCannotShow) {
  ASSERT_TRUE(session->LoadInstructionSet(Write("mix.ops", kMixOps)));
  ASSERT_TRUE(session->AssembleProgram(Write("mix.asm", kMixProgram)));
  ASSERT_TRUE(session->Reset());
  CMachine& machine = session->Machine();
  machine.SetRegister("MDRH", 0x12);
  // Wider than the register is shown: only the low two digits, 34, are expected for MDR, and
  // likewise the low four, ABCD, for X. The pair reads 1234, MDRH's 12 followed by MDR's 34.
  machine.SetRegister("MDR", 0x1234);
  machine.SetRegister("X", 0x1ABCD);
  // An address outside the machine's memory, so that marInMemory is false in the first model; the
  // second sets MAR to 1 and finds the byte 07 there.
  machine.SetRegister("MAR", 0x300);
  machine.SetRegister("PC", 1);  // the byte 07: no instruction has that opcode
  machine.CommitRegisters();
  const DataPathModel model = BuildDataPathModel(machine, session->Stepper(), 0, {});
  EXPECT_EQ(model.Find("MDRW"), nullptr);
  EXPECT_EQ(model.Find("MDR")->hex, "34");
  EXPECT_EQ(model.Find("X")->hex, "ABCD");
  EXPECT_EQ(model.pairHex, "1234");
  EXPECT_FALSE(model.marInMemory);
  EXPECT_FALSE(model.known);
  // Without an instruction for the opcode there are no stages to draw, yet the register values
  // above are still filled in.
  EXPECT_TRUE(model.arrows.empty());

  machine.SetRegister("MAR", 1);
  machine.CommitRegisters();
  const DataPathModel inside = BuildDataPathModel(machine, session->Stepper(), 0, {});
  EXPECT_TRUE(inside.marInMemory);
  EXPECT_EQ(inside.memoryByte, 7);
}

}  // namespace
