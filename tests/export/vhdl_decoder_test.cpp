/*
 * Checks the VHDL decoder text generated from small instruction sets. Each test loads a set,
 * generates the file and compares either the whole text with a golden file or one part of it.
 * CasePart cuts out the arms of the MDR or IR case, and Tail cuts out what follows the decode
 * process. Which instructions appear depends on the used-only flag and on earlier FindInstruction
 * calls, so their order within a test matters. The last tests cover refused names and failed
 * writes.
 */
#include "export/vhdl_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "decoder_fixture.h"
#include "export/export_commands.h"
#include "file_support.h"

namespace {

// A missing golden file reads as an empty string, so the comparison fails and does not pass
// unnoticed.
std::string Golden(const std::string& name) { return ReadBytes(std::string(QUILLON_EXPORT_GOLDEN_DIR) + "/" + name); }

// The lines between `start` and the `when others` line that closes its case.
std::string CasePart(const std::string& text, const std::string& start) {
  // Takes the first match. The tail can hold a second `case MDR is`, which comes later in the text
  // and so is not picked up.
  const size_t begin = text.find(start + "\r\n");
  if (begin == std::string::npos) {
    // Returned as text, so that a failed comparison shows which case was not found.
    return "(missing " + start + ")";
  }
  // The 2 skips the CR LF after the start line.
  const size_t from = begin + start.size() + 2;
  return text.substr(from, text.find("\t\twhen others => null;\r\n", from) - from);
}

// Lets expected text be written with plain LF, while the generated file has CR LF on every
// platform.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += '\r';
    }
    out += c;
  }
  return out;
}

// Everything after the decode process: the CS_NEXT2 part and the end of the architecture.
std::string Tail(const std::string& text) {
  const std::string endOfProcess = "\t\tend loop;\r\n\tend process;\r\n";
  // rfind takes the last match, so everything up to the end of the process is dropped.
  return text.substr(text.rfind(endOfProcess) + endOfProcess.size());
}

// One unconditional step in stage 3 and one conditional step in stage 4, so both the MDR and the
// IR case get content.
const char kWorkedExample[] =
    "ADD AC, B\n"
    "\topcode 00100001\n"
    "\t3:AC <- AC + B\n"
    "\t4&nc:PC <- inc\n";

class DecoderTest : public DecoderFixture {};

TEST_F(DecoderTest, WorkedExampleMatchesTheGoldenFilesByteForByte) {
  LoadSet(kWorkedExample);
  // The first flag selects the pipelined form. Both calls write to the same file name, so the
  // second also replaces an existing file.
  EXPECT_EQ(Generate(1, 0), Golden("add_pipelined.vhd"));
  EXPECT_EQ(Generate(0, 0), Golden("add_plain.vhd"));
  EXPECT_TRUE(messages.errors.empty());
}

TEST_F(DecoderTest, ArmsFollowListOrderAndStageRules) {
  LoadSet(
      "ONE\n\topcode 00000011\n\t3:B <- AC, X <- B\n\n"
      "TWO\n\topcode 100000011\n\t4:WR <- 1\n\t5:H <- 1\n");
  const std::string text = Generate(1, 0);
  // TWO comes first (list order); its empty stage 3 gets `null`. Its opcode differs
  // from ONE's only above bit 7, so both share a choice.
  EXPECT_EQ(CasePart(text, "\t\tcase MDR is"), Crlf("\t\twhen \"00000011\" =>\t-- TWO\n"
                                                    "\t\t\t-- 3\n"
                                                    "\t\t\tnull;\n"
                                                    "\t\twhen \"00000011\" =>\t-- ONE\n"
                                                    "\t\t\t-- 3\n"
                                                    "\t\t\tvX_SRC(3) := reg_B;\n"
                                                    "\t\t\tvX_LOAD(3) := '1';\n"
                                                    "\t\t\tvB_SRC(3) := reg_AC;\n"
                                                    "\t\t\tvB_LOAD(3) := '1';\n"));
  // Stage 3 went to the MDR case, so only later stages are listed here. Setting WR gives no line,
  // which leaves stage 4 with its heading alone. vCS_NEXT is set in the last stage of each
  // instruction: 5 for TWO and 3 for ONE.
  EXPECT_EQ(CasePart(text, "\t\tcase IR is"), Crlf("\t\twhen \"00000011\" =>\t-- TWO\n"
                                                   "\t\t\t-- 4\n"
                                                   "\t\t\t-- 5\n"
                                                   "\t\t\tvH_FLAG_LOAD(5) := '1';\n"
                                                   "\t\t\tvH_FLAG(5) := '1';\n"
                                                   "\t\t\tvCS_NEXT(5) := '1';\n"
                                                   "\t\twhen \"00000011\" =>\t-- ONE\n"
                                                   "\t\t\tvCS_NEXT(3) := '1';\n"));
}

// SKIP has no steps and NOP and WAIT end before stage 3, so none of them gets an arm in the decode
// process. Only one such instruction is named in the CS_NEXT2 part, and NOP wins as the first in
// the file.
TEST_F(DecoderTest, ShortInstructionIsTheFirstInTheFileAmongThoseEmitted) {
  LoadSet(
      "NOP\n\topcode 00000000\n\t2:IR <- MDR\n\n"
      "SKIP\n\topcode 00000101\n\n"
      "LONG\n\topcode 00000110\n\t3:B <- AC\n\n"
      "WAIT\n\topcode 1000000111\n\t1:PC <- inc\n");
  std::string text = Generate(1, 0);
  EXPECT_EQ(Tail(text), Crlf("\tprocess( MDR )\n"
                             "\tbegin\n"
                             "\t\tcase MDR is\n"
                             "\t\twhen \"00000000\" =>\t-- NOP\n"
                             "\t\t\tCS_NEXT2 <= '1';\n"
                             "\t\twhen others =>\n"
                             "\t\t\tCS_NEXT2 <= '0';\n"
                             "\t\tend case;\n"
                             "\tend process;\n"
                             "\n"
                             "end RTL;\n"));
  EXPECT_EQ(text.find("SKIP"), std::string::npos);
  EXPECT_EQ(text.find("WAIT"), std::string::npos);

  // These lookups are made for their effect: they mark the two instructions as used, which the
  // used-only run below depends on. WAIT is looked up first but SKIP is written, so the order in
  // the file decides and not the order of use.
  ASSERT_NE(FindInstruction("WAIT"), nullptr);
  ASSERT_NE(FindInstruction("SKIP"), nullptr);
  text = Generate(0, 1);
  EXPECT_NE(Tail(text).find("\t\twhen \"00000101\" =>\t-- SKIP\r\n"), std::string::npos);
  EXPECT_EQ(text.find("NOP"), std::string::npos);
  EXPECT_EQ(text.find("LONG"), std::string::npos);
}

// No FindInstruction call comes before the export, so no instruction counts as used. Both cases
// then have no arms, and with no short instruction left CS_NEXT2 becomes a constant assignment
// without a process.
TEST_F(DecoderTest, UsedOnlyWithNothingUsedLeavesOnlyTheFrame) {
  LoadSet(kWorkedExample);
  const std::string text = Generate(1, 1);
  EXPECT_EQ(CasePart(text, "\t\tcase MDR is"), "");
  EXPECT_EQ(CasePart(text, "\t\tcase IR is"), "");
  EXPECT_EQ(Tail(text), "\tCS_NEXT2 <= '0';\r\nend RTL;\r\n");
}

TEST_F(DecoderTest, AliasesAreNeverReadStageByStage) {
  // The first alias has control-step lines and so a last stage, but no stage table.
  LoadSet(
      "ADD AC B\n\topcode 00000001\n\t3:AC <- AC + B\n\n"
      "PLUS AC B\n\talias ADD AC B\n\topcode 00000111\n\t4:B <- AC\n\n"
      "SUM AC B\n\talias ADD AC B\n");
  const std::string text = Generate(1, 0);
  // PLUS AC B has its own opcode 7 but gets `null` in stage 3, not the steps of ADD AC B.
  EXPECT_EQ(CasePart(text, "\t\tcase MDR is"), Crlf("\t\twhen \"00000111\" =>\t-- PLUS AC B\n"
                                                    "\t\t\t-- 3\n"
                                                    "\t\t\tnull;\n"
                                                    "\t\twhen \"00000001\" =>\t-- ADD AC B\n"
                                                    "\t\t\t-- 3\n"
                                                    "\t\t\tvALUfunc(3) := alu_add;\n"
                                                    "\t\t\tvALUs2_SRC(3) := reg_B;\n"
                                                    "\t\t\tvIS_WIDE(3) := '0';\n"
                                                    "\t\t\tvAC_LOAD(3) := '1';\n"));
  // vCS_NEXT(4) directly follows the stage heading, so the alias's own step B <- AC yields no
  // lines although it sets the last stage.
  EXPECT_NE(CasePart(text, "\t\tcase IR is").find(Crlf("-- PLUS AC B\n\t\t\t-- 4\n\t\t\tvCS_NEXT(4) := '1';\n")),
            std::string::npos);
  // With no step lines of its own, this alias counts as a short instruction and is named in the
  // CS_NEXT2 part.
  EXPECT_NE(Tail(text).find("-- SUM AC B"), std::string::npos);
}

TEST_F(DecoderTest, FileThatCannotBeCreatedIsReported) {
  LoadSet(kWorkedExample);
  const std::string file = dir.File("no-such-dir/inst_decode.vhd");
  EXPECT_EQ(GenerateInstDecode(file, 1, 0), 0);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_NE(messages.errors[0].find(file), std::string::npos);
  EXPECT_TRUE(dir.Names().empty());
}

// The last argument tells whether a program has been assembled. It matters only with used-only
// set: the second call is refused, while the third, with the full set, succeeds without an
// assembly. Both refusals leave their message in the list in call order and create no file.
TEST_F(DecoderTest, CommandRefusesEmptyNameAndUsedOnlyBeforeAssembly) {
  LoadSet(kWorkedExample);
  const std::string file = dir.File("inst_decode.vhd");
  EXPECT_EQ(ExportInstDecodeFile("", 0, 0, 1), 0);
  EXPECT_EQ(ExportInstDecodeFile(file, 1, 1, 0), 0);
  EXPECT_EQ(messages.errors,
            (std::vector<std::string>{"VHDLファイル名を指定してください", "プログラムがまだアセンブルされていません"}));
  EXPECT_TRUE(dir.Names().empty());
  EXPECT_EQ(ExportInstDecodeFile(file, 1, 0, 0), 1);
  EXPECT_EQ(ReadBytes(file), Golden("add_pipelined.vhd"));
}

}  // namespace
