#pragma once
// Where a run's clocks go: per instruction, per program address and per stage.
// ProfileCollector is a tracer type of the executor, so only a profiled run
// carries the counting; an unprofiled one runs the NoTrace body as before.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "machine/machine.h"

class CInstruction;
struct CMicroOp;

struct InstructionProfile {
  const CInstruction* instruction = nullptr;
  int64_t executed = 0;
  int64_t clocks = 0;
  std::vector<int64_t> stageRuns;  // maxStage + 1 entries: how often each stage ran
};

struct RunProfile {
  std::vector<InstructionProfile> instructions;  // in the order first executed
  std::array<int64_t, kMemorySize> executedAt{};  // instructions started at each address
  std::array<int64_t, kMemorySize> clocksAt{};
  int64_t totalClocks = 0;
};

class ProfileCollector {
 public:
  static constexpr bool kEnabled = true;
  explicit ProfileCollector(RunProfile& profile) : profile_(profile) {}

  void BeginInstruction(const CInstruction& instruction);
  void BeginStage(int32_t stage, const int32_t*, int32_t) { stages_.push_back(stage); }
  void Applied(const CMicroOp&) {}
  void EndStage(int32_t, const int32_t*, uint32_t, uint32_t) {}

  // After the run. `runClocks` is what the machine counted: an instruction that
  // failed counted nothing, so its stages are left out here as well.
  void Finish(int64_t runClocks);

 private:
  void CommitPending();

  RunProfile& profile_;
  std::unordered_map<const CInstruction*, size_t> indexOf_;
  InstructionProfile* current_ = nullptr;
  int32_t address_ = 0;
  std::vector<int32_t> stages_;  // of the instruction in progress
};
