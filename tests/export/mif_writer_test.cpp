/*
 * Checks the MIF file written from an assembled program: its layout, its line ends and the errors
 * that stop it. The fixture loads a small instruction set, Assemble saves a program to disk and
 * assembles it, and WriteMif exports it and reads the result back. The export reads the source
 * file again, so the program must still be on disk, and its text at that moment decides the
 * output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "assembler/assembler.h"
#include "export/export_commands.h"
#include "file_support.h"
#include "isa/instruction.h"
#include "support/core_fixture.h"

namespace {

// The fixed text before the first data line. Tests append their data lines and the closing END to
// it.
const char kHeader[] =
    "DEPTH = 512;\t% Memory depth and width are required\t%\n"
    "WIDTH = 8;\t% Enter a decimal number\t%\n"
    "\n"
    "ADDRESS_RADIX = HEX;\t% Address and value radixes are optional\t%\n"
    "DATA_RADIX = HEX;\t% Enter BIN, DEC, HEX, or OCT; unless \t%\n"
    "\t\t\t% otherwise specified, radixes = HEX\t%\n"
    "\n"
    "-- Specify values for addresses, which can be single address or range\n"
    "\n"
    "CONTENT\n"
    "\tBEGIN\n";

// The two JP entries differ only in operand kind, so the opcode in the output tells which one
// matched. NOSIZE lacks a byte count, and BIG has a 16-bit opcode but a size of one byte. Both
// exist to provoke errors.
const char kInstructionSet[] =
    "LD AC (arg)\n\topcode 00010010\n\tnbyte 2\n\n"
    "HALT\n\topcode 00000001\n\tnbyte 1\n\n"
    "JP arg\n\topcode 00100000\n\tnbyte 3\n\n"
    "JP label\n\topcode 00100001\n\tnbyte 3\n\n"
    "NOSIZE\n\topcode 00000011\n\n"
    "BIG\n\topcode 1000000000000110\n\tnbyte 1\n";

class MifTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // A fatal failure in SetUp keeps the test body from running without an instruction set.
    ASSERT_EQ(LoadInstructionsFromText(kInstructionSet), 1);
  }
  void TearDown() override {
    ClearInstructions();
    CoreFixture::TearDown();
  }

  // Assembles `program` from a file, as the open command does; the passes' result.
  int32_t Assemble(const std::string& program) {
    WriteBytes(programFile, program);
    return assembler.Assemble(programFile, assembled);
  }

  // The file as written with the platform's line ends, read back with LF ends.
  std::string WriteMif() {
    EXPECT_EQ(ExportMifFile(assembler, mifFile), 1);
    return WithoutPlatformLineEnds(ReadBytes(mifFile));
  }

  // Must be declared before the two file names, whose initialisers call it. Members are
  // initialised in the order of declaration.
  TempDir dir;
  std::string programFile = dir.File("prog.asm");
  std::string mifFile = dir.File("kvt3.mif");
  CAssembler assembler;
  int32_t assembled = -1;
};

TEST_F(MifTest, WorkedExample) {
  // LD takes two bytes, opcode 00010010 = 12 and operand 1F, so the character lands at address 2
  // as 41. Only the first byte of a statement carries the pattern as a comment.
  ASSERT_EQ(Assemble("start: LD AC,($1F)\ndb 'A'\n"), 1);
  EXPECT_EQ(WriteMif(), std::string(kHeader) +
                            "\t000 : 12;\t% LD AC (arg)\t%\n"
                            "\t001 : 1F;\n"
                            "\t002 : 41;\t% db arg\t%\n"
                            "END;\n");
  EXPECT_TRUE(messages.errors.empty());
}

TEST_F(MifTest, EveryLineEndsWithTheLineEndAskedFor) {
  ASSERT_EQ(Assemble("start: LD AC,($1F)\n"), 1);
  ASSERT_EQ(assembler.WriteMif(mifFile, LineEnd::CrLf), 1);
  const std::string crlf = ReadBytes(mifFile);
  ASSERT_EQ(assembler.WriteMif(mifFile, LineEnd::Lf), 1);
  const std::string lf = ReadBytes(mifFile);
  EXPECT_EQ(lf.find('\r'), std::string::npos);
  // Putting a CR before each LF must turn one form into the other, so the two files may differ in
  // nothing else.
  std::string expected;
  for (char c : lf) {
    if (c == '\n') expected += '\r';
    expected += c;
  }
  EXPECT_EQ(crlf, expected);
  EXPECT_NE(lf.find("\t000 : 12;\t% LD AC (arg)\t%\n\t001 : 1F;\nEND;\n"), std::string::npos);
}

TEST_F(MifTest, LinesFollowTheSourceWithPatternsAsComments) {
  // The comment line, the org lines and the lone label give no output. JP $1234 becomes 20 12 34,
  // high byte first, and -2 as a word becomes FF FE. The second org goes back to 4, yet its lines
  // stay behind those for 020, since source order counts and not address order. top+1 is 21 and
  // matches the label form of JP, opcode 21.
  ASSERT_EQ(Assemble("# only a comment\n"
                     "\torg $20\n"
                     "top:\n"
                     "\tJP $1234 # far\n"
                     "\tdw $1234\n"
                     "\torg 4\n"
                     "\tdb -1\n"
                     "\tdw -2\n"
                     "lab: HALT\n"
                     "\tJP top+1\n"),
            1);
  EXPECT_EQ(WriteMif(), std::string(kHeader) +
                            "\t020 : 20;\t% JP arg\t%\n"
                            "\t021 : 12;\n"
                            "\t022 : 34;\n"
                            "\t023 : 12;\t% dw arg\t%\n"
                            "\t024 : 34;\n"
                            "\t004 : FF;\t% db arg\t%\n"
                            "\t005 : FF;\t% dw arg\t%\n"
                            "\t006 : FE;\n"
                            "\t007 : 01;\t% HALT\t%\n"
                            "\t008 : 21;\t% JP label\t%\n"
                            "\t009 : 00;\n"
                            "\t00A : 21;\n"
                            "END;\n");
}

TEST_F(MifTest, LineWithoutDefinitionKeepsTheEarlierFile) {
  ASSERT_EQ(Assemble("\tHALT\n"), 1);
  const std::string good = WriteMif();
  // The program changed after the assembly: the writer reads the file as it is now.
  WriteBytes(programFile, "\tHALT\n\tdb 1\n\tSTOP here\n\tHALT\n");
  // Called directly because the WriteMif helper expects success. The two lines before STOP are
  // valid, so the failure comes midway, and still the earlier file must survive whole.
  EXPECT_EQ(assembler.WriteMif(mifFile), 0);
  EXPECT_EQ(messages.errors, std::vector<std::string>{"3行目: STOP here は未知の命令です(GetInstOpcode)"});
  EXPECT_EQ(WithoutPlatformLineEnds(ReadBytes(mifFile)), good);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"kvt3.mif", "prog.asm"}));
}

TEST_F(MifTest, ReportsTheSameProblemsAsTheCodePass) {
  // Constant errors are shown only when the last assembly reached its code pass.
  ASSERT_EQ(Assemble("\tdb 12$\n"), 1);
  messages.errors.clear();
  // The bad constant is reported again, yet the file is written: the helper expects a return of 1.
  WriteMif();
  EXPECT_EQ(messages.errors, std::vector<std::string>{"1行目: 16進定数「12$」には符号はつけられません"});

  // The code pass is not reached this time, so the export stays silent about 12$ and writes it as
  // 00. NOSIZE is reported but still takes one byte, its opcode 03.
  ASSERT_EQ(Assemble("\tdb 12$\n\tNOSIZE\n"), 0);  // stops in the address pass
  messages.errors.clear();
  EXPECT_EQ(WriteMif(), std::string(kHeader) +
                            "\t000 : 00;\t% db arg\t%\n"
                            "\t001 : 03;\t% NOSIZE\t%\n"
                            "END;\n");
  ASSERT_EQ(messages.errors.size(), 1u);
  // rfind with position 0 matches only at the start, so this tests a prefix and leaves the rest of
  // the message open.
  EXPECT_EQ(messages.errors[0].rfind("2行目: NOSIZE のバイト数が定義されてません", 0), 0u) << messages.errors[0];

  // The opcode 8006 needs two bytes but nbyte is 1. Unlike the missing size above, this makes the
  // writer return 0.
  ASSERT_EQ(Assemble("\tBIG\n"), 0);
  messages.errors.clear();
  EXPECT_EQ(assembler.WriteMif(mifFile), 0);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(messages.errors[0].rfind("1行目: BIG のopcode 8006 は大きすぎます", 0), 0u) << messages.errors[0];
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"kvt3.mif", "prog.asm"}));
}

TEST_F(MifTest, EmptyNameAndUnwritableFileAreReported) {
  ASSERT_EQ(Assemble("\tHALT\n"), 1);
  EXPECT_EQ(ExportMifFile(assembler, ""), 0);
  EXPECT_EQ(messages.errors, std::vector<std::string>{"MIFファイル名を指定してください"});
  messages.errors.clear();
  const std::string badFile = dir.File("missing/kvt3.mif");
  EXPECT_EQ(ExportMifFile(assembler, badFile), 0);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_NE(messages.errors[0].find(badFile), std::string::npos);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"prog.asm"});
}

}  // namespace
