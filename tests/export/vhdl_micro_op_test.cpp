/*
 * Checks how a single micro operation becomes VHDL assignments for one stage. Small builders
 * assemble a CMicroOp, and a table pairs each with the lines expected from WriteMicroOpLines in
 * stage 5. Two further tests check the helpers behind such lines directly: the mapping from
 * operator text to ALU function name, and the writing of condition mask and value. No instruction
 * set or file is involved, as the output goes to a string.
 */
#include "export/vhdl_micro_op.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Arguments follow the order of an assignment: destination, left operand, operator, right operand.
// The defaults suit plain transfers. A case gives destIndex or leftValue where it needs a
// particular number, and passes -1 as destIndex where there is no register to name. Condition and
// width mode keep the defaults of CMicroOp unless Conditional or Wide sets them.
CMicroOp Op(MicroOpKind kind, const char* dest, const char* left, const char* op = "", const char* right = "",
            int32_t destIndex = 0, int32_t leftValue = 0) {
  CMicroOp micro;
  micro.kind = kind;
  micro.destText = dest;
  micro.leftText = left;
  micro.opText = op;
  micro.rightText = right;
  micro.destIndex = destIndex;
  micro.leftValue = leftValue;
  return micro;
}

// Works on a copy and returns it, so it can be wrapped around Op inside the table. Mask and value
// use three bits in the order S, Z, C: mask 6 is 110 and tests S and Z, and value 2 is 010, so Z
// must be set and S clear.
CMicroOp Conditional(CMicroOp micro, uint32_t mask, uint32_t value) {
  micro.condMask = mask;
  micro.condValue = value;
  return micro;
}

// Wraps an operation in the same way. The mode says whether a pass reads the high byte of its
// source or fills the high byte of its destination.
CMicroOp Wide(CMicroOp micro, WidthMode mode) {
  micro.widthMode = mode;
  return micro;
}

// Adds the indent of three tabs and the CR LF that the writer puts around each line, so that the
// table can hold bare statements.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += "\t\t\t" + line + "\r\n";
  }
  return text;
}

struct MicroOpCase {
  // Becomes part of the test name, so it must be unique and consist of letters and digits.
  const char* label;
  CMicroOp op;
  // Expected statements in output order. An empty list means that the operation writes nothing.
  std::vector<std::string> lines;
};

class MicroOpLinesTest : public ::testing::TestWithParam<MicroOpCase> {};

TEST_P(MicroOpLinesTest, WritesTheDecoderLines) {
  const MicroOpCase& c = GetParam();
  // Text already in the string must stay, as the writer appends to it and does not replace it.
  std::string out = "before\r\n";
  // The return value tells whether lines were written: 0 for the cases with an empty list, 1 for
  // the others.
  EXPECT_EQ(WriteMicroOpLines(out, c.op, 5), c.lines.empty() ? 0 : 1);
  EXPECT_EQ(out, "before\r\n" + Lines(c.lines));
}

using K = MicroOpKind;
using W = WidthMode;

// Register names come from the operand texts, but SetFlag goes by destIndex: index 1 drives the C
// flag even though the text says Z. Flag and halt values other than 0 become '1', as the cases
// with 2 and 7 show. A shift without a right operand and the shorthands inc and neg read the
// destination as source. vIS_WIDE is '1' for WA and '0' for AC, also in pair operations. A
// condition on an ALU operation is written twice, once for the ALU and once for the register load.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MicroOpLinesTest,
    ::testing::Values(
        MicroOpCase{"Transfer", Op(K::Transfer, "B", "AC"), {"vB_SRC(5) := reg_AC;", "vB_LOAD(5) := '1';"}},
        MicroOpCase{"TransferPairConditional",
                    Conditional(Op(K::TransferPair, "PC", "MDRW"), 6, 2),
                    {"vPC_LOAD_COND(5) := \"110\";\t -- S:Z:C", "vPC_LOAD_COND_V(5) := \"010\";\t -- S:Z:C",
                     "vPC_SRC(5) := reg_MDRW;", "vPC_LOAD(5) := '1';"}},
        MicroOpCase{"ToLowByte", Op(K::ToLowByte, "X", "B"), {"vX_SRC(5) := reg_B;", "vX_LOAD(5) := '1';"}},
        MicroOpCase{"FromLowByte", Op(K::FromLowByte, "B", "X"), {"vB_SRC(5) := reg_X;", "vB_LOAD(5) := '1';"}},
        MicroOpCase{"ToHighByte", Op(K::ToHighByte, "X", "B"), {"vX_SRC(5) := reg_BtoH;", "vX_LOAD(5) := '1';"}},
        MicroOpCase{"FromHighByte", Op(K::FromHighByte, "B", "X"), {"vB_SRC(5) := reg_XH;", "vB_LOAD(5) := '1';"}},
        MicroOpCase{"Inc", Op(K::IncRegister, "PC", "inc"), {"vPC_SRC(5) := reg_INC;", "vPC_LOAD(5) := '1';"}},
        MicroOpCase{"Dec", Op(K::DecRegister, "X", "dec"), {"vX_SRC(5) := reg_DEC;", "vX_LOAD(5) := '1';"}},
        MicroOpCase{"MemRead", Op(K::MemRead, "MDR", "mem"), {"vMDR_SRC(5) := reg_MEM;", "vMDR_LOAD(5) := '1';"}},
        MicroOpCase{"MemWriteConditional",
                    Conditional(Op(K::MemWrite, "", "WR", "", "", -1), 1, 1),
                    {"vMEM_WRITE_COND(5) := \"001\";\t -- S:Z:C", "vMEM_WRITE_COND_V(5) := \"001\";\t -- S:Z:C",
                     "vMEM_WRITE(5) := '1';"}},
        MicroOpCase{"SetZeroFlagIsCarry", Op(K::SetFlag, "Z", "0", "", "", 1, 0),
                    {"vC_FLAG_LOAD(5) := '1';", "vC_FLAG(5) := '0';"}},
        MicroOpCase{"SetFlagTwoIsOne", Op(K::SetFlag, "C", "2", "", "", 0, 2),
                    {"vC_FLAG_LOAD(5) := '1';", "vC_FLAG(5) := '1';"}},
        MicroOpCase{"StepJumpConditional", Conditional(Op(K::StepJump, "ControlStep", "3", "", "", -1, 3), 2, 0),
                    {"vCS_LOAD_COND(5) := \"010\";\t -- S:Z:C", "vCS_LOAD_COND_V(5) := \"000\";\t -- S:Z:C",
                     "vCS_LOAD(5) := '1';", "vCS_TARGET(5) := 3;"}},
        MicroOpCase{"Halt", Op(K::SetStrobe, "H", "1", "", "", -1, 1),
                    {"vH_FLAG_LOAD(5) := '1';", "vH_FLAG(5) := '1';"}},
        MicroOpCase{"HaltSevenIsOne", Op(K::SetStrobe, "H", "7", "", "", -1, 7),
                    {"vH_FLAG_LOAD(5) := '1';", "vH_FLAG(5) := '1';"}},
        MicroOpCase{"WriteStrobe", Conditional(Op(K::SetStrobe, "WR", "1", "", "", -1, 1), 1, 1), {}},
        MicroOpCase{"NoKind", Conditional(Op(K::None, "PC", "MAR"), 1, 1), {}},
        MicroOpCase{"AluAdd", Op(K::Alu, "AC", "AC", "+", "B", 6),
                    {"vALUfunc(5) := alu_add;", "vALUs2_SRC(5) := reg_B;", "vIS_WIDE(5) := '0';",
                     "vAC_LOAD(5) := '1';"}},
        MicroOpCase{"AluConditionalTwice", Conditional(Op(K::Alu, "WA", "WA", "-c", "X", 8), 4, 4),
                    {"vALU_COND(5) := \"100\";\t -- S:Z:C", "vALU_COND_V(5) := \"100\";\t -- S:Z:C",
                     "vALUfunc(5) := alu_sbc;", "vALUs2_SRC(5) := reg_X;", "vIS_WIDE(5) := '1';",
                     "vWA_LOAD_COND(5) := \"100\";\t -- S:Z:C", "vWA_LOAD_COND_V(5) := \"100\";\t -- S:Z:C",
                     "vWA_LOAD(5) := '1';"}},
        MicroOpCase{"AluFlagsOnly", Op(K::Alu, "", "AC", "-", "B", -1),
                    {"vALUfunc(5) := alu_sub;", "vALUs2_SRC(5) := reg_B;", "vIS_WIDE(5) := '0';"}},
        MicroOpCase{"AluShiftUsesDestination", Op(K::Alu, "AC", "AC", ">>a", "", 6),
                    {"vALUfunc(5) := alu_sra;", "vALUs2_SRC(5) := reg_AC;", "vIS_WIDE(5) := '0';",
                     "vAC_LOAD(5) := '1';"}},
        MicroOpCase{"AluPairShiftUsesRight", Op(K::AluPair, "WA", "WA", "<<", "MDRW", 8),
                    {"vALUfunc(5) := alu_sll;", "vALUs2_SRC(5) := reg_MDRW;", "vIS_WIDE(5) := '1';",
                     "vWA_LOAD(5) := '1';"}},
        MicroOpCase{"ShorthandInc", Op(K::Alu, "AC", "inc", "", "", 6),
                    {"vALUfunc(5) := alu_inc;", "vALUs2_SRC(5) := reg_AC;", "vIS_WIDE(5) := '0';",
                     "vAC_LOAD(5) := '1';"}},
        MicroOpCase{"ShorthandNegOnWide", Op(K::Alu, "WA", "neg", "", "", 8),
                    {"vALUfunc(5) := alu_neg;", "vALUs2_SRC(5) := reg_WA;", "vIS_WIDE(5) := '1';",
                     "vWA_LOAD(5) := '1';"}},
        MicroOpCase{"PassIntoAccumulator", Op(K::Alu, "AC", "B", "", "", 6),
                    {"vALUfunc(5) := alu_pass_s2;", "vALUs2_SRC(5) := reg_B;", "vIS_WIDE(5) := '0';",
                     "vAC_LOAD(5) := '1';"}},
        MicroOpCase{"PassHighIntoAc", Wide(Op(K::Alu, "AC", "X", "", "", 6), W::FromHigh),
                    {"vALUfunc(5) := alu_pass_s2h;", "vALUs2_SRC(5) := reg_X;", "vIS_WIDE(5) := '0';",
                     "vAC_LOAD(5) := '1';"}},
        MicroOpCase{"PassIntoHighOfWa", Wide(Op(K::Alu, "WA", "AC", "", "", 8), W::IntoHigh),
                    {"vALUfunc(5) := alu_passh_s2;", "vALUs2_SRC(5) := reg_AC;", "vIS_WIDE(5) := '1';",
                     "vWA_LOAD(5) := '1';"}},
        MicroOpCase{"PairPassIgnoresHigh", Wide(Op(K::AluPair, "AC", "MDRW", "", "", 6), W::FromHigh),
                    {"vALUfunc(5) := alu_pass_s2;", "vALUs2_SRC(5) := reg_MDRW;", "vIS_WIDE(5) := '0';",
                     "vAC_LOAD(5) := '1';"}},
        MicroOpCase{"ExplicitPassHasNoName", Op(K::Alu, "AC", "AC", "=", "B", 6),
                    {"vALUfunc(5) := alu_;", "vALUs2_SRC(5) := reg_B;", "vIS_WIDE(5) := '0';",
                     "vAC_LOAD(5) := '1';"}}),
    [](const ::testing::TestParamInfo<MicroOpCase>& param) { return std::string(param.param.label); });

// The match is exact: "ADD" and "+ " with a trailing blank give an empty name. The pass operators
// "=" and "=h" have no name here either, which is why the explicit pass in the table above ends in
// a bare `alu_`.
TEST(AluFunctionNameTest, MapsEveryOperationName) {
  const std::vector<std::pair<std::string, std::string>> names = {
      {"+", "add"},   {"+c", "adc"},  {"-", "sub"},   {"-c", "sbc"}, {"&", "and"},  {"|", "or"},
      {"^", "xor"},   {">>", "srl"},  {">>c", "srr"}, {"<<", "sll"}, {"<<c", "slr"}, {">>a", "sra"},
      {"inc", "inc"}, {"dec", "dec"}, {"cmp", "cmp"}, {"neg", "neg"}, {"=", ""},    {"=h", ""},
      {"", ""},       {"ADD", ""},    {"+ ", ""}};
  for (const auto& [op, name] : names) {
    EXPECT_EQ(AluFunctionName(op), name) << op;
  }
}

TEST(ConditionLinesTest, WritesMaskAndValueAsSZC) {
  std::string out;
  // A mask of 0 means unconditional, so nothing is written even though the value is 7.
  WriteConditionLines(out, 4, 0, 7, "PC", "_LOAD");
  EXPECT_EQ(out, "");
  // Mask 5 is 101 and tests S and C, and value 4 is 100, so S must be set and C clear. The empty
  // suffix gives the plain name vMEM_WRITE_COND, where a register load would have _LOAD in
  // between, and stage 12 shows that the index may have two digits.
  WriteConditionLines(out, 12, 5, 4, "MEM_WRITE", "");
  EXPECT_EQ(out, Lines({"vMEM_WRITE_COND(12) := \"101\";\t -- S:Z:C", "vMEM_WRITE_COND_V(12) := \"100\";\t -- S:Z:C"}));
}

}  // namespace
