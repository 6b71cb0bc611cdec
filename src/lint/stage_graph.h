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

// Calls `visit` with each way from stage 0 to the end that enters no stage twice;
// returns false when a way enters a stage again (it loops), or when there are
// more than `limit` ways, so that a count along them would be incomplete.
bool ForEachPath(const StageGraph& graph, size_t limit, const std::function<void(const std::vector<int32_t>&)>& visit);
