/*
 * Checks three stages of reading an instruction: ParseOperands, which reduces its text to a
 * pattern and one value; ParseConstant, which converts a single word; and ClassifyDirective, which
 * picks the directive from a pattern. The tables pair an input with its expected result, and the
 * message tests compare what the core fixture collected in messages.errors. A ReportContext
 * carries the line number and decides whether a fault is shown, while the returned value is 0
 * either way.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "assembler/constant_parser.h"
#include "assembler/operand_parser.h"
#include "assembler/source_line.h"
#include "support/core_fixture.h"

namespace {

// One instruction with the result ParseOperands must give for it, under the label table built in
// the test body.
struct ClassifyCase {
  std::string text;  // instruction text as split from the line
  // The words joined by single spaces, with each constant replaced by arg and each known label by
  // label. Other words stay as written, so registers remain visible.
  std::string pattern;
  // The last constant or label decides it, as in "db 1,2,3", which gives 3. It is 0 when the text
  // has neither.
  int32_t value;
  std::string error;  // the one message shown, empty for none
};

// CoreFixture already is a gtest fixture, so only the parameter interface is added. TestWithParam
// would bring in a second ::testing::Test base.
class ParseOperandsTest : public CoreFixture, public ::testing::WithParamInterface<ClassifyCase> {};

TEST_P(ParseOperandsTest, ClassifiesWords) {
  const ClassifyCase& c = GetParam();
  LabelTable labels;
  labels.Add("loop", 0x10);
  labels.Add("table", 0x40);
  // Lower case on purpose: the tables expect (X) to stay a register while (x) becomes a label with
  // value 3.
  labels.Add("x", 3);
  labels.Add("far");  // still at its placeholder address
  labels.Add("gone", -4);
  ReportContext context;
  // Appears as the 7 at the start of the expected messages.
  context.lineNumber = 7;
  context.report = true;
  ParsedOperands parsed;
  // The cases are written as in source, with commas and loose blanks, so they are compacted before
  // parsing.
  ParseOperands(CompactOperands(c.text), labels, context, parsed);
  EXPECT_EQ(parsed.pattern, c.pattern);
  EXPECT_EQ(parsed.value, c.value);
  if (c.error.empty()) {
    EXPECT_TRUE(messages.errors.empty());
  } else {
    // Compares the whole list, so a second message for the same text fails the case too.
    EXPECT_EQ(messages.errors, std::vector<std::string>{c.error});
  }
}

// Ordinary forms. In "JMP loop+2" the label at 0x10 plus 2 gives 18, and the whole expression
// becomes one word, label, in the pattern.
INSTANTIATE_TEST_SUITE_P(
    WorkedTable, ParseOperandsTest,
    ::testing::Values(ClassifyCase{"LD AC,(X)", "LD AC (X)", 0, ""}, ClassifyCase{"LD AC, 10", "LD AC arg", 10, ""},
                      ClassifyCase{"LD AC,($1F)", "LD AC (arg)", 31, ""}, ClassifyCase{"JMP loop", "JMP label", 16, ""},
                      ClassifyCase{"JMP loop+2", "JMP label", 18, ""}, ClassifyCase{"LD AC,'A'", "LD AC arg", 65, ""},
                      ClassifyCase{"LD AC,&loop", "LD AC &label", 16, ""}, ClassifyCase{"db -1", "db arg", -1, ""},
                      ClassifyCase{"org $100", "org arg", 256, ""}));

// Signs, quotes, wrapping and faults. "db 5--3" is 5 minus -3, so 8; "$12345" keeps its low 16
// bits, 0x2345; the byte C1 counts as signed, 193 - 256 = -63. A malformed constant still becomes
// arg with value 0, but an expression with an undefined name stays in the pattern as text.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ParseOperandsTest,
    ::testing::Values(
        ClassifyCase{"db ' '", "db arg", 32, ""}, ClassifyCase{"db ' , '", "db arg", 32, ""},
        ClassifyCase{"db '#'", "db arg", 35, ""}, ClassifyCase{"db -$10", "db arg", -16, ""},
        ClassifyCase{"db 5--3", "db arg", 8, ""}, ClassifyCase{"db $1-", "db arg", 1, ""},
        ClassifyCase{"db +5", "db arg", 5, ""},
        ClassifyCase{"db 12$", "db arg", 0, "7行目: 16進定数「12$」には符号はつけられません"},
        ClassifyCase{"db 0x10", "db arg", 0, "7行目: 整数定数「0x10」の中に不正な文字が含まれています"},
        ClassifyCase{"db 1AC", "db arg", 0, "7行目: 十進定数「1AC」に不正な文字が含まれています"},
        ClassifyCase{"LD AC B", "LD AC B", 0, ""}, ClassifyCase{"LD X1", "LD X1", 0, ""},
        ClassifyCase{"LD 99999", "LD 99999", 0, ""}, ClassifyCase{"db $12345", "db arg", 0x2345, ""},
        ClassifyCase{"db 'AB'", "db arg", 65, ""}, ClassifyCase{"db ''", "db arg", 0, ""},
        ClassifyCase{"db '", "db arg", 0, ""}, ClassifyCase{"db '\xC1'", "db arg", -63, ""},
        ClassifyCase{"db 'A'+1", "db arg", 66, ""}, ClassifyCase{"LD &(x)", "LD &(label)", 3, ""},
        ClassifyCase{"LD *((x))", "LD *((label))", 3, ""}, ClassifyCase{"LD ((5))", "LD ((arg))", 5, ""},
        ClassifyCase{"LD &&x", "LD &&x", 0, ""},
        ClassifyCase{"JMP &(table+1)", "JMP &(label)", 0x41, ""},
        ClassifyCase{"JMP undefined+1", "JMP undefined+1", 0, ""},
        ClassifyCase{"JMP loop-undefined", "JMP loop-undefined", 0, ""},
        // A name leaves the value of an earlier word.
        ClassifyCase{"LD 5,X", "LD arg X", 5, ""},
        ClassifyCase{"db 1,2,3", "db arg arg arg", 3, ""},
        ClassifyCase{"JMP far", "JMP label", 999999, ""},
        // A label at a negative address is no label.
        ClassifyCase{"JMP gone", "JMP gone", 0, ""},
        // Errors in both parts of an expression are reported, and the value stays.
        ClassifyCase{"LD 9 a+1a", "LD arg a+1a", 9, "7行目: 十進定数「1a」に不正な文字が含まれています"},
        ClassifyCase{"db 2147483647+1", "db arg", INT_MIN, ""},
        ClassifyCase{"db -2147483648", "db arg", INT_MIN, ""}));

using ClassifierTest = CoreFixture;

// The label table is consulted first: both words become label although one is a register name and
// the other a number. The value is 9, from the label named 12, not the number 12.
TEST_F(ClassifierTest, LabelShadowsRegistersAndNumbers) {
  LabelTable labels;
  labels.Add("AC", 5);
  labels.Add("12", 9);
  ParsedOperands parsed;
  ParseOperands("LD AC 12", labels, ReportContext{}, parsed);
  EXPECT_EQ(parsed.pattern, "LD label label");
  EXPECT_EQ(parsed.value, 9);
}

struct ConstantCase {
  std::string word;
  int32_t value;
};

class ParseConstantTest : public ::testing::TestWithParam<ConstantCase> {};

// Uses the default ReportContext, and the word is added to the failure output because many cases
// expect the same value.
TEST_P(ParseConstantTest, Converts) {
  EXPECT_EQ(ParseConstant(GetParam().word, ReportContext{}), GetParam().value) << GetParam().word;
}

// A hexadecimal word keeps its low 16 bits, and a decimal one wraps at 32 bits: 4294967296 is 2 to
// the 32nd and gives 0. A quoted constant takes the first character and ignores what follows. The
// word 99999 yields the same kNotANumber as a name, which is why "LD 99999" keeps it as text
// above.
INSTANTIATE_TEST_SUITE_P(
    Words, ParseConstantTest,
    ::testing::Values(ConstantCase{"", 0}, ConstantCase{"-", 0}, ConstantCase{"$", 0}, ConstantCase{"-5", -5},
                      ConstantCase{"007", 7}, ConstantCase{"$fF", 255}, ConstantCase{"$1234abcd", 0xABCD},
                      ConstantCase{"'A", 65}, ConstantCase{"'A'xyz", 65}, ConstantCase{"'\x80'", -128},
                      ConstantCase{"'$'", 36}, ConstantCase{"AC", kNotANumber}, ConstantCase{"B", kNotANumber},
                      ConstantCase{"X1", kNotANumber}, ConstantCase{"_1", kNotANumber},
                      ConstantCase{"a'b", kNotANumber}, ConstantCase{"99999", kNotANumber},
                      ConstantCase{"4294967296", 0}, ConstantCase{"-2147483648", INT_MIN},
                      ConstantCase{"99999999999999999999", 1661992959},
                      // Errors give 0.
                      ConstantCase{"-$10", 0}, ConstantCase{"$1g", 0}, ConstantCase{"$1'", 0},
                      ConstantCase{"1'", 0}, ConstantCase{"1-", 0}));

TEST_F(ClassifierTest, ConstantErrorsAreShownOnlyWhenReporting) {
  std::string last;
  ReportContext quiet;
  quiet.lineNumber = 3;
  // Receives the message text even while report is false.
  quiet.lastMessage = &last;
  EXPECT_EQ(ParseConstant("$1g", quiet), 0);
  EXPECT_TRUE(messages.errors.empty());
  EXPECT_EQ(last, "3行目: 整数定数「$1g」の中に不正な文字が含まれています");

  ReportContext loud = quiet;
  loud.report = true;
  EXPECT_EQ(ParseConstant("1$", loud), 0);
  // Exactly one message, so the quiet call before it added nothing.
  EXPECT_EQ(messages.errors, std::vector<std::string>{"3行目: 16進定数「1$」には符号はつけられません"});
  // The word is shown decoded from Shift-JIS.
  EXPECT_EQ(ParseConstant("1\x83\x89", loud), 0);
  EXPECT_EQ(messages.errors.back(), "3行目: 整数定数「1ラ」の中に不正な文字が含まれています");
}

// The inputs are patterns as ParseOperands builds them. A bare "db" has no space after the word,
// and "orgy arg" has a y where the space must be, so both give None.
TEST(ClassifyDirectiveTest, NeedsTheWordAndASpaceInAnyCase) {
  EXPECT_EQ(ClassifyDirective("org arg"), Directive::Org);
  EXPECT_EQ(ClassifyDirective("ORG arg"), Directive::Org);
  EXPECT_EQ(ClassifyDirective("Db arg"), Directive::Db);
  EXPECT_EQ(ClassifyDirective("dW label"), Directive::Dw);
  EXPECT_EQ(ClassifyDirective("db"), Directive::None);
  EXPECT_EQ(ClassifyDirective("dbx arg"), Directive::None);
  EXPECT_EQ(ClassifyDirective("orgy arg"), Directive::None);
  EXPECT_EQ(ClassifyDirective("LD AC"), Directive::None);
}

}  // namespace
