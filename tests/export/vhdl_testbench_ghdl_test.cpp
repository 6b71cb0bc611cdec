// The generated testbench run against the generated decoder in GHDL: for the
// example set and random sets, in both decoder forms, no mismatch; against a
// decoder edited by hand, the edit is reported and the run fails. All decoders
// of a test are analysed and run by one GHDL process each, under names of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder_fixture.h"
#include "export/vhdl_testbench.h"
#include "ghdl_support.h"
#include "random_ops.h"

namespace {

class TestbenchGhdlTest : public DecoderFixture {
 protected:
  void SetUp() override {
    DecoderFixture::SetUp();
    if (!HaveGhdl()) GTEST_SKIP() << "ghdl is not installed; the testbench is not run";
  }

  // The decoder and its testbench for the loaded set as INST_DECODE_<n> and
  // TB_INST_DECODE_<n>, written to the test's directory; their file names.
  std::string AddPair(int32_t pipelined, const std::string& editedFrom = {}, const std::string& edited = {},
                      int32_t usedOnly = 0) {
    std::string decoder = BuildInstDecode(g_instructions, pipelined, usedOnly);
    if (!editedFrom.empty()) {
      const size_t at = decoder.find(editedFrom);
      EXPECT_NE(at, std::string::npos) << editedFrom;
      if (at != std::string::npos) decoder.replace(at, editedFrom.size(), edited);
    }
    std::string testbench;
    EXPECT_EQ(BuildTestbench(g_instructions, machine, pipelined, usedOnly, testbench), 1);
    const std::string suffix = "_" + std::to_string(tops.size());
    tops.push_back("TB_INST_DECODE" + suffix);
    const std::string names = "d" + suffix + ".vhd t" + suffix + ".vhd";
    WriteBytes(dir.File("d" + suffix + ".vhd"), Renamed(decoder, suffix));
    WriteBytes(dir.File("t" + suffix + ".vhd"), Renamed(testbench, suffix));
    files += " " + names;
    return names;
  }

  static std::string Renamed(std::string text, const std::string& suffix) {
    const std::string name = "INST_DECODE";
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + name.size())) {
      text.insert(at + name.size(), suffix);
    }
    return text;
  }

  // One entity that runs every testbench added, so one simulation runs them all.
  void WriteTopOfAll() {
    std::string top = "entity TB_ALL is\nend TB_ALL;\narchitecture SIM of TB_ALL is\nbegin\n";
    for (size_t i = 0; i < tops.size(); ++i) top += "\tT" + std::to_string(i) + " : entity work." + tops[i] + ";\n";
    WriteBytes(dir.File("all.vhd"), top + "end SIM;\n");
    files += " all.vhd";
  }

  int Analyse(std::string& log) {
    return RunIn(dir, "ghdl -a --ieee=synopsys '" QUILLON_HW_DIR "/kvt3_pkg.vhd'" + files, log);
  }
  int Simulate(const std::string& top, std::string& log) {
    return RunIn(dir, "ghdl -e --ieee=synopsys " + top + " && ghdl -r --ieee=synopsys " + top, log);
  }

  static size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  std::vector<std::string> tops;
  std::string files;
};

TEST_F(TestbenchGhdlTest, ExampleAndRandomSetsPassInBothDecoderForms) {
  ASSERT_EQ(LoadInstructions(QUILLON_EXAMPLES_DIR "/kvt3.ops"), 1);
  ASSERT_EQ(CheckControlSteps(), 1);
  AddPair(1);
  AddPair(0);
  // Used-only, with every other instruction marked used.
  bool used = false;
  for (CInstruction* inst = g_instructions; inst != nullptr; inst = inst->next) inst->used = used = !used;
  AddPair(1, {}, {}, 1);
  AddPair(0, {}, {}, 1);
  ClearInstructions();
  for (uint32_t seed = 100; seed < 150; ++seed) {
    RandomOps random(seed);
    LoadSet(random.InstructionSet(random.Int(3, 10)));
    AddPair(1);
    AddPair(0);
    ClearInstructions();
  }
  WriteTopOfAll();
  std::string log;
  ASSERT_EQ(Analyse(log), 0) << log;
  EXPECT_EQ(Simulate("TB_ALL", log), 0) << log.substr(0, 4000);
  EXPECT_EQ(Count(log, " checks, 0 mismatches"), tops.size()) << log.substr(0, 4000);
  EXPECT_EQ(Count(log, "(report error)"), 0u) << log.substr(0, 4000);
}

struct PlantedFault {
  const char* what;
  const char* line;     // in the decoder as generated
  const char* edited;   // what the copy has instead
  const char* report;   // what the testbench must say, lower case as GHDL prints names
};

TEST_F(TestbenchGhdlTest, EditedDecodersAreCaught) {
  ASSERT_EQ(LoadInstructions(QUILLON_EXAMPLES_DIR "/kvt3.ops"), 1);
  ASSERT_EQ(CheckControlSteps(), 1);
  const PlantedFault faults[] = {
      {"source swapped", "\t\t\tvMAR_SRC(3) := reg_X;\r\n", "\t\t\tvMAR_SRC(3) := reg_PC;\r\n",
       ", stage 3, MAR_SRC: expected reg_x, found reg_pc"},
      {"ALU function changed", "\t\t\tvALUfunc(3) := alu_add;\r\n", "\t\t\tvALUfunc(3) := alu_sub;\r\n",
       ", stage 3, ALUfunc: expected alu_add, found alu_sub"},
      {"condition dropped", "\t\t\tvPC_LOAD_COND(4) := \"010\";\t -- S:Z:C\r\n", "",
       ", stage 4, PC_LOAD_COND: expected \"010\", found \"000\""},
  };
  for (const PlantedFault& fault : faults) AddPair(0, fault.line, fault.edited);
  std::string log;
  ASSERT_EQ(Analyse(log), 0) << log;
  for (size_t i = 0; i < std::size(faults); ++i) {
    SCOPED_TRACE(faults[i].what);
    EXPECT_NE(Simulate(tops[i], log), 0) << log;
    EXPECT_NE(log.find(faults[i].report), std::string::npos) << log;
    EXPECT_NE(log.find(" checks, 1 mismatches"), std::string::npos) << log;
  }
}

}  // namespace
