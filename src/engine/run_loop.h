#pragma once
// The run loop's body, shared by the translation units that instantiate it: the
// unprofiled and traced runs in run_controller.cpp, the profiled one in
// run_profile_loop.cpp, so that adding a tracer type leaves the code of the
// others as it was.
#include <limits>

#include "machine/clock_counter.h"

#include "engine/control_step_trace.h"
#include "engine/execution_history.h"
#include "engine/instruction_cycle.h"
#include "engine/run_controller.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/out_of_line.h"

// What the run does between two instructions, handed to the executor so that
// the whole loop is one body: the negative-PC test, the hooks, the breakpoint
// test of the new PC, the run flag, the clock limit, the requests, the halt
// test, and the next fetch.
// The tests between instructions stay a call of their own: compiled into the
// executor's loop they take registers its stages need (measured: a control
// step then costs one host instruction more).

// When the hooks are called after an instruction (RunHooks::Calls): one word
// for a countdown of instructions that wrote no memory and for a write, so
// that the test after every instruction is a decrement and a jump on its
// sign, and a write one OR.
class HookCallCount {
 public:
  explicit HookCallCount(RunHooks::Calls calls)
      : writtenBits_(calls == RunHooks::Calls::None ? 0 : kWrittenBits),
        quiet_(calls == RunHooks::Calls::None                       ? 0x7FFF'FFFFu
               : calls == RunHooks::Calls::AfterWritesAndNowAndThen ? RunHooks::kQuietCallInterval - 1
                                                                    : 0),
        // The first call is told of a write.
        count_(calls == RunHooks::Calls::None ? quiet_ : kWrittenBits) {}

  // At every write; nothing for hooks that want no call.
  void Written() { count_ |= writtenBits_; }
  // After every instruction: the call is due after a write, or after the
  // quiet countdown ran out.
  bool Due() { return static_cast<int32_t>(--count_) < 0; }
  // When due: whether a write made it so (the countdown alone ends at -1).
  bool DueToWrite() const { return static_cast<int32_t>(count_) < -1; }
  void Restart() { count_ = quiet_; }

 private:
  // Two bits, so that the count stays negative through the decrement.
  static constexpr uint32_t kWrittenBits = 0xC000'0000u;
  const uint32_t writtenBits_;
  const uint32_t quiet_;
  uint32_t count_;
};

// The hooks are told whether memory was written since the call before
// (AfterInstructionWrote): the executor calls MemoryWritten at every write,
// and an edit drained counts too. Hooks that take only memory are not called
// after most instructions that wrote nothing: the call cost the window's
// panels a fifth of a run's time on a program that stores one instruction in
// three.
class RunController::Cycle {
 public:
  Cycle(RunController& controller, RunHooks& hooks, int64_t clockLimit)
      : controller_(controller),
        machine_(controller.machine_),
        hooks_(hooks),
        pc_(static_cast<size_t>(machine_.pcIndex) < machine_.registers.values.size()
                ? &machine_.registers.values[static_cast<size_t>(machine_.pcIndex)]
                : &kNoProgramCounter),
        clock_(machine_.clock.Word()),
        clocksLeft_(clockLimit - machine_.clock.Total()),
        history_(controller.history_),
        calls_(hooks.CallsWanted()) {}

  const CompiledInstruction* Fetch() {
    const CompiledInstruction* instruction = FetchInstruction(machine_, &controller_.compiled_, *pc_);
    if (instruction == nullptr) status = RunStatus::Stopped;
    return instruction;
  }

  QUILLON_OUT_OF_LINE const CompiledInstruction* After(int32_t clocks) {
    AddClocks(clocks);
    if (history_ != nullptr) history_->InstructionEnded(machine_);
    const int32_t pc = *pc_;
    // An instruction that leaves PC negative ends the run as a Stop would,
    // before the halt flag is looked at and without the PC-range message.
    if (pc < 0) return End(RunStatus::Stopped);
    if (calls_.Due()) CallHooks();
    if (hooks_.HasBreakpoint(pc)) return End(RunStatus::Breakpoint);
    if (!controller_.RunFlagSet()) return End(RunStatus::Stopped);
    // Without a limit, the clocks left are more than a run can use.
    if (clocksLeft_ <= 0) {
      // The instruction that reached the limit may have halted the machine:
      // the run then ended as it would have without a limit.
      if (machine_.halt != 0) return End(RunStatus::Halted);
      limitReached = true;
      return End(RunStatus::Stopped);
    }
    if (controller_.requests_.Drain()) MemoryWritten();
    if (machine_.halt != 0) return End(RunStatus::Halted);
    return Fetch();
  }

  void Failed(int32_t stages, bool inStage) {
    failedStages = stages;
    failedInStage = inStage;
  }

  // Run clears g_trackWrites before the loop.
  static constexpr bool kNeverTracksWrites = true;
  static constexpr bool kHearsOfWrites = true;
  // At every write of memory.
  void MemoryWritten() { calls_.Written(); }

  RunStatus status = RunStatus::Stopped;
  bool limitReached = false;
  int32_t failedStages = -1;
  bool failedInStage = false;

 private:
  // PC as ProgramCounter reads it, 0 without the register; the register table
  // keeps its size during a run.
  static constexpr int32_t kNoProgramCounter = 0;

  // This loop is the clock's only writer during the run, so it keeps the count
  // itself and only stores it: a load and a carry test fewer per instruction.
  void AddClocks(int32_t clocks) {
    clocksLeft_ -= clocks;
    clock_ = ClockCounter::Added(clock_, clocks);
    machine_.clock.Store(clock_);
  }
  // Out of line, so that the count's test is a decrement and a jump.
  QUILLON_OUT_OF_LINE void CallHooks() {
    hooks_.AfterInstructionWrote(calls_.DueToWrite());
    calls_.Restart();
  }
  const CompiledInstruction* End(RunStatus end) {
    status = end;
    return nullptr;
  }

  RunController& controller_;
  CMachine& machine_;
  RunHooks& hooks_;
  const int32_t* const pc_;
  uint64_t clock_;  // the clock's word
  int64_t clocksLeft_;  // until the clock limit
  ExecutionHistory* const history_;
  HookCallCount calls_;
};

template <class Tracer>
RunStatus RunController::Loop(RunHooks& hooks, int64_t clockLimit, Tracer& tracer, RunResult& result) {
  if (!RunFlagSet()) return RunStatus::Stopped;
  requests_.Drain();
  if (machine_.halt != 0) return RunStatus::Halted;
  // From here on the next values stay equal to the current ones between
  // instructions; values set but never committed are dropped, as a first stage would.
  machine_.registers.nextValues = machine_.registers.values;
  Cycle cycle(*this, hooks, clockLimit);
  const CompiledInstruction* first = cycle.Fetch();
  if (first == nullptr) return RunStatus::Stopped;
  if (ExecuteStages(*first, &runFlag_, tracer, cycle) < 0) {
    result.failedStages = cycle.failedStages;
    result.failedInStage = cycle.failedInStage;
    return RunStatus::Stopped;
  }
  result.clockLimitReached = cycle.limitReached;
  return cycle.status;
}
