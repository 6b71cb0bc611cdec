// Going back: restore a checkpoint, then execute forward to the position asked
// for, with every edit, answer and failure as it happened the first time.
#include <algorithm>
#include <climits>

#include "engine/control_step_trace.h"
#include "engine/control_stepper.h"
#include "engine/execution_history.h"
#include "engine/instruction_cycle.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"

class ExecutionHistory::Replay {
 public:
  // From the last checkpoint at or before instruction `upTo`; later ones are dropped.
  Replay(ExecutionHistory& history, CMachine& machine, ControlStepper& stepper, int64_t upTo)
      : history_(history),
        machine_(machine),
        stepper_(stepper),
        answers_(history) {
    auto& checkpoints = history_.checkpoints_;
    while (checkpoints.size() > 1 && checkpoints.back()->instructions > upTo) {
      history_.spare_.push_back(std::move(checkpoints.back()));
      checkpoints.pop_back();
    }
    const Checkpoint& start = *checkpoints.back();
    RestoreMachine(start.state, machine_);
    stepper_.Abandon();
    history_.position_ = {start.instructions, 0};
    history_.nextCheckpoint_ = start.instructions + history_.limits_.checkpointInterval;
    const auto& events = history_.events_;
    event_ = static_cast<size_t>(std::find_if(events.begin(), events.end(), [&](const Event& e) {
                                   return e.at.instructions >= start.instructions;
                                 }) - events.begin());
    const auto& answers = history_.answers_;
    answers_.next = static_cast<size_t>(std::find_if(answers.begin(), answers.end(), [&](const Answer& a) {
                                          return a.instruction >= start.instructions;
                                        }) - answers.begin());
    compiled_.Build(machine_);
    history_.boundHeld_ = true;
  }
  ~Replay() { history_.boundHeld_ = false; }
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

  void To(HistoryPosition target) {
    const auto& events = history_.events_;
    for (; event_ < events.size() && !events[event_].After(target); ++event_) {
      const Event event = events[event_];
      if (event.kind != Event::Kind::Failure) {
        Advance(event.at);
        Apply(event);
        continue;
      }
      // A failure with 2 completed stages and a nonzero target runs to stage 2, then enters stage
      // 3 again for its partial effects. The instruction is abandoned but still counted as ended,
      // which keeps later positions aligned.
      Advance(event.at);
      // Inside a stage it was the answer Yes, which the replayed stage gets again.
      if (event.target != 0) stepper_.RunStagesTo(event.at.stages + 1);
      stepper_.Abandon();
      history_.InstructionEnded(machine_);
    }
    Advance(target);
  }

  // Whatever came after `end` is forgotten.
  void Finish(HistoryPosition end) {
    auto& events = history_.events_;
    while (!events.empty() && events.back().After(end)) events.pop_back();
    // Answers from next onwards were given in the part of the execution now undone.
    history_.answers_.resize(std::min(answers_.next, history_.answers_.size()));
    // The written-address list of a replay says nothing about the last command.
    if (g_writtenAddresses != nullptr) g_writtenAddresses->clear();
    history_.boundHeld_ = false;
    history_.Bound();
  }

 private:
  // Answers from the record; messages were seen the first time.
  class RecordedAnswers : public MessageSink {
   public:
    explicit RecordedAnswers(const ExecutionHistory& history) : history_(history) {}
    void ShowError(const std::string&) override {}
    bool AskYesNo(const std::string&) override {
      // Answers are matched by order alone, so the replay must ask in the same sequence as the
      // first time. Past the end of the record the answer is Yes.
      return next < history_.answers_.size() ? history_.answers_[next++].yes : true;
    }
    size_t next = 0;

   private:
    const ExecutionHistory& history_;
  };

  // Whole instructions one after another, as a run executes them.
  struct Instructions {
    Replay& replay;
    int64_t remaining;
    const CompiledInstruction* After(int32_t clocks) {
      replay.machine_.AddClocks(clocks);
      replay.history_.InstructionEnded(replay.machine_);
      // With 3 remaining, successive calls leave 2, 1 and 0, and the third ends execution before
      // another fetch.
      if (--remaining <= 0) return nullptr;
      return FetchInstruction(replay.machine_, &replay.compiled_, ProgramCounter(replay.machine_));
    }
  };

  // Execution alone; every failure on the way is an event.
  void Advance(HistoryPosition target) {
    // A reference, because InstructionEnded moves the position on. From {5,2} to {8,1}, the
    // stepper finishes instruction 5, the difference is then 2 whole instructions, and one stage
    // of the next follows.
    HistoryPosition& at = history_.position_;
    if (at.instructions < target.instructions) {
      if (at.stages > 0) {
        stepper_.RunStagesTo(INT_MAX);
        history_.InstructionEnded(machine_);
      }
      RunInstructions(target.instructions - at.instructions);
    }
    if (target.stages > at.stages) {
      stepper_.RunStagesTo(target.stages);
      at.stages = target.stages;
    }
  }

  void RunInstructions(int64_t count) {
    // ExecuteStages runs its first instruction before After can count it, so a count of 0 has to
    // stop here.
    if (count <= 0) return;
    const CompiledInstruction* first = FetchInstruction(machine_, &compiled_, ProgramCounter(machine_));
    if (first == nullptr) return;
    g_trackWrites = 0;
    NoTrace none;
    Instructions between{*this, count};
    ExecuteStages(*first, nullptr, none, between);
  }

  // Writes as MachineRequestQueue::Apply does but tells no observer, so a repeated edit is not
  // recorded a second time.
  void Apply(const Event& event) {
    if (event.kind == Event::Kind::Memory) {
      if (event.target >= 0 && event.target < kMemorySize) {
        machine_.memory[event.target] = static_cast<uint8_t>(event.value & 0xFF);
      }
      return;
    }
    if (event.target >= 0 && static_cast<size_t>(event.target) < machine_.registers.nextValues.size()) {
      machine_.registers.nextValues[static_cast<size_t>(event.target)] = event.value;
      machine_.CommitRegisters();
    }
  }

  ExecutionHistory& history_;
  CMachine& machine_;
  ControlStepper& stepper_;
  RecordedAnswers answers_;
  // The replay runs on the window thread; its questions are answered from the record.
  const ScopedMessageSink answersInstalled_{answers_, ScopedMessageSink::Scope::ThisThread};
  CompiledInstructionSet compiled_;
  size_t event_ = 0;
};

bool ExecutionHistory::BackOneInstruction(CMachine& machine, ControlStepper& stepper) {
  if (!CanGoBack()) return false;
  // Inside an instruction this returns to its start, {5,2} to {5,0}; between instructions to the
  // start of the previous one, {5,0} to {4,0}.
  const HistoryPosition target{position_.stages > 0 ? position_.instructions : position_.instructions - 1, 0};
  Replay replay(*this, machine, stepper, target.instructions);
  replay.To(target);
  replay.Finish(target);
  return true;
}

bool ExecutionHistory::BackOneStage(CMachine& machine, ControlStepper& stepper) {
  if (!CanGoBack()) return false;
  if (position_.stages > 0) {
    const HistoryPosition target{position_.instructions, position_.stages - 1};
    Replay replay(*this, machine, stepper, target.instructions);
    replay.To(target);
    replay.Finish(target);
    return true;
  }
  // Into the last instruction that ended: a failure says how many stages it
  // ran; a completed one left them in the clock count.
  const int64_t last = position_.instructions - 1;
  int32_t failedStages = -1;
  for (auto e = events_.rbegin(); e != events_.rend() && e->at.instructions >= last; ++e) {
    if (e->kind == Event::Kind::Failure && e->at.instructions == last) {
      failedStages = e->at.stages + (e->target != 0 ? 1 : 0);
      break;
    }
  }
  // Read before Replay puts the clock back. If it is 47 here and 40 at the start of the last
  // instruction, that instruction had 7 stages and the target is stage 6.
  const int64_t clockAfter = machine.clock.Total();
  Replay replay(*this, machine, stepper, last);
  replay.To({last, 0});
  const int64_t stages = failedStages >= 0 ? failedStages : clockAfter - machine.clock.Total();
  // An instruction that failed with no stage completed or entered gives -1, which the clamp turns
  // into its start.
  const HistoryPosition target{last, static_cast<int32_t>(std::clamp<int64_t>(stages - 1, 0, INT_MAX))};
  replay.To(target);
  replay.Finish(target);
  return true;
}
