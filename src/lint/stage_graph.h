#pragma once
// Where each stage of an instruction can go on: the next stage, a jump target,
// or the end. Conditional jumps add their target to the way on; a pair of jumps
// under opposite values of one flag leaves no way past them. Where that is not
// decidable the graph has an edge too many rather than one too few.
#include <cstdint>
#include <functional>
#include <vector>

class CInstruction;

inline constexpr int32_t kInstructionEnd = -1;

struct StageGraph {
  std::vector<std::vector<int32_t>> next;  // per stage: stages or kInstructionEnd
  std::vector<bool> reached;               // from stage 0
  std::vector<bool> canEnd;                // some way leads from it to the end
};

StageGraph BuildStageGraph(const CInstruction& instruction);

// How a search of the ways through an instruction went.
struct PathSearch {
  bool loops = false;     // a way enters a stage again, so a count along ways is incomplete
  bool cutShort = false;  // the step budget ran out before every way was walked
  size_t steps = 0;       // the work done, as counted against the budget
};

// Calls `visit` with each way from stage 0 to the end that enters no stage twice,
// until `stepBudget` steps are spent: each way on tried from a stage is one step,
// and handing a finished way to `visit` one per stage on it. The work is bounded even where
// ways branch at every stage and none reaches the end.
PathSearch ForEachPath(const StageGraph& graph, size_t stepBudget,
                       const std::function<void(const std::vector<int32_t>&)>& visit);
