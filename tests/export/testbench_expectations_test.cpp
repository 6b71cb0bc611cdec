// The outputs the testbench expects where the decoder by design says something
// other than what the executor does: the testbench must expect the decoder's.
#include "export/testbench_expectations.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "decoder_fixture.h"
#include "export/vhdl_frame.h"
#include "export/vhdl_testbench.h"

namespace {

struct Deviation {
  const char* stageLine;
  std::map<std::string, std::string> outputs;  // the outputs that differ from the defaults
};

class ExpectationTest : public DecoderFixture, public ::testing::WithParamInterface<Deviation> {};

TEST_P(ExpectationTest, StageOutputsAreTheDecoders) {
  LoadSet(std::string("T\n\topcode 1\n\t") + GetParam().stageLine + "\n");
  std::string undeclared;
  const CMicroOp* failed = nullptr;
  const StageOutputs outputs = ExpectedStageOutputs(*g_instructions, 3, machine, undeclared, failed);
  EXPECT_EQ(undeclared, "");
  std::map<std::string, std::string> changed;
  for (size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i] != DecoderOutputs()[i].byDefault) changed[DecoderOutputs()[i].name] = outputs[i];
  }
  EXPECT_EQ(changed, GetParam().outputs);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ExpectationTest,
    ::testing::Values(
        // One flag output: Z and S are written through the carry's.
        Deviation{"3:Z <- 1", {{"C_FLAG_LOAD", "'1'"}, {"CS_NEXT", "'1'"}}},
        Deviation{"3&nc:S <- 0", {{"C_FLAG_LOAD_COND", "\"001\""}, {"C_FLAG_LOAD", "'1'"}, {"C_FLAG", "'0'"},
                                  {"CS_NEXT", "'1'"}}},
        // The width follows the ALU's left input, not the 16-bit destination.
        Deviation{"3:WA <- AC + B", {{"ALUfunc", "alu_add"}, {"ALUs2_SRC", "reg_B"}, {"IS_WIDE", "'0'"},
                                     {"WA_LOAD", "'1'"}, {"CS_NEXT", "'1'"}}},
        Deviation{"3:AC <- WA - X", {{"ALUfunc", "alu_sub"}, {"ALUs2_SRC", "reg_X"}, {"AC_LOAD", "'1'"},
                                     {"CS_NEXT", "'1'"}}},
        // Half of MDRW keeps the pair's name; out of the pair no high-byte pass.
        Deviation{"3:B <-H MDRW", {{"B_SRC", "reg_MDRW"}, {"B_LOAD", "'1'"}, {"CS_NEXT", "'1'"}}},
        Deviation{"3:AC <-H MDRW", {{"ALUfunc", "alu_pass_s2"}, {"ALUs2_SRC", "reg_MDRW"}, {"IS_WIDE", "'0'"},
                                    {"AC_LOAD", "'1'"}, {"CS_NEXT", "'1'"}}},
        Deviation{"3:AC <-H X", {{"ALUfunc", "alu_pass_s2h"}, {"ALUs2_SRC", "reg_X"}, {"IS_WIDE", "'0'"},
                                  {"AC_LOAD", "'1'"}, {"CS_NEXT", "'1'"}}},
        // An ALU result into a register that is no accumulator keeps its default source.
        Deviation{"3:B <- neg", {{"ALUfunc", "alu_neg"}, {"ALUs2_SRC", "reg_B"}, {"B_LOAD", "'1'"},
                                 {"CS_NEXT", "'1'"}}},
        // A one-input operation takes the destination as second input, whatever is written.
        Deviation{"3:AC <- AC << 1", {{"ALUfunc", "alu_sll"}, {"ALUs2_SRC", "reg_AC"}, {"IS_WIDE", "'0'"},
                                      {"AC_LOAD", "'1'"}, {"CS_NEXT", "'1'"}}},
        // Any value other than 0 sets.
        Deviation{"3:H <- 2", {{"H_FLAG_LOAD", "'1'"}, {"H_FLAG", "'1'"}, {"CS_NEXT", "'1'"}}}));

TEST_F(DecoderFixture, OnlyTheFirstShortInstructionEndsThroughCsNext2) {
  LoadSet("FIRST\n\topcode 00000010\n\t2:IR <- MDR\n\nSECOND\n\topcode 00000011\n\t2:IR <- MDR\n\n"
          "LONG\n\topcode 00000100\n\t3:B <- AC\n");
  std::string text;
  ASSERT_EQ(BuildTestbench(g_instructions, machine, 1, 0, text), 1);
  EXPECT_NE(text.find("Compare(\"FIRST\", 2, \"CS_NEXT2\", \"'1'\""), std::string::npos);
  EXPECT_NE(text.find("Compare(\"SECOND\", 2, \"CS_NEXT2\", \"'0'\""), std::string::npos);
  EXPECT_NE(text.find("Compare(\"LONG\", 2, \"CS_NEXT2\", \"'0'\""), std::string::npos);
}

}  // namespace
