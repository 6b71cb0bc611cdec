#pragma once
// A run at a chosen clock frequency, one control step being one clock, so that
// a student can watch the machine work. The run thread waits between
// instructions, or at 100 Hz and below between control steps, so that the
// clock count keeps to the frequency; everything else (breakpoints, the range
// question, the history, Stop) is as in a run at full speed, whose loop it uses
// for the stretches between its waits.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/run_controller.h"

class CMachine;
class ExecutionTimeline;

// Time and waiting for a paced run; tests put in a clock of their own.
class PaceClock : public RunWaker {
 public:
  using Time = std::chrono::nanoseconds;  // since a start of the clock's choosing
  virtual Time Now() = 0;
  // Returns at `deadline`, or before it once Wake is called; a Wake that came
  // since the last return makes it return at once.
  virtual void WaitUntil(Time deadline) = 0;
};

// The steady clock of the system.
class SteadyPaceClock final : public PaceClock {
 public:
  Time Now() override;
  void WaitUntil(Time deadline) override;
  void Wake() override;

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool wake_ = false;
};

// Frequencies up to this one are paced control step by control step.
inline constexpr double kStagePacedHz = 100.0;
// Above it the views are told to refresh at most this often.
inline constexpr std::chrono::milliseconds kViewRefreshInterval{40};

struct RunPace {
  double hz = 0;  // clocks per second, above 0
  // Must outlive every Stop that can come while the run is in progress: the
  // controller wakes it from the thread that stops.
  PaceClock* clock = nullptr;
};

// The paced run on the run thread, in place of ExecutionTimeline::Run, which
// calls it for options with a pace; without a frequency above 0 or a clock it
// runs at full speed. It keeps no trace and no profile. The result's duration
// is the clock's.
RunResult RunPaced(ExecutionTimeline& timeline, RunController& controller, CMachine& machine, RunHooks& hooks,
                    const RunOptions& options);
