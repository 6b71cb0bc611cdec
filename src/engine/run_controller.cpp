#include "engine/run_controller.h"

#include <chrono>

#include "engine/control_step_trace.h"
#include "engine/instruction_cycle.h"
#include "engine/run_profile.h"
#include "machine/machine.h"
#include "machine/machine_context.h"

namespace {

int64_t WallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// What the run does between two instructions, handed to the executor so that
// the whole loop is one body: the hooks, the breakpoint test of the new PC, the
// run flag, the clock limit, the requests, the halt test, and the next fetch.
class RunController::Cycle {
 public:
  Cycle(RunController& controller, RunHooks& hooks, int64_t clockLimit)
      : controller_(controller),
        machine_(controller.machine_),
        hooks_(hooks),
        pc_(static_cast<size_t>(machine_.pcIndex) < machine_.registers.values.size()
                ? &machine_.registers.values[static_cast<size_t>(machine_.pcIndex)]
                : nullptr),
        clocks_(machine_.clock.Total()),
        clockLimit_(clockLimit),
        limited_(clockLimit != std::numeric_limits<int64_t>::max()) {}

  const CompiledInstruction* Fetch() {
    const CompiledInstruction* instruction = FetchInstruction(machine_, &controller_.compiled_, Pc());
    if (instruction == nullptr) status = RunStatus::Stopped;
    return instruction;
  }

  const CompiledInstruction* After(int32_t clocks) {
    machine_.AddClocks(clocks);
    clocks_ += clocks;
    const int32_t pc = Pc();
    hooks_.AfterInstruction();
    if (hooks_.HasBreakpoint(pc)) return End(RunStatus::Breakpoint);
    if (!controller_.RunFlagSet()) return End(RunStatus::Stopped);
    if (limited_ && clocks_ >= clockLimit_) {
      limitReached = true;
      return End(RunStatus::Stopped);
    }
    controller_.requests_.Drain();
    if (machine_.halt != 0) return End(RunStatus::Halted);
    return Fetch();
  }

  RunStatus status = RunStatus::Stopped;
  bool limitReached = false;

 private:
  // As ProgramCounter reads it; the register table keeps its size during a run.
  int32_t Pc() const { return pc_ != nullptr ? *pc_ : 0; }
  const CompiledInstruction* End(RunStatus end) {
    status = end;
    return nullptr;
  }

  RunController& controller_;
  CMachine& machine_;
  RunHooks& hooks_;
  const int32_t* const pc_;
  int64_t clocks_;  // machine_.clock's total, which only this loop changes during the run
  const int64_t clockLimit_;
  const bool limited_;
};

template <class Tracer>
RunStatus RunController::Loop(RunHooks& hooks, int64_t clockLimit, Tracer& tracer, bool& limitReached) {
  if (!RunFlagSet()) return RunStatus::Stopped;
  requests_.Drain();
  if (machine_.halt != 0) return RunStatus::Halted;
  // From here on the next values stay equal to the current ones between
  // instructions; values set but never committed are dropped, as a first stage would.
  machine_.registers.nextValues = machine_.registers.values;
  Cycle cycle(*this, hooks, clockLimit);
  const CompiledInstruction* first = cycle.Fetch();
  if (first == nullptr) return RunStatus::Stopped;
  if (ExecuteStages(*first, &runFlag_, tracer, cycle) < 0) return RunStatus::Stopped;
  limitReached = cycle.limitReached;
  return cycle.status;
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
  } else if (options.profile != nullptr) {
    ProfileCollector collector(*options.profile);
    result.status = Loop(hooks, clockLimit, collector, result.clockLimitReached);
    collector.Finish(machine_.clock.Total() - startClocks);
  } else {
    NoTrace none;
    result.status = Loop(hooks, clockLimit, none, result.clockLimitReached);
  }
  requests_.EndDeferral();
  result.durationMs = WallClockMs() - start;
  return result;
}
