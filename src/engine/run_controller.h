#pragma once
// Run control without windows: the loop a run thread executes, its run flag and
// the requests that wait for the gap between two instructions.
#include <atomic>
#include <cstdint>
#include <limits>

#include "engine/compiled_instruction.h"
#include "engine/machine_requests.h"
#include "engine/run_status.h"
#include "machine/out_of_line.h"

class CMachine;
class ControlStepTracer;
class ExecutionHistory;
class MessageSink;
struct RunProfile;
struct RunPace;

// What the owner of a run plugs into the loop; all are called on the run thread.
class RunHooks {
 public:
  virtual ~RunHooks() = default;
  // After every instruction of a run paced step by step, and of the one in
  // progress at a run's start: the device panels take what they show from memory.
  virtual void AfterInstruction() = 0;
  virtual bool HasBreakpoint(int32_t pc) = 0;
  // A paced run: the views may show the machine now. Not called at full speed.
  virtual void ViewsMayRefresh() {}
  // The same in the loop of a run at full speed, after the instructions
  // CallsWanted chooses: `memoryWritten` is false when memory has not changed
  // since the call before (no instruction wrote it, no edit came between), so
  // hooks that take only memory may skip their work.
  virtual void AfterInstructionWrote(bool /*memoryWritten*/) { AfterInstruction(); }
  // Asked once at a run's start. Hooks that take only memory need no call
  // after an instruction that changed none; the call every
  // kQuietCallInterval-th such instruction in a row lets them see changes of
  // their own soon (a panel's new address). Hooks that do nothing after
  // instructions want no call. All run the same loop: a loop of their own
  // would run at a speed of its own, as its code lands elsewhere.
  enum class Calls {
    EveryInstruction,
    AfterWritesAndNowAndThen,
    None,  // but every 2^31st instruction
  };
  virtual Calls CallsWanted() const { return Calls::EveryInstruction; }
  static constexpr int32_t kQuietCallInterval = 64;
};

// What a run waits on between its control steps; Stop wakes it, from any thread.
class RunWaker {
 public:
  virtual ~RunWaker() = default;
  virtual void Wake() = 0;
};

struct RunOptions {
  // The run ends after the instruction that brings its clocks to this many.
  int64_t maxClocks = std::numeric_limits<int64_t>::max();
  const RunPace* pace = nullptr;        // ExecutionTimeline::Run paces the run; full speed when null
  ControlStepTracer* tracer = nullptr;  // per-control-step trace; none when null
  RunProfile* profile = nullptr;        // counts of the run (not with a tracer); none when null
  ExecutionHistory* history = nullptr;  // told of every completed instruction; none when null
  MessageSink* messages = nullptr;      // the run's messages and answers, on its thread; the current sink when null
};

struct RunResult {
  RunStatus status = RunStatus::Stopped;
  int64_t durationMs = 0;
  bool clockLimitReached = false;  // status is Stopped then
  // An instruction that began and failed (Yes at the range question, the stage
  // bound, Stop inside it): the stages it completed, and whether it failed
  // inside the next one. -1 when none failed.
  int32_t failedStages = -1;
  bool failedInStage = false;
};

// One per machine. The machine must be the one published in the machine context.
class RunController {
 public:
  explicit RunController(CMachine& machine) : machine_(machine), requests_(machine) {}
  RunController(const RunController&) = delete;
  RunController& operator=(const RunController&) = delete;

  // Before the run thread starts: a Stop that comes before the loop is not
  // lost, and an edit from here on waits for the run, which may begin at any
  // moment. Run must follow; its end ends the wait.
  void SetRunFlag() {
    requests_.BeginDeferral();
    runFlag_.store(true, std::memory_order_relaxed);
  }
  // Any thread. The run ends after the instruction in progress; an instruction
  // that loops over its stages is stopped within milliseconds, however large they are.
  void RequestStop() {
    runFlag_.store(false, std::memory_order_seq_cst);
    if (RunWaker* waker = waker_.load(std::memory_order_seq_cst)) waker->Wake();
  }
  bool RunFlagSet() const { return runFlag_.load(std::memory_order_relaxed); }
  const std::atomic<bool>& RunFlag() const { return runFlag_; }
  // Run thread: what the run waits on from now, nullptr once it no longer waits.
  void SetWaker(RunWaker* waker) { waker_.store(waker, std::memory_order_seq_cst); }

  // The run thread's loop, while the run flag is set: halt test, one instruction,
  // the hooks, the breakpoint test of the new PC, the run-flag test. A failed
  // instruction (its message already shown), or one that leaves PC negative
  // (no message), ends the run as Stopped.
  RunResult Run(RunHooks& hooks, const RunOptions& options = {});

  // Register and memory edits: at once when no run is in progress, otherwise
  // before the run's next instruction (or at its end).
  MachineRequestQueue& Requests() { return requests_; }

 private:
  class Cycle;
  template <class Tracer>
  RunStatus Loop(RunHooks& hooks, int64_t clockLimit, Tracer& tracer, RunResult& result);
  // Loop untraced, out of line: its frame, with the loop's state, lies where
  // the caller put the stack.
  QUILLON_OUT_OF_LINE RunStatus FullSpeedLoop(RunHooks& hooks, int64_t clockLimit, RunResult& result);
  // Loop with a ProfileCollector, compiled apart (run_profile_loop.cpp).
  RunStatus ProfiledLoop(RunHooks& hooks, int64_t clockLimit, RunProfile& profile, RunResult& result);

  CMachine& machine_;
  MachineRequestQueue requests_;
  CompiledInstructionSet compiled_;  // rebuilt at the start of every run
  ExecutionHistory* history_ = nullptr;  // the run's, from its options
  std::atomic<bool> runFlag_{false};
  std::atomic<RunWaker*> waker_{nullptr};
};
