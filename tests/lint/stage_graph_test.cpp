// The ways through an instruction, and the bound on the work of walking them.
#include "lint/stage_graph.h"

#include <gtest/gtest.h>

#include <string>

#include "lint_fixture.h"

namespace {

// `count` stages that each go on two ways (`N&z:-> N+2`), then `step` in a stage
// that all ways pass and a last stage that either ends or jumps back to the first.
std::string Branches(int count, bool endsAtLast, const std::string& step = "AC <- inc") {
  std::string steps;
  for (int stage = 3; stage < 3 + count; ++stage) {
    steps += "\t" + std::to_string(stage) + "&z:-> " + std::to_string(stage + 2) + "\n";
  }
  const int last = 3 + count;
  steps += "\t" + std::to_string(last) + ":" + step + "\n";
  steps += "\t" + std::to_string(last + 1) + (endsAtLast ? ":B <- AC\n" : ":-> 3\n");
  return Instruction("BRANCHES", "00000001", steps);
}

class StageGraphTest : public LintFixture {};

TEST_F(StageGraphTest, TheSearchStopsAtItsBudgetWhereNoWayEnds) {
  Load(Branches(44, false));
  const StageGraph graph = BuildStageGraph(*g_instructions);
  size_t visited = 0;
  const PathSearch search = ForEachPath(graph, 10'000, [&](const std::vector<int32_t>&) { ++visited; });
  EXPECT_TRUE(search.cutShort);
  EXPECT_LE(search.steps, 10'000u);
  EXPECT_GT(search.steps, 10'000u - 100) << "the budget is spent, not given up early";
  EXPECT_EQ(visited, 0u);
}

TEST_F(StageGraphTest, AWideBudgetWalksEveryWay) {
  Load(Branches(10, true));
  const StageGraph graph = BuildStageGraph(*g_instructions);
  size_t visited = 0;
  const PathSearch search = ForEachPath(graph, 1'000'000, [&](const std::vector<int32_t>&) { ++visited; });
  EXPECT_FALSE(search.cutShort);
  EXPECT_FALSE(search.loops);
  // Ways over stages 3 to 13 by steps of one or two: a Fibonacci number.
  EXPECT_EQ(visited, 144u);
  // The walks along the ways are counted too.
  const PathSearch tight = ForEachPath(graph, search.steps - 1, [](const std::vector<int32_t>&) {});
  EXPECT_TRUE(tight.cutShort);
}

TEST_F(StageGraphTest, LintSaysWhenItsSearchWasCutShort) {
  // Every way increments PC twice; with 44 branches not every way can be walked.
  for (const int count : {10, 44}) {
    SCOPED_TRACE(count);
    ClearInstructions();
    Load(Branches(count, true, "PC <- inc"));
    const std::vector<LintWarning> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].code, "pc-count");
    EXPECT_EQ(warnings[0].text.find("一部の経路だけを調べました") != std::string::npos, count == 44) << warnings[0].text;
  }
}

}  // namespace
