// The write that double-write names as the one that takes effect, held against
// the executor: on random stages with several writes to one register, or several
// step jumps, the register holds the named write's value after the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "lint_fixture.h"
#include "machine/registers.h"

namespace {

// The micro-operation a double-write warning names last: "残るのは B <- MDR だけです".
std::string Survivor(const LintWarning& warning) {
  const std::string before = "残るのは ";
  const size_t start = warning.text.rfind(before);
  const size_t end = warning.text.rfind(" だけです");
  if (start == std::string::npos || end == std::string::npos || end < start) return {};
  return warning.text.substr(start + before.size(), end - start - before.size());
}

// The micro-operations spread over one or two lines of stage 3, as a student may write them.
std::string StageThree(const std::vector<std::string>& ops, std::mt19937& random) {
  std::string lines[2];
  for (const std::string& op : ops) {
    std::string& line = lines[std::uniform_int_distribution<int>(0, 1)(random)];
    line += (line.empty() ? "" : ", ") + op;
  }
  std::string text;
  for (const std::string& line : lines) {
    if (!line.empty()) text += "\t3:" + line + "\n";
  }
  return text;
}

class DoubleWriteTest : public LintFixture {};

TEST_F(DoubleWriteTest, TheNamedWriteIsTheOneTheExecutorKeeps) {
  const std::vector<std::string> sources = {"PC", "MAR", "MDR", "MDRH", "AC", "WA", "X"};
  std::mt19937 random(20261219);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    ClearInstructions();
    const bool jumps = round % 3 == 0;
    std::vector<std::string> picked = sources;
    std::shuffle(picked.begin(), picked.end(), random);
    picked.resize(static_cast<size_t>(std::uniform_int_distribution<int>(2, 5)(random)));

    std::vector<std::string> ops;
    std::string later;  // with jumps: the stages they go to, each loading B from a source of its own
    for (size_t i = 0; i < picked.size(); ++i) {
      if (jumps) {
        ops.push_back("-> " + std::to_string(5 + i));
        later += "\t" + std::to_string(5 + i) + ":B <- " + picked[i] + ", -> 0\n";
      } else {
        ops.push_back("B <- " + picked[i]);
      }
    }
    Load("T\n\topcode 00000001\n" + StageThree(ops, random) + later + "\n");
    ASSERT_TRUE(messages.errors.empty());

    std::vector<LintWarning> warnings = Warnings();
    std::erase_if(warnings, [](const LintWarning& w) { return w.code != "double-write"; });
    ASSERT_EQ(warnings.size(), 1u);
    const std::string survivor = Survivor(warnings[0]);
    std::string source;
    if (jumps) {
      const size_t target = static_cast<size_t>(std::stoi(survivor.substr(3)) - 5);
      ASSERT_LT(target, picked.size()) << survivor;
      source = picked[target];
    } else {
      ASSERT_TRUE(survivor.starts_with("B <- ")) << warnings[0].text;
      source = survivor.substr(5);
    }

    for (int32_t i = 0; i < machine.registers.Count(); ++i) {
      machine.registers.values[static_cast<size_t>(i)] = 100 + i;
      machine.registers.nextValues[static_cast<size_t>(i)] = 100 + i;
    }
    const int32_t expected = machine.registers.values[static_cast<size_t>(machine.registers.Find(source))];
    ASSERT_GT(g_instructions->ExecuteSteps(), 0);
    EXPECT_EQ(machine.registers.values[static_cast<size_t>(machine.registers.Find("B"))], expected)
        << warnings[0].text;
  }
}

}  // namespace
