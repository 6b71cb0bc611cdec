/*
 * Records a run as checkpoints plus the edits, failures and answers between them, each stamped
 * from position_. Adding a checkpoint or an event leads to Bound, which thins or drops old entries
 * when the total passes limits_.maxBytes. Discarded checkpoints go to spare_, from which
 * TakeCheckpoint draws before it allocates.
 */
#include "engine/execution_history.h"

#include <algorithm>

ExecutionHistory::ExecutionHistory(HistoryLimits limits) : limits_(limits) {
  limits_.checkpointInterval = std::max<int64_t>(limits_.checkpointInterval, 1);
}

ExecutionHistory::~ExecutionHistory() = default;

void ExecutionHistory::Clear() {
  for (auto& checkpoint : checkpoints_) spare_.push_back(std::move(checkpoint));
  checkpoints_.clear();
  events_.clear();
  answers_.clear();
  position_ = {};
  nextCheckpoint_ = 0;
}

void ExecutionHistory::Start(const CMachine& machine) {
  Clear();
  TakeCheckpoint(machine);
}

void ExecutionHistory::TakeCheckpoint(const CMachine& machine) {
  std::unique_ptr<Checkpoint> checkpoint;
  if (!spare_.empty()) {
    checkpoint = std::move(spare_.back());
    spare_.pop_back();
  } else {
    checkpoint = std::make_unique<Checkpoint>();
  }
  checkpoint->instructions = position_.instructions;
  CaptureMachine(machine, checkpoint->state);
  checkpoints_.push_back(std::move(checkpoint));
  nextCheckpoint_ = position_.instructions + limits_.checkpointInterval;
  Bound();
}

void ExecutionHistory::InstructionFailed(int32_t stages, bool inStage, const CMachine& machine) {
  // Must precede InstructionEnded, which moves the position on: a failure of instruction 7 after
  // two stages is recorded at {7, 2}, and the position then becomes {8, 0}.
  AddEvent({Event::Kind::Failure, {position_.instructions, stages}, inStage ? 1 : 0, 0});
  InstructionEnded(machine);
}

void ExecutionHistory::RegisterWritten(int32_t index, int32_t value) {
  AddEvent({Event::Kind::Register, position_, index, value});
}

void ExecutionHistory::MemoryWritten(int32_t address, int32_t value) {
  AddEvent({Event::Kind::Memory, position_, address, value});
}

void ExecutionHistory::Answered(bool yes) {
  answers_.push_back({position_.instructions, yes});
  // Answers are checked against the bound only when their count is a multiple of 4096, so they can
  // exceed it for a while.
  if (answers_.size() % 4096 == 0) Bound();
}

void ExecutionHistory::AddEvent(const Event& event) {
  events_.push_back(event);
  Bound();
}

size_t ExecutionHistory::CheckpointBytes() const {
  // The first checkpoint's register capacity stands for that of all of them; spares are not
  // counted.
  const size_t registers = checkpoints_.empty() ? 0 : checkpoints_.front()->state.values.capacity();
  return checkpoints_.size() * (sizeof(Checkpoint) + registers * sizeof(int32_t) + sizeof(void*));
}

size_t ExecutionHistory::Bytes() const {
  return CheckpointBytes() + events_.size() * sizeof(Event) + answers_.size() * sizeof(Answer);
}

void ExecutionHistory::Bound() {
  if (boundHeld_) return;
  // Each round removes at least one checkpoint, so the loop ends. The last one always stays, even
  // if the record is then still over the bound.
  while (Bytes() > limits_.maxBytes && checkpoints_.size() > 1) {
    if (CheckpointBytes() > limits_.maxBytes / 2 && checkpoints_.size() > 3) {
      Thin();
    } else {
      DropOldest();
    }
  }
}

// Every second checkpoint of the older half goes, the first (where history
// begins) stays: repeated, the oldest stretches grow sparsest.
void ExecutionHistory::Thin() {
  // Of eight checkpoints, 1 and 3 go and 0, 2 and 4 to 7 stay. Bound calls this with more than
  // three, so index 1 is always among those that go.
  const size_t olderHalf = checkpoints_.size() / 2;
  size_t kept = 1;
  for (size_t i = 1; i < checkpoints_.size(); ++i) {
    if (i < olderHalf && i % 2 == 1) {
      spare_.push_back(std::move(checkpoints_[i]));
    } else {
      checkpoints_[kept++] = std::move(checkpoints_[i]);
    }
  }
  checkpoints_.resize(kept);
  // Spares beyond a few are memory the bound should not have to count.
  if (spare_.size() > 64) spare_.resize(64);
}

// History begins at the second checkpoint from now on.
void ExecutionHistory::DropOldest() {
  spare_.push_back(std::move(checkpoints_.front()));
  checkpoints_.erase(checkpoints_.begin());
  // Entries at exactly `begin` stay, because the checkpoint was taken before any edit at that
  // instruction and a replay from it needs them.
  const int64_t begin = checkpoints_.front()->instructions;
  while (!events_.empty() && events_.front().at.instructions < begin) events_.pop_front();
  while (!answers_.empty() && answers_.front().instruction < begin) answers_.pop_front();
}
