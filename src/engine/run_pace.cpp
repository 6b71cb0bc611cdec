#include "engine/run_pace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/execution_timeline.h"
#include "machine/machine.h"

namespace {

using Time = PaceClock::Time;

// Above the stage-paced frequencies a stretch runs the clocks due this far
// ahead of now, so that it is long enough for the run's start-up to cost
// nothing against it; the clock count runs ahead of time by no more.
constexpr Time kRunAhead = std::chrono::milliseconds(2);
// Held up for longer than this (a message box, a machine too slow for the
// frequency), the run goes on from now instead of hurrying to make up.
constexpr Time kLongestLag = std::chrono::milliseconds(100);

// When each clock is due: `startClocks` at `start`, one more every 1/hz.
class Schedule {
 public:
  Schedule(double hz, Time start, int64_t startClocks) : hz_(hz), start_(start), startClocks_(startClocks) {}

  Time DueAt(int64_t clocks) const {
    return start_ + Time(static_cast<int64_t>(std::llround(static_cast<double>(clocks - startClocks_) * 1e9 / hz_)));
  }
  // The clocks whose time has come by `now`.
  int64_t DueBy(Time now) const {
    return startClocks_ + static_cast<int64_t>(std::floor(static_cast<double>((now - start_).count()) * hz_ / 1e9));
  }
  void ForgiveLag(Time now, int64_t clocks) {
    if (now - DueAt(clocks) <= kLongestLag) return;
    start_ = now;
    startClocks_ = clocks;
  }

 private:
  double hz_;
  Time start_;
  int64_t startClocks_;
};

int64_t ClockLimit(int64_t startClocks, int64_t maxClocks) {
  return maxClocks > std::numeric_limits<int64_t>::max() - startClocks ? std::numeric_limits<int64_t>::max()
                                                                        : startClocks + maxClocks;
}

RunResult Ended(RunStatus status) {
  RunResult result;
  result.status = status;
  return result;
}

// The paced run at 100 Hz and below: one control step after another through
// the timeline's stepper, with the run loop's tests between instructions.
class StagePacedRun {
 public:
  StagePacedRun(ExecutionTimeline& timeline, RunController& controller, CMachine& machine, RunHooks& hooks,
                const RunOptions& options, PaceClock& clock, double hz)
      : timeline_(timeline),
        controller_(controller),
        machine_(machine),
        hooks_(hooks),
        clock_(clock),
        limit_(ClockLimit(timeline.DisplayClock(), options.maxClocks)),
        schedule_(hz, clock.Now(), timeline.DisplayClock()) {}

  RunResult Run() {
    controller_.Requests().BeginDeferral();
    timeline_.StepAsRun(true);
    const RunResult result = Loop();
    timeline_.StepAsRun(false);
    controller_.Requests().EndDeferral();
    return result;
  }

 private:
  RunResult Loop() {
    for (;;) {
      if (!timeline_.Stepper().InProgress()) {
        if (!controller_.RunFlagSet()) return Ended(RunStatus::Stopped);
        controller_.Requests().Drain();
        if (machine_.halt != 0) return Ended(RunStatus::Halted);
      } else if (!controller_.RunFlagSet()) {
        // Stopped during a wait: the rest of the instruction at once, then the
        // run ends as after any instruction.
        if (std::optional<RunResult> end = EndAfter(timeline_.Step())) return *end;
        return Ended(RunStatus::Stopped);
      }
      if (std::optional<RunResult> end = EndAfter(timeline_.StepStage())) return *end;
      hooks_.ViewsMayRefresh();
      const int64_t clocks = timeline_.DisplayClock();
      schedule_.ForgiveLag(clock_.Now(), clocks);
      const Time due = schedule_.DueAt(clocks);
      // A wake that was not a Stop (one left from an earlier run) waits on.
      while (controller_.RunFlagSet() && clock_.Now() < due) clock_.WaitUntil(due);
    }
  }

  // What the run loop does after an instruction, once the stepper has ended
  // one; nothing while it is in progress.
  std::optional<RunResult> EndAfter(const ControlStepOutcome& outcome) {
    if (outcome.failedStages >= 0) {
      RunResult result = Ended(RunStatus::Stopped);
      result.failedStages = outcome.failedStages;
      result.failedInStage = outcome.failedInStage;
      return result;
    }
    // No instruction for the opcode at PC, or PC outside memory: the fetch said why.
    if (!outcome.ended) {
      if (outcome.status == RunStatus::StepFailed) return Ended(RunStatus::Stopped);
      return std::nullopt;
    }
    if (outcome.pc < 0) return Ended(RunStatus::Stopped);
    hooks_.AfterInstruction();
    if (hooks_.HasBreakpoint(outcome.pc)) return Ended(RunStatus::Breakpoint);
    if (!controller_.RunFlagSet()) return Ended(RunStatus::Stopped);
    if (timeline_.DisplayClock() >= limit_) {
      RunResult result = Ended(RunStatus::Stopped);
      result.clockLimitReached = true;
      return result;
    }
    return std::nullopt;
  }

  ExecutionTimeline& timeline_;
  RunController& controller_;
  CMachine& machine_;
  RunHooks& hooks_;
  PaceClock& clock_;
  const int64_t limit_;
  Schedule schedule_;
};

// Faster: stretches of the run loop at full speed, each ending after the
// instruction that passes the clocks due a little ahead of now, with a wait
// until the next instruction is due after each.
RunResult InstructionPacedRun(ExecutionTimeline& timeline, RunController& controller, RunHooks& hooks,
                              const RunOptions& options, PaceClock& clock, double hz) {
  const int64_t limit = ClockLimit(timeline.DisplayClock(), options.maxClocks);
  const int64_t ahead = static_cast<int64_t>(std::floor(hz * std::chrono::duration<double>(kRunAhead).count()));
  Schedule schedule(hz, clock.Now(), timeline.DisplayClock());
  Time lastRefresh = clock.Now();
  RunOptions stretch = options;
  stretch.pace = nullptr;
  stretch.tracer = nullptr;
  stretch.profile = nullptr;
  for (;;) {
    const int64_t clocks = timeline.DisplayClock();
    const Time now = clock.Now();
    schedule.ForgiveLag(now, clocks);
    const int64_t due = schedule.DueBy(now);
    if (clocks > due) {
      if (!controller.RunFlagSet()) return Ended(RunStatus::Stopped);
      clock.WaitUntil(schedule.DueAt(clocks));
      continue;
    }
    stretch.maxClocks = std::min(due + ahead + 1, limit) - clocks;
    RunResult result = timeline.Run(hooks, stretch);
    if (!result.clockLimitReached) return result;
    if (timeline.DisplayClock() >= limit) return result;
    const Time end = clock.Now();
    if (end - lastRefresh >= kViewRefreshInterval) {
      hooks.ViewsMayRefresh();
      lastRefresh = end;
    }
  }
}

}  // namespace

PaceClock::Time SteadyPaceClock::Now() {
  return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyPaceClock::WaitUntil(Time deadline) {
  const std::chrono::steady_clock::time_point until{std::chrono::duration_cast<std::chrono::steady_clock::duration>(deadline)};
  std::unique_lock lock(mutex_);
  woken_.wait_until(lock, until, [this] { return wake_; });
  wake_ = false;
}

void SteadyPaceClock::Wake() {
  {
    const std::lock_guard lock(mutex_);
    wake_ = true;
  }
  woken_.notify_all();
}

RunResult RunPaced(ExecutionTimeline& timeline, RunController& controller, CMachine& machine, RunHooks& hooks,
                   const RunOptions& options) {
  const RunPace& pace = *options.pace;
  if (!(pace.hz > 0) || pace.clock == nullptr) {
    RunOptions fullSpeed = options;
    fullSpeed.pace = nullptr;
    return timeline.Run(hooks, fullSpeed);
  }
  PaceClock& clock = *pace.clock;
  // Stop stores the run flag and then looks for the waker; this thread stores
  // the waker and then looks at the flag, so one of the two sees the other. The
  // looks before every wait see at least what this one saw.
  controller.SetWaker(&clock);
  static_cast<void>(controller.RunFlag().load(std::memory_order_seq_cst));
  const Time start = clock.Now();
  RunResult result = pace.hz <= kStagePacedHz
                         ? StagePacedRun(timeline, controller, machine, hooks, options, clock, pace.hz).Run()
                         : InstructionPacedRun(timeline, controller, hooks, options, clock, pace.hz);
  controller.SetWaker(nullptr);
  result.durationMs = std::chrono::duration_cast<std::chrono::milliseconds>(clock.Now() - start).count();
  return result;
}
