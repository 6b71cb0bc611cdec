/*
 * Checks the handling of source text from raw bytes to display: reading lines, splitting them into
 * label, text and comment, compacting operands and preparing text for show. Most functions are
 * tested alone on literal strings, and DisplaySourceText combines label skipping, tab expansion
 * and ampersand doubling. Quotes matter throughout, since a colon, hash or comma inside them is
 * ordinary text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembler/source_line.h"

namespace {

struct SplitCase {
  std::string line;
  // False for ":LD AC", where a colon has no name before it; the rest of the line is still split.
  bool ok;
  // Kept apart from label, because a label can be present and empty.
  bool hasLabel;
  std::string label;
  // Without blanks at either end; blanks inside stay.
  std::string text;
  bool hasComment;
  // Includes the leading hash.
  std::string comment;
};

class SplitLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLineTest, SplitsLabelTextAndComment) {
  const SplitCase& c = GetParam();
  const SplitSourceLine split = SplitLine(c.line);
  EXPECT_EQ(split.ok, c.ok);
  EXPECT_EQ(split.hasLabel, c.hasLabel);
  EXPECT_EQ(std::string(split.label), c.label);
  EXPECT_EQ(std::string(split.text), c.text);
  EXPECT_EQ(split.hasComment, c.hasComment);
  EXPECT_EQ(std::string(split.comment), c.comment);
}

// With two labels the later one wins, so "a: b: HALT" gives b. A colon behind the hash belongs to
// the comment, and a single quote inside double quotes opens nothing. In the last case the label
// is Shift-JIS, where a plain x is the second byte of a character.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitLineTest,
    ::testing::Values(SplitCase{"  loop :  LD AC,(X)   # fetch", true, true, "loop", "LD AC,(X)", true, "# fetch"},
                      SplitCase{"L1: # only a comment", true, true, "L1", "", true, "# only a comment"},
                      SplitCase{"L1:", true, true, "L1", "", false, ""},
                      SplitCase{"L1: #note", true, true, "L1", "", true, "#note"},
                      SplitCase{":LD AC", false, true, "", "LD AC", false, ""},
                      SplitCase{" \t ", true, false, "", "", false, ""},
                      SplitCase{"", true, false, "", "", false, ""},
                      SplitCase{"\tdb '#'", true, false, "", "db '#'", false, ""},
                      SplitCase{"db ':'  ", true, false, "", "db ':'", false, ""},
                      SplitCase{"db \"'#\" # c", true, false, "", "db \"'#\"", true, "# c"},
                      SplitCase{"a: b: HALT", true, true, "b", "HALT", false, ""},
                      SplitCase{"# a: b", true, false, "", "", true, "# a: b"},
                      SplitCase{"HALT # x: y", true, false, "", "HALT", true, "# x: y"},
                      SplitCase{"\x83\x89\x83x\x83\x8B: db 1", true, true, "\x83\x89\x83x\x83\x8B", "db 1", false, ""}));

// Leading blanks go even without a label, but unlike in SplitLine the comment and trailing blanks
// stay.
TEST(SkipLabelTest, RemovesOnlyALabelBeforeTheComment) {
  EXPECT_EQ(SkipLabel("  loop:  LD AC  # c: d"), "LD AC  # c: d");
  EXPECT_EQ(SkipLabel("  LD AC # x: y"), "LD AC # x: y");
  EXPECT_EQ(SkipLabel("db ':' "), "db ':' ");
  EXPECT_EQ(SkipLabel("L1:"), "");
  EXPECT_EQ(SkipLabel("   "), "");
}

// A tab always adds at least one space: after "ab" it adds 6 to reach column 8, and after eight
// letters a full 8 to reach 16.
TEST(ExpandTabsTest, AdvancesToTheNextMultipleOfEight) {
  EXPECT_EQ(ExpandTabs("\tx"), "        x");
  EXPECT_EQ(ExpandTabs("ab\tc"), "ab      c");
  EXPECT_EQ(ExpandTabs("abcdefgh\tc"), "abcdefgh        c");
  // Two-byte characters count as two columns.
  EXPECT_EQ(ExpandTabs("\x83\x89\t!"), "\x83\x89      !");
  const std::string longText(3000, '\t');
  EXPECT_EQ(ExpandTabs(longText).size(), 24000u);
}

// A run of blanks, tabs and commas becomes one space, and one at the end is dropped. A quote left
// open protects everything up to the end of the text.
TEST(CompactOperandsTest, CollapsesSeparatorsOutsideQuotes) {
  EXPECT_EQ(CompactOperands("LD AC , ( X )"), "LD AC ( X )");
  EXPECT_EQ(CompactOperands("LD\tAC,,(X),"), "LD AC (X)");
  EXPECT_EQ(CompactOperands("db ' , '"), "db ' , '");
  EXPECT_EQ(CompactOperands("db \"a' ,\" ,1"), "db \"a' ,\" 1");
  EXPECT_EQ(CompactOperands("db 'unterminated ,"), "db 'unterminated ,");
}

// "LD A&B" is 6 columns wide, so the tab becomes two spaces; with the ampersand already doubled it
// would become one.
TEST(DisplaySourceTextTest, SkipsLabelExpandsTabsDoublesAmpersands) {
  EXPECT_EQ(DisplaySourceText("L:\tLD A&B\t# &"), "LD A&&B  # &&");  // expanded before doubling
}

// Rewinds before the first read, then collects lines until ReadSourceLine returns false.
std::vector<std::string> ReadAll(const std::string& bytes) {
  TextLineReader source(bytes);
  source.Rewind();
  std::vector<std::string> lines;
  std::string line;
  while (ReadSourceLine(source, line)) lines.push_back(line);
  return lines;
}

// All carriage returns before the line feed are dropped, and a final line feed starts no further
// empty line.
TEST(ReadSourceLineTest, StripsLineEndsAndKeepsEmptyLines) {
  EXPECT_EQ(ReadAll("a\r\n\nb\r\r\nc"), (std::vector<std::string>{"a", "", "b", "c"}));
  EXPECT_EQ(ReadAll("L1:"), (std::vector<std::string>{"L1:"}));
  EXPECT_EQ(ReadAll(""), (std::vector<std::string>{}));
  EXPECT_EQ(ReadAll("x\n"), (std::vector<std::string>{"x"}));
  // The explicit length is needed because a plain literal would end at the zero byte.
  EXPECT_EQ(ReadAll(std::string("a\0b\n", 4)), (std::vector<std::string>{std::string("a\0b", 3)}));
}

// No bytes are lost at the limit: the five left over come back as the next line.
TEST(ReadSourceLineTest, LongLinesContinueAsFurtherLines) {
  const std::string longLine(LineReader::kMaxLineBytes + 5, 'x');
  EXPECT_EQ(ReadAll(longLine + "\n"), (std::vector<std::string>{std::string(LineReader::kMaxLineBytes, 'x'), "xxxxx"}));
  // A line of exactly the read size leaves its line end for a read of its own.
  const std::string exact(LineReader::kMaxLineBytes, 'y');
  EXPECT_EQ(ReadAll(exact + "\r\nz"), (std::vector<std::string>{exact, "", "z"}));
}

}  // namespace
