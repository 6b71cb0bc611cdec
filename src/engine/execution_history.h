#pragma once
// Going back in time: checkpoints of the machine now and then, and a record of
// what else decided the course of execution (register and memory edits, the
// answers to the range question, instructions that failed or were stopped part
// way). Going back restores the nearest earlier checkpoint and replays from
// there. The run loop pays one count and a comparison per instruction, and a
// checkpoint every so many instructions.
//
// Memory stays within a bound: past it the older half of the checkpoints is
// thinned out, the oldest first, which only makes replays there longer; the
// record itself is dropped from its oldest end only when it alone fills half
// the bound.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/machine_checkpoint.h"

class CMachine;
class ControlStepper;

// A point in execution: the instructions that have ended (completed or failed)
// since the history began, and the stages run in the one in progress.
struct HistoryPosition {
  int64_t instructions = 0;
  int32_t stages = 0;
  friend auto operator<=>(const HistoryPosition&, const HistoryPosition&) = default;
};

struct HistoryLimits {
  size_t maxBytes = size_t{64} << 20;
  int64_t checkpointInterval = 1024;  // instructions from one checkpoint to the next
};

class ExecutionHistory {
 public:
  explicit ExecutionHistory(HistoryLimits limits = {});
  ~ExecutionHistory();
  ExecutionHistory(const ExecutionHistory&) = delete;
  ExecutionHistory& operator=(const ExecutionHistory&) = delete;

  // A new history from the machine as it is now (Reset, loading, assembling).
  void Start(const CMachine& machine);
  // Nothing to go back to.
  void Clear();
  bool Started() const { return !checkpoints_.empty(); }

  HistoryPosition Position() const { return position_; }
  bool CanGoBack() const { return Started() && position_ > HistoryPosition{checkpoints_.front()->instructions, 0}; }

  // Recording, in the order things happen. After every completed instruction,
  // with the machine as the instruction left it:
  void InstructionEnded(const CMachine& machine) {
    ++position_.instructions;
    position_.stages = 0;
    if (position_.instructions >= nextCheckpoint_) TakeCheckpoint(machine);
  }
  // The instruction in progress has run this many stages.
  void StagesRun(int32_t stages) { position_.stages = stages; }
  // It failed after completing `stages` stages, inside the next one or not.
  void InstructionFailed(int32_t stages, bool inStage, const CMachine& machine);
  void RegisterWritten(int32_t index, int32_t value);
  void MemoryWritten(int32_t address, int32_t value);
  void Answered(bool yes);

  // Back to the start of the last instruction that began, or to before the
  // last stage that ran. False, with nothing changed, at the start of history.
  // Whatever came after the new position is forgotten.
  bool BackOneInstruction(CMachine& machine, ControlStepper& stepper);
  bool BackOneStage(CMachine& machine, ControlStepper& stepper);

  size_t Bytes() const;
  size_t CheckpointCount() const { return checkpoints_.size(); }

 private:
  struct Checkpoint {
    int64_t instructions = 0;  // taken at the start of this instruction, before any edit there
    MachineCheckpoint state;
  };
  struct Event {
    enum class Kind : uint8_t { Register, Memory, Failure };
    Kind kind = Kind::Register;
    HistoryPosition at;  // a failure: its instruction and the stages it completed
    int32_t target = 0;  // register position, address, or for a failure whether inside a stage
    int32_t value = 0;
    // A failure comes after every position inside its instruction.
    bool After(HistoryPosition p) const {
      return kind == Kind::Failure ? at.instructions >= p.instructions : at > p;
    }
  };
  struct Answer {
    int64_t instruction = 0;
    bool yes = false;
  };
  class Replay;

  void TakeCheckpoint(const CMachine& machine);
  void AddEvent(const Event& event);
  void Bound();
  void Thin();
  void DropOldest();
  size_t CheckpointBytes() const;

  HistoryLimits limits_;
  std::vector<std::unique_ptr<Checkpoint>> checkpoints_;  // in order; the first is where history begins
  std::vector<std::unique_ptr<Checkpoint>> spare_;
  std::deque<Event> events_;
  std::deque<Answer> answers_;
  HistoryPosition position_;
  int64_t nextCheckpoint_ = 0;
  bool boundHeld_ = false;  // a replay walks the record and must not see it shrink
};
