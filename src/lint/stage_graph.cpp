/*
 * Turns an instruction's step jumps into a graph of stages and walks it. BuildStageGraph collects
 * the ways out of each stage through WaysOn, then derives from those edges which stages are
 * reached and which can end. ForEachPath works on the finished edges alone and hands complete ways
 * to its caller.
 */
#include "lint/stage_graph.h"

#include <algorithm>

#include "isa/instruction.h"

namespace {

// With maxStage 5, going on from stage 5 asks for 6 and yields kInstructionEnd, as target 0 does.
int32_t StageAfter(const CInstruction& instruction, int32_t target) {
  return target == 0 || target > instruction.maxStage ? kInstructionEnd : target;
}

std::vector<int32_t> WaysOn(const CInstruction& instruction, int32_t stage) {
  std::vector<int32_t> ways;
  bool unconditional = false;
  int32_t lastUnconditional = 0;
  std::vector<const CMicroOp*> conditional;
  for (const CMicroOp& op : instruction.stages[static_cast<size_t>(stage)]) {
    if (op.kind != MicroOpKind::StepJump) continue;
    if (op.condMask == 0) {
      unconditional = true;
      // A later unconditional jump overrides an earlier one, so just the last target becomes an
      // edge.
      lastUnconditional = op.leftValue;
    } else {
      conditional.push_back(&op);
    }
  }
  bool fallsThrough = !unconditional;
  for (const CMicroOp* a : conditional) {
    ways.push_back(StageAfter(instruction, a->leftValue));
    for (const CMicroOp* b : conditional) {
      // True for a single-bit mask: 4 & 3 is 0, but 6 & 5 is 4. With two flags, two different
      // values leave other combinations that still fall through.
      const bool oneFlag = (a->condMask & (a->condMask - 1)) == 0;
      if (oneFlag && a->condMask == b->condMask && a->condValue != b->condValue) fallsThrough = false;
    }
  }
  if (unconditional) ways.push_back(StageAfter(instruction, lastUnconditional));
  if (fallsThrough) ways.push_back(StageAfter(instruction, stage + 1));
  // std::unique drops only neighbouring duplicates, hence the sort. A duplicate edge would make
  // ForEachPath visit the same way twice.
  std::sort(ways.begin(), ways.end());
  ways.erase(std::unique(ways.begin(), ways.end()), ways.end());
  return ways;
}

}  // namespace

StageGraph BuildStageGraph(const CInstruction& instruction) {
  StageGraph graph;
  const size_t count = instruction.stages.size();
  graph.next.resize(count);
  for (size_t stage = 0; stage < count; ++stage) graph.next[stage] = WaysOn(instruction, static_cast<int32_t>(stage));

  graph.reached.assign(count, false);
  std::vector<int32_t> pending;
  if (count > 0) {
    graph.reached[0] = true;
    pending.push_back(0);
  }
  while (!pending.empty()) {
    const int32_t stage = pending.back();
    pending.pop_back();
    for (int32_t to : graph.next[static_cast<size_t>(stage)]) {
      if (to == kInstructionEnd || graph.reached[static_cast<size_t>(to)]) continue;
      // Marked when pushed, so a stage enters the list once and loops terminate.
      graph.reached[static_cast<size_t>(to)] = true;
      pending.push_back(to);
    }
  }

  // A stage can end when one of its ways does; repeat until nothing changes.
  graph.canEnd.assign(count, false);
  // For 0 -> 1 -> end, the first pass marks stage 1 and the second stage 0.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t stage = 0; stage < count; ++stage) {
      if (graph.canEnd[stage]) continue;
      for (int32_t to : graph.next[stage]) {
        if (to == kInstructionEnd || graph.canEnd[static_cast<size_t>(to)]) {
          graph.canEnd[stage] = true;
          changed = true;
          break;
        }
      }
    }
  }
  return graph;
}

// Depth-first search without recursion: choice[i] is the index of the next way to try from
// path[i], and both grow and shrink together.
PathSearch ForEachPath(const StageGraph& graph, size_t stepBudget,
                       const std::function<void(const std::vector<int32_t>&)>& visit) {
  PathSearch search;
  if (graph.next.empty()) return search;
  std::vector<int32_t> path{0};
  std::vector<size_t> choice{0};
  std::vector<bool> onPath(graph.next.size(), false);
  onPath[0] = true;
  search.steps = 1;
  while (!path.empty()) {
    const std::vector<int32_t>& ways = graph.next[static_cast<size_t>(path.back())];
    if (choice.back() == ways.size()) {
      // Unmarked on leaving, so that another way may pass through this stage.
      onPath[static_cast<size_t>(path.back())] = false;
      path.pop_back();
      choice.pop_back();
      continue;
    }
    const int32_t to = ways[choice.back()];
    // Finishing the way 0, 1, 2 costs 3. The cost is checked before it is spent, so a way that
    // does not fit is never visited.
    const size_t cost = to == kInstructionEnd ? path.size() : 1;
    if (search.steps + cost > stepBudget) {
      search.cutShort = true;
      return search;
    }
    // Must precede the push below, after which choice.back() belongs to the new stage.
    ++choice.back();
    search.steps += cost;
    if (to == kInstructionEnd) {
      visit(path);
    } else if (onPath[static_cast<size_t>(to)]) {
      search.loops = true;
    } else {
      onPath[static_cast<size_t>(to)] = true;
      path.push_back(to);
      choice.push_back(0);
    }
  }
  return search;
}
