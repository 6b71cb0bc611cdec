/*
 * Runs the machine by stage, by instruction or at length, and tells the history what happened so
 * that the Back commands can replay it. Questions pass through an AnswerRecorder on their way to
 * the sink in use, step outcomes go through Record, and edits arrive from the controller's request
 * queue, which calls this object as its observer. Recording needs both the recording flag and a
 * started history.
 */
#include "engine/execution_timeline.h"

#include "engine/instruction_cycle.h"
#include "engine/run_pace.h"
#include "machine/machine.h"
#include "machine/messages.h"

namespace {

// The answers to the range question go into the history as the user gives them.
class AnswerRecorder : public MessageSink {
 public:
  AnswerRecorder(ExecutionHistory& history, bool on, MessageSink& inner) : history_(history), on_(on), inner_(inner) {}
  AnswerRecorder(const AnswerRecorder&) = delete;
  AnswerRecorder& operator=(const AnswerRecorder&) = delete;

  void ShowError(const std::string& text) override { inner_.ShowError(text); }
  bool AskYesNo(const std::string& text) override {
    const bool yes = inner_.AskYesNo(text);
    // Answers are stored in the order asked, because a replay hands them out again by position.
    if (on_) history_.Answered(yes);
    return yes;
  }

 private:
  ExecutionHistory& history_;
  bool on_;
  MessageSink& inner_;
};

constexpr auto kThisThread = ScopedMessageSink::Scope::ThisThread;

}  // namespace

ExecutionTimeline::ExecutionTimeline(CMachine& machine, RunController& controller, HistoryLimits limits)
    : machine_(machine), controller_(controller), stepper_(machine), history_(limits) {
  controller_.Requests().SetObserver(this);
}

// The queue belongs to the controller, so the controller must outlive this object and must not
// keep a pointer to it.
ExecutionTimeline::~ExecutionTimeline() { controller_.Requests().SetObserver(nullptr); }

void ExecutionTimeline::Restart() {
  stepper_.Abandon();
  if (recording_) history_.Start(machine_);
}

void ExecutionTimeline::Forget() {
  stepper_.Abandon();
  history_.Clear();
}

void ExecutionTimeline::SetRecording(bool on) {
  recording_ = on;
  // Switching on only sets the flag; a history begins at the next Restart.
  if (!on) history_.Clear();
}

void ExecutionTimeline::Record(const ControlStepOutcome& outcome) {
  if (!recording_ || !history_.Started()) return;
  // Failure is tested first; 0 is a real value here (failed before completing a stage), and -1
  // means none failed.
  if (outcome.failedStages >= 0) {
    history_.InstructionFailed(outcome.failedStages, outcome.failedInStage, machine_);
  } else if (outcome.ended) {
    history_.InstructionEnded(machine_);
  } else if (stepper_.InProgress()) {
    history_.StagesRun(outcome.stages);
  }
}

ControlStepOutcome ExecutionTimeline::StepStage() {
  // The current sink is read before the recorder is installed, so the recorder forwards to the
  // former sink and not to itself.
  AnswerRecorder answers(history_, recording_ && history_.Started(), CurrentMessageSink());
  const ScopedMessageSink recording(answers, kThisThread);
  const ControlStepOutcome outcome = stepper_.StepStage();
  Record(outcome);
  return outcome;
}

ControlStepOutcome ExecutionTimeline::Step() {
  AnswerRecorder answers(history_, recording_ && history_.Started(), CurrentMessageSink());
  const ScopedMessageSink recording(answers, kThisThread);
  const ControlStepOutcome outcome = stepper_.FinishInstruction();
  Record(outcome);
  return outcome;
}

// The instruction in progress ends as a run's instruction would: the hooks,
// the breakpoint of the new PC and the run flag follow it.
RunResult ExecutionTimeline::FinishBeforeRun(RunHooks& hooks, bool& goOn) {
  RunResult result;
  goOn = false;
  const ControlStepOutcome outcome = stepper_.FinishInstruction();
  Record(outcome);
  if (outcome.failedStages >= 0) {
    result.status = RunStatus::Stopped;
    return result;
  }
  hooks.AfterInstruction();
  // The breakpoint wins when the run flag has been cleared as well.
  if (hooks.HasBreakpoint(outcome.pc)) {
    result.status = RunStatus::Breakpoint;
  } else if (!controller_.RunFlagSet()) {
    result.status = RunStatus::Stopped;
  } else {
    goOn = true;
  }
  return result;
}

RunResult ExecutionTimeline::Run(RunHooks& hooks, const RunOptions& options) {
  if (options.pace != nullptr) return RunPaced(*this, controller_, machine_, hooks, options);
  const bool recording = recording_ && history_.Started();
  AnswerRecorder answers(history_, recording, options.messages ? *options.messages : CurrentMessageSink());
  if (stepper_.InProgress()) {
    const ScopedMessageSink finishing(answers, kThisThread);
    // Edits wait for the instruction's end here as they do inside the run.
    controller_.Requests().BeginDeferral();
    bool goOn = false;
    const RunResult finished = FinishBeforeRun(hooks, goOn);
    if (!goOn) {
      // The controller's Run, whose end would close the deferral, is not reached on this path.
      // When the run goes on, the deferral stays open until then.
      controller_.Requests().EndDeferral();
      return finished;
    }
  }
  RunOptions recorded = options;
  recorded.messages = &answers;
  if (recording) recorded.history = &history_;
  const RunResult result = controller_.Run(hooks, recorded);
  // The loop reports completed instructions to the history itself, but a failure only comes back
  // in the result.
  if (recording && result.failedStages >= 0) {
    history_.InstructionFailed(result.failedStages, result.failedInStage, machine_);
  }
  return result;
}

// From instruction 7 with 3 stages run this returns to the start of 7; from the start of 7, to the
// start of 6.
bool ExecutionTimeline::BackOneInstruction() { return CanGoBack() && history_.BackOneInstruction(machine_, stepper_); }

// Just after a completed instruction of 5 clocks, this lands inside it with 4 stages run.
bool ExecutionTimeline::BackOneStage() { return CanGoBack() && history_.BackOneStage(machine_, stepper_); }

void ExecutionTimeline::RegisterEdited(int32_t index, int32_t value) {
  if (recording_ && history_.Started()) history_.RegisterWritten(index, value);
}

// The byte is recorded as given; a replay stores its low 8 bits.
void ExecutionTimeline::MemoryEdited(int32_t address, int32_t byte) {
  if (recording_ && history_.Started()) history_.MemoryWritten(address, byte);
}
