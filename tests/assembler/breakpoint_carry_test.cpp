// Breakpoints carried from one listing to the next by line text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembler/breakpoint_carry.h"
#include "assembler_fixture.h"

namespace {

// One line per text, its row the position; a leading '*' marks a breakpoint.
std::vector<ListingLine> Lines(const std::vector<std::string>& texts) {
  std::vector<ListingLine> lines;
  for (size_t i = 0; i < texts.size(); ++i) {
    const bool marked = !texts[i].empty() && texts[i][0] == '*';
    lines.push_back({static_cast<int32_t>(i), marked ? texts[i].substr(1) : texts[i], marked});
  }
  return lines;
}

struct CarryCase {
  const char* name;
  std::vector<std::string> before;
  std::vector<std::string> after;
  std::vector<int32_t> rows;
};

class CarryBreakpointsTest : public ::testing::TestWithParam<CarryCase> {};

TEST_P(CarryBreakpointsTest, PlacesEachBreakpointOnTheMatchingLine) {
  const CarryCase& c = GetParam();
  EXPECT_EQ(CarryBreakpoints(Lines(c.before), Lines(c.after)), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, CarryBreakpointsTest,
    ::testing::Values(
        CarryCase{"Unchanged", {"*A", "B", "*C"}, {"A", "B", "C"}, {0, 2}},
        CarryCase{"ChangedLineLosesIt", {"A", "*B", "*C"}, {"A", "B2", "C"}, {2}},
        CarryCase{"DeletedLineLosesIt", {"A", "*B", "C"}, {"A", "C"}, {}},
        // Lines inserted above repeated text: the marked copy, not the one now at its row.
        CarryCase{"InsertedAboveRepeatedText", {"X", "*X", "Y"}, {"N", "X", "X", "Y"}, {2}},
        CarryCase{"DeletedAboveRepeatedText", {"N", "X", "*X", "X"}, {"X", "X", "X"}, {1}},
        // A moved line is not in the alignment; it goes to the nearest copy of its text.
        CarryCase{"MovedLineGoesToNearestCopy", {"*M", "A", "B", "C", "D", "M"}, {"A", "M", "B", "C", "D", "M"}, {1}},
        CarryCase{"MovedBlockKeepsBoth", {"*P", "*Q", "A", "B"}, {"A", "B", "P", "Q"}, {2, 3}},
        CarryCase{"TwoMarksNeverShareARow", {"*K", "*K"}, {"K"}, {0}},
        // Ties: the alignment pairs the earliest copy; an unpaired mark takes the nearest line.
        CarryCase{"TiedAlignmentTakesTheEarlierCopy", {"A", "*B"}, {"B", "B"}, {0}},
        CarryCase{"UnpairedMarkTakesTheNearestCopy", {"A", "A", "*A"}, {"A", "A"}, {1}},
        CarryCase{"NothingMarked", {"A", "B"}, {"A", "B"}, {}},
        CarryCase{"EmptyBefore", {}, {"A"}, {}},
        CarryCase{"EmptyAfter", {"*A"}, {}, {}}),
    [](const ::testing::TestParamInfo<CarryCase>& param) { return std::string(param.param.name); });

TEST(CarryBreakpointsRowsTest, ReportsTheListingRowsOfTheLines) {
  // Lines with bytes only: rows skip the comment rows in between.
  const std::vector<ListingLine> before = {{2, "A", true}, {5, "B", true}};
  const std::vector<ListingLine> after = {{4, "A", false}, {9, "B", false}};
  EXPECT_EQ(CarryBreakpoints(before, after), (std::vector<int32_t>{4, 9}));
}

using BreakpointLinesTest = AssemblerTest;

TEST_F(BreakpointLinesTest, ListsTheLinesWithBytesWithLabelAndSource) {
  ASSERT_EQ(Assemble("# note\n\torg 0\nstart:\tHALT\n\tHALT  # again\nend:\n"), 1);
  const std::vector<ListingLine> lines = BreakpointLines(assembler);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].row, 2);
  EXPECT_EQ(lines[1].row, 3);
  EXPECT_FALSE(lines[0].breakpoint);
  // A renamed label changes the line.
  EXPECT_NE(lines[0].text, lines[1].text);
  ASSERT_EQ(Assemble("# note\n\torg 0\nbegin:\tHALT\n\tHALT  # again\nend:\n"), 1);
  const std::vector<ListingLine> renamed = BreakpointLines(assembler);
  EXPECT_NE(renamed[0].text, lines[0].text);
  EXPECT_EQ(renamed[1].text, lines[1].text);
}

TEST_F(BreakpointLinesTest, DuplicateStartAddressesStillListTheCodeRows) {
  ASSERT_EQ(Assemble("\torg 0\n\tHALT\n\torg 0\n\tHALT\n"), 1);
  EXPECT_EQ(assembled, 0);
  EXPECT_EQ(BreakpointLines(assembler).size(), 2u);
}

}  // namespace
