/*
 * Assembles short programs through the fixture and compares memory, listing rows, labels, the
 * address index and the messages with exact expectations. Two results have to be told apart: the
 * return value is 1 when the program was read through to its end, while assembled is 1 only if, in
 * addition, no two lines with bytes start at the same address. The index can be searched only in
 * that second case. The parameterized suites run one check over many programs, and the file tests
 * at the end go through a real path instead of text in memory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "assembler_fixture.h"

namespace {

TEST_F(AssemblerTest, AssemblesAProgramIntoMemoryRowsAndIndex) {
  ASSERT_EQ(Assemble("start: LD AC,($1F)   # load\n"
                     "\tJMP start+1\n"
                     "\n"
                     "data:  db 'A'\n"
                     "       dw $1234\n"
                     "# end\n"),
            1);
  EXPECT_EQ(assembled, 1);
  EXPECT_TRUE(messages.errors.empty());
  // LD takes addresses 0 and 1, JMP 2 to 4 with start+1 = 1 as a high-byte-first operand, db 5,
  // and dw 6 and 7.
  const uint8_t expected[] = {0x12, 0x1F, 0x20, 0x00, 0x01, 0x41, 0x12, 0x34};
  for (size_t i = 0; i < sizeof expected; ++i) EXPECT_EQ(machine.memory[i], expected[i]) << i;

  ASSERT_EQ(assembler.rowCount, 6);
  ASSERT_EQ(assembler.rows.size(), 6u);
  struct RowCase {
    int32_t address;
    const char* code;
    const char* label;
    const char* source;
  };
  // Each source line has a row, even a blank or comment line; address -1 marks a row without
  // bytes. The label is split off the source text, but the comment stays in it.
  const RowCase rows[] = {{0, "12 1F", "start", "LD AC,($1F)   # load"},
                          {2, "20 00 01", "", "JMP start+1"},
                          {-1, "", "", ""},
                          {5, "41", "data", "db 'A'"},
                          {6, "12 34", "", "dw $1234"},
                          {-1, "", "", "# end"}};
  for (int32_t i = 0; i < 6; ++i) {
    const ListingRow& row = assembler.rows[static_cast<size_t>(i)];
    EXPECT_EQ(row.lineIndex, i);
    EXPECT_EQ(row.address, rows[i].address) << i;
    EXPECT_EQ(row.codeText, rows[i].code) << i;
    EXPECT_EQ(row.label, rows[i].label) << i;
    EXPECT_EQ(row.sourceText, rows[i].source) << i;
    EXPECT_EQ(assembler.RowAddress(i), rows[i].address) << i;
  }
  // One past the last row answers -1 as well, so callers cannot tell it from a row without bytes.
  EXPECT_EQ(assembler.RowAddress(6), -1);

  for (const int32_t address : {0, 2, 5, 6}) {
    const AddressIndexEntry* entry = assembler.FindAddress(address);
    ASSERT_NE(entry, nullptr) << address;
    EXPECT_EQ(assembler.rows[static_cast<size_t>(entry->row)].address, address);
    EXPECT_EQ(entry->breakpoint, 0);
  }
  // Address 1 holds the operand of LD; the index knows start addresses only.
  EXPECT_EQ(assembler.FindAddress(1), nullptr);
  EXPECT_EQ(assembler.labels.Find("start")->address, 0);
  EXPECT_EQ(assembler.labels.Find("data")->address, 5);
  EXPECT_EQ(assembler.pass, CodePass);
}

TEST_F(AssemblerTest, MarksOnlyTheInstructionsUsed) {
  ASSERT_EQ(Assemble("HALT\n"), 1);
  for (CInstruction* instruction = g_instructions; instruction; instruction = instruction->next) {
    EXPECT_EQ(instruction->used, instruction->name == "HALT" ? 1 : 0) << instruction->name;
  }
  // The second program has no HALT, so its flag must fall back to 0: the marks do not add up over
  // assemblies. The definition is matched with its operand, hence the name "NOP arg".
  ASSERT_EQ(Assemble("NOP 1\n"), 1);
  for (CInstruction* instruction = g_instructions; instruction; instruction = instruction->next) {
    EXPECT_EQ(instruction->used, instruction->name == "NOP arg" ? 1 : 0) << instruction->name;
  }
}

TEST_F(AssemblerTest, LabelsTakeTheAddressBeforeTheirLine) {
  // db 1 fills address 0, so alone and L are both 1: the label on an org line is set before org
  // moves the address. M then gets 5, and N gets 6 after the one byte of db 2.
  ASSERT_EQ(Assemble("db 1\nalone:\nL: org 5\nM: db 2\nN: HALT\n"), 1);
  EXPECT_EQ(assembler.labels.Find("alone")->address, 1);
  EXPECT_EQ(assembler.labels.Find("L")->address, 1);
  EXPECT_EQ(assembler.labels.Find("M")->address, 5);
  EXPECT_EQ(assembler.labels.Find("N")->address, 6);
  EXPECT_EQ(assembler.rows[2].label, "L");
  EXPECT_EQ(assembler.rows[2].address, -1);
}

TEST_F(AssemblerTest, OrgToALabelFurtherDownRunsIntoTheLimit) {
  ASSERT_EQ(Assemble("db 7\norg later\n\ndb 1\nlater: db 2\n"), 0);
  EXPECT_EQ(messages.errors, std::vector<std::string>{"4行目: メモリアドレスが使用可能上限 511 を超えました"});
  EXPECT_EQ(assembler.message, messages.errors.back());
  EXPECT_EQ(assembled, 0);
  // Rows of the lines read so far, no address table, no index.
  EXPECT_EQ(assembler.rows.size(), 4u);
  EXPECT_EQ(assembler.hasRowAddresses, 0);
  EXPECT_EQ(assembler.RowAddress(0), -1);
  EXPECT_EQ(assembler.FindAddress(0), nullptr);
  EXPECT_EQ(machine.memory[0], 7);  // bytes written before the failure stay
}

// The line is assembled at address 4, and code is the expected bytes as hex pairs, checked against
// both the listing text and memory.
struct BytesCase {
  std::string line;
  std::string code;
};

class DirectiveBytesTest : public AssemblerTest, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(DirectiveBytesTest, WritesTheValueHighByteFirst) {
  // A value none of the cases writes, so a byte that was never stored shows up in the comparison.
  machine.memory[4] = 0xEE;
  ASSERT_EQ(Assemble("org 4\n" + GetParam().line + "\n"), 1);
  EXPECT_EQ(assembled, 1);
  const ListingRow& row = assembler.rows[1];
  EXPECT_EQ(row.address, 4);
  EXPECT_EQ(row.codeText, GetParam().code);
  std::string written;
  // Each byte is two digits and all but the last have a space after them: "21 12 34" has 8
  // characters, (8 + 1) / 3 = 3 bytes.
  for (int32_t address = 4; address < 4 + static_cast<int32_t>((row.codeText.size() + 1) / 3); ++address) {
    written += FormatText(written.empty() ? "%02X" : " %02X", machine.memory[address]);
  }
  EXPECT_EQ(written, GetParam().code);
}

// Only the first value of a list is used, and values are cut to the size of the directive: 300 is
// $12C and leaves 2C, $12345 leaves 23 45. The operand form picks the opcode, 12 for the
// parenthesized address and 13 for the plain value. NOP accepts an operand but stays one byte
// long.
INSTANTIATE_TEST_SUITE_P(
    Lines, DirectiveBytesTest,
    ::testing::Values(BytesCase{"db 1,2,3", "03"}, BytesCase{"dw 1,2", "00 02"}, BytesCase{"db 300", "2C"},
                      BytesCase{"db -1", "FF"}, BytesCase{"dw -2", "FF FE"}, BytesCase{"dw $12345", "23 45"},
                      BytesCase{"Db 5", "05"}, BytesCase{"DW 7", "00 07"}, BytesCase{"db 'A'", "41"},
                      BytesCase{"LD AC,($1F)", "12 1F"}, BytesCase{"LD AC, -1", "13 FF"},
                      BytesCase{"NOP $1234", "02"}, BytesCase{"CALL $1234", "21 12 34"},
                      BytesCase{"CALL -2", "21 FF FE"}, BytesCase{"db 0x10", "00"}));

TEST_F(AssemblerTest, ConstantErrorsAreShownOnceAndDoNotStop) {
  ASSERT_EQ(Assemble("db 1\ndb 0x10\n"), 1);
  EXPECT_EQ(assembled, 1);
  // Comparing the whole list also proves that the message comes once, however many passes read the
  // line.
  EXPECT_EQ(messages.errors, std::vector<std::string>{"2行目: 整数定数「0x10」の中に不正な文字が含まれています"});
}

TEST_F(AssemblerTest, UpperCaseOrgIsADirective) {
  ASSERT_EQ(Assemble("ORG 10\nDb 5\nDW 7\n"), 1);
  EXPECT_EQ(machine.memory[10], 5);
  // DW starts at 11 and puts its high byte there, so the 7 lands at 12.
  EXPECT_EQ(machine.memory[11], 0);
  EXPECT_EQ(machine.memory[12], 7);
}

TEST_F(AssemblerTest, KeepsMemoryTheProgramDoesNotWrite) {
  // Assembling does not clear memory first; bytes outside the program keep what they held before.
  machine.memory[100] = 0xAA;
  machine.memory[511] = 0xBB;
  ASSERT_EQ(Assemble("db 1\n"), 1);
  EXPECT_EQ(machine.memory[100], 0xAA);
  EXPECT_EQ(machine.memory[511], 0xBB);
}

// result is the expected return value of Assemble; an empty error means no message may appear.
struct LimitCase {
  std::string program;
  int32_t result;
  std::string error;
};

class MemoryLimitTest : public AssemblerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(MemoryLimitTest, StopsAtTheLastAddressAndBelowZero) {
  machine.memory[511] = 0xBB;
  EXPECT_EQ(Assemble(GetParam().program), GetParam().result);
  if (GetParam().error.empty()) {
    EXPECT_TRUE(messages.errors.empty());
  } else {
    EXPECT_EQ(messages.errors, std::vector<std::string>{GetParam().error});
  }
}

const char kLimitLine2[] = "2行目: メモリアドレスが使用可能上限 511 を超えました";

// The pairs sit on both sides of the limit: CALL has three bytes, so from 509 it ends exactly at
// 511 and from 510 it would need 512. The two extreme org values are the ends of the int32_t
// range, where adding the instruction's size must not wrap around into a valid address.
INSTANTIATE_TEST_SUITE_P(
    Programs, MemoryLimitTest,
    ::testing::Values(LimitCase{"org 510\nLD AC,(1)\n", 1, ""}, LimitCase{"org 511\ndb 1\n", 1, ""},
                      LimitCase{"org 511\nLD AC,(1)\n", 0, kLimitLine2}, LimitCase{"org 511\ndw 1\n", 0, kLimitLine2},
                      LimitCase{"org 512\ndb 1\n", 0, kLimitLine2}, LimitCase{"org 509\nCALL 1\n", 1, ""},
                      LimitCase{"org 510\nCALL 1\n", 0, kLimitLine2}, LimitCase{"org -1\ndb 1\n", 0, kLimitLine2},
                      LimitCase{"org -2\ndw 1\n", 0, kLimitLine2}, LimitCase{"org -1\nHALT\n", 0, kLimitLine2},
                      LimitCase{"org $FFFF\nHALT\n", 0, kLimitLine2},
                      LimitCase{"org 2147483647\ndw 1\nHALT\n", 0, kLimitLine2},
                      LimitCase{"org -2147483648\ndw 1\n", 0, kLimitLine2}));

TEST_F(AssemblerTest, LimitFailuresKeepEarlierBytesOnly) {
  ASSERT_EQ(Assemble("org 511\nLD AC,(1)\n"), 0);
  EXPECT_EQ(machine.memory[511], 0x12);  // the opcode went in before the operand failed
  EXPECT_EQ(assembler.rows[1].codeText, "12");
  machine.memory[511] = 0xBB;
  ASSERT_EQ(Assemble("org 511\ndw $1234\n"), 0);
  // Unlike an instruction, dw stores neither byte unless both fit, though the row text already
  // shows the two.
  EXPECT_EQ(machine.memory[511], 0xBB);
  EXPECT_EQ(assembler.rows[1].codeText, "12 34");
}

struct MessageCase {
  std::string program;
  std::string error;
};

class PassMessageTest : public AssemblerTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PassMessageTest, FailsWithTheMessage) {
  EXPECT_EQ(Assemble(GetParam().program), 0);
  EXPECT_EQ(assembled, 0);
  // Exactly one message may appear: the first error ends the assembly.
  EXPECT_EQ(messages.errors, std::vector<std::string>{GetParam().error});
  EXPECT_EQ(assembler.message, GetParam().error);
}

// Source text is Shift-JIS and messages are UTF-8, so the escaped label bytes come back as
// readable characters in the expected text. A repeated label is reported at its second line. An
// undefined label and an unknown instruction share one message, since either way no definition
// matches the line.
INSTANTIATE_TEST_SUITE_P(
    Programs, PassMessageTest,
    ::testing::Values(
        MessageCase{"HALT\n  :LD AC\n", "2行目: ラベルが異常です"},
        MessageCase{"L: db 1\nM:\nL: db 2\n", "3行目: ラベル L はすでに他の行で使用されています"},
        MessageCase{"\x83\x89\x83x\x83\x8B: db 1\n\x83\x89\x83x\x83\x8B: db 2\n",
                    "2行目: ラベル ラベル はすでに他の行で使用されています"},
        MessageCase{"db 1\ndb\n",
                    "2行目: db は未知の命令です(GetInstBytes)\n　　　　または未定義のラベルを参照しています"},
        MessageCase{"JMP nowhere\n",
                    "1行目: JMP nowhere は未知の命令です(GetInstBytes)\n　　　　または未定義のラベルを参照しています"},
        MessageCase{"ZERO\n", "1行目: ZERO は未知の命令です(GetInstBytes)\n　　　　または未定義のラベルを参照しています"},
        MessageCase{"HALT\nNOSIZE\n",
                    "2行目: NOSIZE のバイト数が定義されてません\n　　　　命令定義でnbyteを正しく設定しているか確認してください"},
        MessageCase{"NEG\n",
                    "1行目: NEG のバイト数 -2 は不正です\n　　　　命令定義でnbyteを正しく設定しているか確認してください"},
        MessageCase{"HALT\nBIG\n", "2行目: BIG のopcode 8006 は大きすぎます\n　　　　opcodeは7FFF以下にしてください"},
        MessageCase{"LD \x83\x89\n",
                    "1行目: LD ラ は未知の命令です(GetInstBytes)\n　　　　または未定義のラベルを参照しています"}));

TEST_F(AssemblerTest, DuplicateStartAddressesNameTheLowestRepeatedLine) {
  ASSERT_EQ(Assemble("org 0\nHALT\norg 0\nHALT\n"), 1);
  // The passes succeeded, so the return value is 1; the repeated address shows only here and in
  // the message.
  EXPECT_EQ(assembled, 0);
  EXPECT_EQ(messages.errors, std::vector<std::string>{"第 2 行において、アドレス 0 が重複して指定されています。"});
  // Rows and row addresses exist, but no index.
  EXPECT_EQ(assembler.rows.size(), 4u);
  EXPECT_EQ(assembler.RowAddress(1), 0);
  EXPECT_EQ(assembler.FindAddress(0), nullptr);
  EXPECT_EQ(assembler.index.Root(), nullptr);

  messages.errors.clear();
  ASSERT_EQ(Assemble("org $1A\nHALT\norg $1A\nHALT\norg $1A\nHALT\nHALT\n"), 1);
  EXPECT_EQ(messages.errors, std::vector<std::string>{"第 4 行において、アドレス 1A が重複して指定されています。"});
}

TEST_F(AssemblerTest, OverlappingBytesWithDistinctStartsPass) {
  // db 5 overwrites the low byte of the dw at 0 and 1. Only start addresses are compared, and 0
  // and 1 differ.
  ASSERT_EQ(Assemble("dw $1234\norg 1\ndb 5\n"), 1);
  EXPECT_EQ(assembled, 1);
  EXPECT_EQ(machine.memory[0], 0x12);
  EXPECT_EQ(machine.memory[1], 0x05);
}

TEST_F(AssemblerTest, ProgramsWithoutBytesAssembleWithAnEmptyIndex) {
  for (const char* program : {"", "# only\n\nL:\norg 5\n"}) {
    ASSERT_EQ(Assemble(program), 1) << program;
    EXPECT_EQ(assembled, 1);
    // A null root is normal here and no sign of failure; assembled tells this apart from the
    // duplicate case, where the root is null too.
    EXPECT_EQ(assembler.index.Root(), nullptr);
    EXPECT_EQ(assembler.hasRowAddresses, 1);
  }
  // Counts the second program, the last one assembled: comment, blank line, label and org.
  EXPECT_EQ(assembler.rowCount, 4);
}

TEST_F(AssemblerTest, SourceColumnShowsTheLineAsTheListDrawsIt) {
  ASSERT_EQ(Assemble("L1:\tHALT\t# a&b\n"), 1);
  // The tab becomes spaces and & is doubled, the usual way to draw a literal & where a single one
  // would mark an access key.
  EXPECT_EQ(assembler.rows[0].sourceText, "HALT    # a&&b");
}

TEST_F(AssemblerTest, ClearEmptiesEverythingButThePath) {
  ASSERT_EQ(Assemble("L: HALT\n"), 1);
  assembler.Clear();
  EXPECT_TRUE(assembler.rows.empty());
  EXPECT_EQ(assembler.labels.Size(), 0u);
  EXPECT_EQ(assembler.hasRowAddresses, 0);
  EXPECT_EQ(assembler.FindAddress(0), nullptr);
}

TEST_F(AssemblerTest, BreakpointsLiveInTheIndexUntilTheNextAssembly) {
  ASSERT_EQ(Assemble("HALT\nHALT\n"), 1);
  assembler.FindAddress(1)->breakpoint = 1;
  EXPECT_EQ(assembler.FindAddress(1)->breakpoint, 1);
  EXPECT_EQ(assembler.FindAddress(0)->breakpoint, 0);
  // The index is rebuilt even for identical text, which drops the flags. To keep them, take
  // BreakpointLines before assembling and carry them over afterwards.
  ASSERT_EQ(Assemble("HALT\nHALT\n"), 1);
  EXPECT_EQ(assembler.FindAddress(1)->breakpoint, 0);
}

// Gives each test its own folder, named after the test, and removes it with its contents
// afterwards.
class AssemblerFileTest : public AssemblerTest {
 protected:
  void SetUp() override {
    AssemblerTest::SetUp();
    directory = std::filesystem::temp_directory_path() /
                ("quillon_asm_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(directory);
  }
  void TearDown() override {
    std::filesystem::remove_all(directory);
    AssemblerTest::TearDown();
  }
  std::filesystem::path directory;
};

TEST_F(AssemblerFileTest, ReadsTheFileInEveryPass) {
  const std::string path = (directory / "prog.asm").string();
  // Binary mode keeps the \r\n as written. The last line has no line end and must still be read,
  // with L at 2 + 3 = 5.
  std::ofstream(path, std::ios::binary) << "start: LD AC,(2)\r\n\tJMP start\r\nL:";
  ASSERT_EQ(assembler.Assemble(path, assembled), 1);
  EXPECT_EQ(assembled, 1);
  EXPECT_EQ(assembler.sourcePath, path);
  EXPECT_EQ(assembler.rowCount, 3);
  EXPECT_EQ(assembler.rows[2].label, "L");
  EXPECT_EQ(assembler.labels.Find("L")->address, 5);
  EXPECT_EQ(machine.memory[4], 0x00);
  EXPECT_EQ(assembler.rows[1].codeText, "20 00 00");
}

TEST_F(AssemblerFileTest, AMissingFileFailsWithoutReading) {
  const std::string path = (directory / "missing.asm").string();
  EXPECT_EQ(assembler.Assemble(path, assembled), 0);
  EXPECT_EQ(assembled, 0);
  EXPECT_EQ(messages.errors, std::vector<std::string>{"アセンブリプログラムファイル " + path + " を開けません"});
  EXPECT_TRUE(assembler.rows.empty());
}

TEST_F(AssemblerFileTest, AFolderIsNoProgramFile) {
  // The path exists, so testing for existence alone would not turn it down; the message is the
  // same as for a missing file.
  const std::string path = directory.string();
  EXPECT_EQ(assembler.Assemble(path, assembled), 0);
  EXPECT_EQ(assembled, 0);
  EXPECT_EQ(messages.errors, std::vector<std::string>{"アセンブリプログラムファイル " + path + " を開けません"});
}

}  // namespace
