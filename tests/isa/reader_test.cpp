/*
 * Pins down how instruction text becomes records: blocks separated by empty lines, header lines
 * that give the name, keyword lines, and numbered stage lines whose micro-operations are cut into
 * words. The tests pass text to LoadInstructionsFromText and read the outcome from g_instructions,
 * directly or through InFileOrder. Two orders run backwards: the newest record heads the list, and
 * within a stage the micro-operation written last comes first. Records without an opcode line have
 * opcode 0, so texts with several ordinary records give at most one of them no opcode.
 */
#include <gtest/gtest.h>

#include <string>

#include "isa/instruction.h"
#include "isa_fixture.h"

namespace {

using Reader = IsaFixture;

// Blanks, TABs and commas all separate words, and runs of them shrink to one space or vanish at
// the ends. A semicolon is an ordinary character, and case is kept.
TEST(NormalizePattern, JoinsWordsWithSingleSpaces) {
  EXPECT_EQ(NormalizePattern("ADD  AC ,B"), "ADD AC B");
  EXPECT_EQ(NormalizePattern("\tLD\t(X),,AC  "), "LD (X) AC");
  EXPECT_EQ(NormalizePattern(" , \t,"), "");
  EXPECT_EQ(NormalizePattern("mov Ac;b"), "mov Ac;b");
}

TEST_F(Reader, WorkedExample) {
  ASSERT_EQ(LoadInstructionsFromText("# load accumulator from the address in X\n"
                                     "LD  AC, (X)\n"
                                     "\topcode 00010010\n"
                                     "\tnbyte 1\n"
                                     "\t3:MAR <- X\n"
                                     "\t4:MDR <- mem\n"
                                     "\t5&nz:AC <- MDR, -> 0\n"
                                     "\n"),
            1);
  ASSERT_NE(g_instructions, nullptr);
  const CInstruction& ld = *g_instructions;
  EXPECT_EQ(ld.next, nullptr);
  EXPECT_EQ(ld.name, "LD AC (X)");
  // 00010010 in binary is 16 + 2.
  EXPECT_EQ(ld.opcode, 18);
  EXPECT_EQ(ld.nbyte, 1);
  EXPECT_EQ(ld.isAlias, 0);
  EXPECT_EQ(ld.maxStage, 5);
  // The vector is indexed by stage number, so a highest stage of 5 needs six lists; stages without
  // a line stay as empty lists.
  ASSERT_EQ(ld.stages.size(), 6u);
  for (int stage = 0; stage < 3; ++stage) EXPECT_TRUE(ld.stages[stage].empty());
  ASSERT_EQ(ld.stages[3].size(), 1u);
  EXPECT_EQ(ld.stages[3][0].destText, "MAR");
  EXPECT_EQ(ld.stages[3][0].arrowText, "<-");
  EXPECT_EQ(ld.stages[3][0].leftText, "X");
  EXPECT_EQ(ld.stages[4][0].leftText, "mem");
  ASSERT_EQ(ld.stages[5].size(), 2u);
  // The jump "-> 0" is stored as an assignment of 0 to ControlStep. It was written after "AC <-
  // MDR" and so stands before it.
  EXPECT_EQ(ld.stages[5][0].destText, "ControlStep");
  EXPECT_EQ(ld.stages[5][0].leftText, "0");
  EXPECT_EQ(ld.stages[5][1].destText, "AC");
  EXPECT_EQ(ld.stages[5][1].leftText, "MDR");
  // The condition belongs to the line, so both of its micro-operations carry it.
  EXPECT_EQ(ld.stages[5][0].condText, "nz");
  EXPECT_EQ(ld.stages[5][1].condText, "nz");
  EXPECT_EQ(ld.stages[3][0].condText, "");
  ASSERT_EQ(g_maxOpcode, 18);
  EXPECT_EQ(g_opcodeTable.size(), 19u);
  EXPECT_EQ(g_opcodeTable[18], &ld);
  EXPECT_TRUE(messages.errors.empty());
}

TEST_F(Reader, ListRunsBackwardsThroughTheFile) {
  // Repeated blank lines and the comment create no records. No empty line separates B from C, so
  // they share one block: the later name and the later opcode, 11 = 3, win. The final line counts
  // even without a line feed.
  ASSERT_EQ(LoadInstructionsFromText("A\n\topcode 1\n\n\n# between\n\nB\n\topcode 10\nC\n\topcode 11"), 1);
  const auto records = InFileOrder();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(g_instructions->name, "C");  // of several header lines the last counts
  EXPECT_EQ(records[0]->name, "A");
  EXPECT_EQ(records[1]->opcode, 3);
}

TEST_F(Reader, EmptyAndCommentOnlyFilesLoadNothing) {
  for (const char* text : {"", "# only\n\n# comments\n\n\n"}) {
    // A text without instructions is still a successful load. The highest opcode is 0, which
    // leaves a table of one null slot.
    EXPECT_EQ(LoadInstructionsFromText(text), 1);
    EXPECT_EQ(g_instructions, nullptr);
    EXPECT_EQ(g_maxOpcode, 0);
    ASSERT_EQ(g_opcodeTable.size(), 1u);
    EXPECT_EQ(g_opcodeTable[0], nullptr);
  }
}

TEST_F(Reader, HeaderOnlyBlockAndBlankHeader) {
  ASSERT_EQ(LoadInstructionsFromText("NOP\n\n   \n\topcode 1\n"), 1);
  const auto records = InFileOrder();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->name, "NOP");
  EXPECT_EQ(records[0]->opcode, 0);
  // -1 stands for a block without an nbyte line.
  EXPECT_EQ(records[0]->nbyte, -1);
  EXPECT_EQ(records[0]->maxStage, 0);
  // An ordinary record has a list for stage 0 even when it has no stage lines.
  ASSERT_EQ(records[0]->stages.size(), 1u);
  EXPECT_TRUE(records[0]->stages[0].empty());
  // A line of spaces is a header whose pattern is empty.
  EXPECT_EQ(records[1]->name, "");
  EXPECT_EQ(records[1]->opcode, 1);
}

// One line placed under a header, with the values the record must then hold. Fields the line does
// not touch are expected at their defaults: opcode 0, nbyte -1 and an empty aliasName.
struct KeywordCase {
  const char* line;
  int32_t opcode;
  int32_t nbyte;
  const char* aliasName;
};

class Keywords : public IsaFixture, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(Keywords, ReadLikeTheStudentsFilesExpect) {
  const KeywordCase& c = GetParam();
  ASSERT_EQ(LoadInstructionsFromText(std::string("I\n") + c.line + "\n"), 1);
  ASSERT_NE(g_instructions, nullptr);
  EXPECT_EQ(g_instructions->opcode, c.opcode);
  EXPECT_EQ(g_instructions->nbyte, c.nbyte);
  EXPECT_EQ(g_instructions->aliasName, c.aliasName);
  // An alias case is recognized by its non-empty aliasName.
  EXPECT_EQ(g_instructions->isAlias, c.aliasName[0] != '\0' ? 1 : 0);
}

// Keywords match as prefixes in any case, so "opcodes" leaves "s" as its digits and "aliasing X"
// leaves "ing X". An opcode is read up to the next blank, and any character but 0 counts as a 1
// bit: "0x12" gives 0111 = 7. Only the low 16 bits survive, so seventeen ones give 0xFFFF and a
// one with sixteen zeros gives 0. nbyte takes a signed decimal prefix, gives 0 when there are no
// digits, and stops at the 32-bit limits.
INSTANTIATE_TEST_SUITE_P(
    Reader, Keywords,
    ::testing::Values(KeywordCase{"\topcode 00010010", 18, -1, ""}, KeywordCase{"\tOpcode 01", 1, -1, ""},
                      KeywordCase{"\t\tOPCODE\t 0x12", 7, -1, ""}, KeywordCase{"\topcode 0001 0010", 1, -1, ""},
                      KeywordCase{"\topcode 11111111111111111", 0xFFFF, -1, ""},
                      KeywordCase{"\topcode 10000000000000000", 0, -1, ""},
                      KeywordCase{"\topcode 1000000000000001", 0x8001, -1, ""},
                      KeywordCase{"\topcodes", 1, -1, ""}, KeywordCase{"\topcode", 0, -1, ""},
                      KeywordCase{"\tnbyte 2", 0, 2, ""}, KeywordCase{"\tNBYTE -3", 0, -3, ""},
                      KeywordCase{"\tnbyte +7 bytes", 0, 7, ""}, KeywordCase{"\tnbyte two", 0, 0, ""},
                      KeywordCase{"\tnbyte 99999999999", 0, 2147483647, ""},
                      KeywordCase{"\tnbyte -99999999999", 0, -2147483647 - 1, ""},
                      KeywordCase{"\talias  LD AC,(X)", 0, -1, "LD AC (X)"},
                      KeywordCase{"\taliasing X", 0, -1, "ing X"}));

// A micro-operation as written after "1:" and the five words it must be split into; empty strings
// mark slots that stay unset.
struct WordCase {
  const char* piece;
  const char* dest;
  const char* arrow;
  const char* left;
  const char* op;
  const char* right;
};

class Words : public IsaFixture, public ::testing::WithParamInterface<WordCase> {};

TEST_P(Words, AssignedByPosition) {
  const WordCase& c = GetParam();
  ASSERT_EQ(LoadInstructionsFromText(std::string("I\n\t1:") + c.piece + "\n"), 1);
  ASSERT_EQ(g_instructions->stages.size(), 2u);
  // Even an empty piece yields one micro-operation, with all its words empty.
  ASSERT_EQ(g_instructions->stages[1].size(), 1u);
  const CMicroOp& op = g_instructions->stages[1][0];
  EXPECT_EQ(op.destText, c.dest);
  EXPECT_EQ(op.arrowText, c.arrow);
  EXPECT_EQ(op.leftText, c.left);
  EXPECT_EQ(op.opText, c.op);
  EXPECT_EQ(op.rightText, c.right);
}

// Words normally fill destination, arrow, left, operator and right in turn, and a sixth is
// dropped. Without an arrow in second place the words move to left, operator and right, as in "AC
// - B". A lone word depends on what follows it: "WR " with a blank goes to left, but "WR" at the
// end of the piece stays in the destination. "->5" lacks the blank after the arrow, so its operand
// is lost and left stays empty.
INSTANTIATE_TEST_SUITE_P(Reader, Words,
                         ::testing::Values(WordCase{"AC <- AC + B", "AC", "<-", "AC", "+", "B"},
                                           WordCase{" \tAC\t<-  AC + B extra", "AC", "<-", "AC", "+", "B"},
                                           WordCase{"X <- inc", "X", "<-", "inc", "", ""},
                                           WordCase{"WA <-H AC", "WA", "<-H", "AC", "", ""},
                                           WordCase{"-> 5", "ControlStep", "<-", "5", "", ""},
                                           WordCase{"->5", "ControlStep", "<-", "", "", ""},
                                           WordCase{"AC - B", "", "", "AC", "-", "B"},
                                           WordCase{"WR ", "", "", "WR", "", ""},
                                           WordCase{"WR", "WR", "", "", "", ""},
                                           WordCase{"B <- AC ", "B", "<-", "AC", "", ""},
                                           WordCase{"", "", "", "", "", ""}));

TEST_F(Reader, ControlStepLineForms) {
  // The part before ":" gives the stage, and "# text" has no number there, so "more" lands in
  // stage 0. The line of TABs is stage 0 too and, being later, goes in front. "3" without a colon
  // still creates its stage, with one empty micro-operation.
  ASSERT_EQ(LoadInstructionsFromText("I\n"
                                     "\t# text: more\n"
                                     "\t\t\n"
                                     "\t2&\t nz&s :X <- B,,\n"
                                     "\t3\n"
                                     "\t1:AC <- AC & B\n"),
            1);
  const CInstruction& i = *g_instructions;
  ASSERT_EQ(i.maxStage, 3);
  // "#" past the first column is no comment; a line of TABs is one empty micro-operation.
  ASSERT_EQ(i.stages[0].size(), 2u);
  EXPECT_EQ(i.stages[0][0].destText, "");
  EXPECT_EQ(i.stages[0][1].destText, "more");
  // The two trailing commas add two empty pieces after "X <- B", and the backward order puts X at
  // index 2.
  ASSERT_EQ(i.stages[2].size(), 3u);
  EXPECT_EQ(i.stages[2][0].destText, "");
  EXPECT_EQ(i.stages[2][2].destText, "X");
  // The condition runs from the first "&" to the ":". Leading blanks are dropped, but the trailing
  // one and the second "&" are kept.
  for (const CMicroOp& op : i.stages[2]) EXPECT_EQ(op.condText, "nz&s ");
  ASSERT_EQ(i.stages[3].size(), 1u);
  EXPECT_EQ(i.stages[3][0].destText, "");
  // A ":" before any "&" leaves the "&" to the micro-operation.
  ASSERT_EQ(i.stages[1].size(), 1u);
  EXPECT_EQ(i.stages[1][0].opText, "&");
  EXPECT_EQ(i.stages[1][0].condText, "");
}

TEST_F(Reader, StageSpreadOverTheBlockJoinsOneList) {
  // Lines for the same stage need not be adjacent. A is stored first, then C and E are each put in
  // front, giving E, C, A.
  ASSERT_EQ(LoadInstructionsFromText("I\n\t1:A <- B\n\t2:X <- PC\n\t1:C <- D, E <- F\n"), 1);
  const StageList& stage1 = g_instructions->stages[1];
  ASSERT_EQ(stage1.size(), 3u);
  EXPECT_EQ(stage1[0].destText, "E");
  EXPECT_EQ(stage1[1].destText, "C");
  EXPECT_EQ(stage1[2].destText, "A");
}

TEST_F(Reader, AliasKeepsNoStages) {
  // The stage line still raises maxStage to 4, so for an alias maxStage says nothing about the
  // size of stages.
  ASSERT_EQ(LoadInstructionsFromText("SHORT\n\talias LONG\n\t4:AC <- B\n"), 1);
  EXPECT_EQ(g_instructions->isAlias, 1);
  EXPECT_EQ(g_instructions->maxStage, 4);
  EXPECT_TRUE(g_instructions->stages.empty());
}

TEST_F(Reader, CarriageReturnsAreLineEndings) {
  // Any number of carriage returns before the line feed is dropped, and a line holding just "\r\n"
  // still ends a block.
  ASSERT_EQ(LoadInstructionsFromText("A\r\n\topcode 1\r\r\n\t1:B <- AC\r\n\r\nB\r\n\topcode 10\r\n"), 1);
  const auto records = InFileOrder();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->name, "A");
  EXPECT_EQ(records[0]->opcode, 1);
  EXPECT_EQ(records[0]->stages[1][0].leftText, "AC");
  EXPECT_EQ(records[1]->opcode, 2);
}

TEST_F(Reader, LongLinesAreReadInPiecesOf1022Bytes) {
  std::string first = "\t1:AC <- B";
  // Padding with blanks fills the first read exactly, so the text behind it starts a new piece and
  // is taken as a line of its own, TAB and all.
  first.resize(1022, ' ');
  ASSERT_EQ(LoadInstructionsFromText("A\n" + first + "\t2:X <- PC\n"), 1);
  ASSERT_EQ(g_instructions->maxStage, 2);
  EXPECT_EQ(g_instructions->stages[1][0].leftText, "B");
  EXPECT_EQ(g_instructions->stages[2][0].destText, "X");

  // Exactly 1022 bytes leave the line feed for the next read: an empty line that ends the block.
  ASSERT_EQ(LoadInstructionsFromText("A\n" + first + "\n\tnbyte 3\n\topcode 1\n"), 1);
  // The lines after the break form a second record without a header. Its opcode 1 is needed,
  // because at 0 it would collide with A and the load would fail.
  const auto records = InFileOrder();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->name, "A");
  EXPECT_EQ(records[0]->nbyte, -1);
  EXPECT_EQ(records[1]->name, "");
  EXPECT_EQ(records[1]->nbyte, 3);
}

TEST_F(Reader, StageOutOfRangeIsReportedAndIgnored) {
  // Stage numbers from 0 to 1023 are accepted. A bad line is dropped with a message, while the
  // load goes on and returns 1.
  ASSERT_EQ(LoadInstructionsFromText("T\n"
                                     "\t1:AC <- B\n"
                                     "\t1024:X <- PC\n"
                                     "\t-1&z:X <- PC\n"
                                     "\t99999999999:X <- PC\n"
                                     "\t1023:B <- AC\n"
                                     "\n"
                                     "U\n"
                                     "\topcode 1\n"
                                     "\t-99999999999999999999:X <- PC\n"),
            1);
  ASSERT_EQ(messages.errors.size(), 4u);
  // Line numbers count from 1 over the whole text. Numbers too large for 32 bits are reported as
  // the nearest limit, such as 2147483647 for 99999999999.
  EXPECT_EQ(messages.errors[0], "3行目: 命令 T のステージ番号 1024 は 0～1023 の範囲外です");
  EXPECT_EQ(messages.errors[1], "4行目: 命令 T のステージ番号 -1 は 0～1023 の範囲外です");
  EXPECT_EQ(messages.errors[2], "5行目: 命令 T のステージ番号 2147483647 は 0～1023 の範囲外です");
  EXPECT_EQ(messages.errors[3], "10行目: 命令 U のステージ番号 -2147483648 は 0～1023 の範囲外です");
  const CInstruction& t = *g_instructions->next;
  EXPECT_EQ(t.maxStage, 1023);
  ASSERT_EQ(t.stages.size(), 1024u);
  ASSERT_EQ(t.stages[1].size(), 1u);
  EXPECT_EQ(t.stages[1][0].destText, "AC");
  EXPECT_EQ(t.stages[1023].size(), 1u);
  // U's only stage line was rejected, so the record looks as if it had none.
  EXPECT_EQ(g_instructions->maxStage, 0);
  EXPECT_TRUE(g_instructions->stages[0].empty());
}

}  // namespace
