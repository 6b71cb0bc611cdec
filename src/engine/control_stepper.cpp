#include "engine/control_stepper.h"

#include <climits>

#include "engine/control_step_trace.h"
#include "engine/instruction_cycle.h"
#include "machine/machine.h"
#include "machine/machine_context.h"

namespace {

// One instruction, resumed where the stepper left it.
struct ResumedInstruction {
  StageProgress progress;
  int32_t failedStages = -1;
  bool failedInStage = false;

  const CompiledInstruction* After(int32_t /*clocks*/) { return nullptr; }
  void Failed(int32_t stages, bool inStage) {
    failedStages = stages;
    failedInStage = inStage;
  }
};

}  // namespace

int32_t ControlStepper::NextStage() const {
  // kEndOfInstruction is larger than any entry position, so this one comparison also covers an
  // instruction that has ended.
  if (!inProgress_ || progress_.entry >= compiled_.stageOf.size()) return -1;
  return compiled_.stageOf[progress_.entry];
}

bool ControlStepper::StageHasRun(int32_t stage) const {
  return inProgress_ && stage >= 0 && static_cast<size_t>(stage) < ranStages_.size() &&
         ranStages_[static_cast<size_t>(stage)];
}

int64_t ControlStepper::DisplayClock() const { return machine_.clock.Total() + StagesRun(); }

bool ControlStepper::Begin(ControlStepOutcome& outcome) {
  const int32_t pc = ProgramCounter(machine_);
  const CompiledInstruction* fetched = FetchInstruction(machine_, nullptr, pc);
  if (fetched == nullptr) {
    outcome.status = RunStatus::StepFailed;
    return false;
  }
  // Its own compiled form, which the next fetch's compilation leaves alone.
  CompileInstruction(*fetched->source, compiled_);
  address_ = pc;
  // The executor of a run takes the next values equal to the current ones.
  if (runFlag_ != nullptr) machine_.registers.nextValues = machine_.registers.values;
  progress_ = StageProgress{};
  ranStages_.assign(static_cast<size_t>(compiled_.lastStage + 1), false);
  inProgress_ = true;
  outcome.began = true;
  return true;
}

ControlStepOutcome ControlStepper::Run(int32_t stopAt) {
  ControlStepOutcome outcome;
  g_trackWrites = runFlag_ == nullptr ? 1 : 0;
  if (!inProgress_ && !Begin(outcome)) return outcome;
  const int32_t stage = NextStage();
  ResumedInstruction resumed{progress_};
  resumed.progress.stopAt = stopAt;
  NoTrace none;
  const int32_t clocks = ExecuteStages(compiled_, runFlag_, none, resumed);
  if (stage >= 0) ranStages_[static_cast<size_t>(stage)] = true;
  if (clocks < 0) {
    inProgress_ = false;
    outcome.status = RunStatus::StepFailed;
    outcome.ended = true;
    outcome.stages = resumed.failedStages + (resumed.failedInStage ? 1 : 0);
    outcome.failedStages = resumed.failedStages;
    outcome.failedInStage = resumed.failedInStage;
    return outcome;
  }
  progress_ = resumed.progress;
  outcome.stages = progress_.clocks;
  outcome.pc = ProgramCounter(machine_);
  // Without control steps it ends before any stage, as a Step ends it.
  if (progress_.entry == kEndOfInstruction || compiled_.lastStage < 0) {
    inProgress_ = false;
    outcome.ended = true;
    machine_.AddClocks(progress_.clocks);
    if (outcome.pc < 0) outcome.status = RunStatus::StepFailed;  // as Step reports a negative PC
  }
  return outcome;
}

ControlStepOutcome ControlStepper::StepStage() {
  if (!inProgress_ && machine_.halt != 0) return {RunStatus::AlreadyHalted};
  return Run(StagesRun() + 1);
}

ControlStepOutcome ControlStepper::FinishInstruction() {
  if (!inProgress_ && machine_.halt != 0) return {RunStatus::AlreadyHalted};
  return Run(INT_MAX);
}

ControlStepOutcome ControlStepper::RunStagesTo(int32_t stages) {
  if (stages == INT_MAX) return Run(INT_MAX);
  // Stage by stage towards the end, so that the stages marked as run are those
  // that did; a long way before that goes in one call.
  constexpr int32_t kOneByOne = 4096;
  ControlStepOutcome outcome;
  // With none run and 5000 wanted, one call goes to stage count 904 and the last 4096 follow
  // singly.
  if (stages - StagesRun() > kOneByOne) {
    outcome = Run(stages - kOneByOne);
    if (outcome.ended || !inProgress_) return outcome;
  }
  // The body comes before the test, so at least one stage is attempted even if `stages` is already
  // reached. Once the instruction ends, the loop stops rather than fetch the next one.
  do {
    outcome = Run(StagesRun() + 1);
  } while (inProgress_ && StagesRun() < stages);
  return outcome;
}
