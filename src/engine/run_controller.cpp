#include "engine/run_controller.h"

#include <chrono>

#include "engine/control_step_trace.h"
#include "engine/instruction_cycle.h"
#include "machine/machine.h"
#include "machine/machine_context.h"

namespace {

int64_t WallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

template <class Tracer>
RunStatus RunController::Loop(RunHooks& hooks, int64_t clockLimit, Tracer& tracer, bool& limitReached) {
  if (!RunFlagSet()) return RunStatus::Stopped;
  requests_.Drain();
  if (machine_.halt != 0) return RunStatus::Halted;
  // From here on the next values stay equal to the current ones between
  // instructions; values set but never committed are dropped, as a first stage would.
  machine_.registers.nextValues = machine_.registers.values;
  const bool limited = clockLimit != std::numeric_limits<int64_t>::max();
  for (;;) {
    const int32_t pc = RunInstructionCycle(machine_, &compiled_, &runFlag_, tracer);
    if (pc < 0) return RunStatus::Stopped;
    hooks.AfterInstruction();
    if (hooks.HasBreakpoint(pc)) return RunStatus::Breakpoint;
    if (!RunFlagSet()) return RunStatus::Stopped;
    if (limited && machine_.clock.Total() >= clockLimit) {
      limitReached = true;
      return RunStatus::Stopped;
    }
    requests_.Drain();
    if (machine_.halt != 0) return RunStatus::Halted;
  }
}

RunResult RunController::Run(RunHooks& hooks, const RunOptions& options) {
  requests_.BeginDeferral();
  g_trackWrites = 0;
  compiled_.Build(machine_);
  const int64_t start = WallClockMs();
  const int64_t startClocks = machine_.clock.Total();
  const int64_t clockLimit =
      options.maxClocks > std::numeric_limits<int64_t>::max() - startClocks ? std::numeric_limits<int64_t>::max()
                                                                             : startClocks + options.maxClocks;
  RunResult result;
  if (options.tracer != nullptr) {
    TraceCollector collector(*options.tracer);
    result.status = Loop(hooks, clockLimit, collector, result.clockLimitReached);
  } else {
    NoTrace none;
    result.status = Loop(hooks, clockLimit, none, result.clockLimitReached);
  }
  requests_.EndDeferral();
  result.durationMs = WallClockMs() - start;
  return result;
}
