// quillon-cli bench OPS ASM [--clocks N] [--history] [--pace HZ] [--seconds S]
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "cli_session.h"
#include "command_support.h"
#include "commands.h"
#include "engine/run_pace.h"
#include "machine_report.h"
#include "program_run.h"

namespace {

// Upper limit of --seconds, a full day: 24 * 60 * 60.
constexpr double kMaxBenchSeconds = 86400;

// The second field is the short letter, 0 for none; true in the third marks an option that takes a
// value.
constexpr OptionSpec kOptions[] = {
    {"help", 'h'}, {"clocks", 0, true}, {"on-range-error", 0, true}, {"history", 0}, {"pace", 0, true},
    {"seconds", 0, true}};

constexpr char kHelp[] =
    "Usage: quillon-cli bench [options] OPS ASM\n"
    "\n"
    "Reads the instruction definition file OPS, assembles the program ASM and\n"
    "runs it from a reset as run does, without tracing, until it halts or has\n"
    "run N clocks. Prints how the run ended, the control steps executed, the\n"
    "time taken and the control steps per second in MHz.\n"
    "\n"
    "Options:\n"
    "  --clocks N              stop after the instruction that reaches N clocks\n"
    "                          (default 100000000)\n"
    "  --on-range-error WHAT   'stop' (default) or 'skip', as for run\n"
    "  --history               record the history for going back, as the window does\n"
    "  --pace HZ               a paced run at HZ clocks a second, as for run\n"
    "  --seconds S             stop the run after S seconds as Stop does, and print\n"
    "                          the time from the Stop to the run's end\n"
    "  -h, --help              show this help\n"
    "\n";

// Stops at the first option that cannot be read, with exitCode set for the caller. settings may be
// partly filled by then, so it must not be used after false.
bool ReadSettings(const ParsedOptions& options, CommandSettings& settings, int& exitCode) {
  uint64_t clocks = kDefaultMaxClocks;
  if (!ReadUnsignedOption("bench", options, "clocks", 1, std::numeric_limits<int64_t>::max(), clocks, exitCode) ||
      !ReadRangeErrorOption("bench", options, settings.stopOnRangeError, exitCode)) {
    return false;
  }
  // The option's upper bound is the largest int64_t, so the cast cannot change the value.
  settings.run.maxClocks = static_cast<int64_t>(clocks);
  return ReadPositiveOption("bench", options, "pace", kMaxPaceHz, true, settings.run.paceHz, exitCode) &&
         ReadPositiveOption("bench", options, "seconds", kMaxBenchSeconds, false, settings.stopAfterSeconds,
                            exitCode);
}

// Presses Stop after a while, from a thread of its own as the window does,
// unless the run has ended before.
class DelayedStop {
 public:
  using Clock = std::chrono::steady_clock;

  // The deadline is computed in the capture, on the constructing thread, so the delay counts from
  // the construction and not from the moment the new thread is first scheduled.
  DelayedStop(Session& session, double seconds)
      : thread_([this, &session, at = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(seconds))] {
          std::unique_lock lock(mutex_);
          // True when the run ended before the deadline, even if it ended before this wait began,
          // because the predicate is tested first. A spurious wakeup just waits on; false means
          // the time is up.
          if (ended_.wait_until(lock, at, [this] { return runEnded_; })) return;
          // Noted before the request, so that the latency Bench prints includes the request
          // itself.
          stoppedAt_ = Clock::now();
          // The session is called without the mutex held.
          lock.unlock();
          session.RequestStop();
        }) {}
  // Covers Bench's early return too: the thread is joined before the members it uses are
  // destroyed. After an explicit RunEnded, this second call finds nothing to join.
  ~DelayedStop() { RunEnded(); }
  DelayedStop(const DelayedStop&) = delete;
  DelayedStop& operator=(const DelayedStop&) = delete;

  // After the run: when Stop was pressed, if it was.
  std::optional<Clock::time_point> RunEnded() {
    {
      // Without the lock the flag could change between the waiter's test and its sleep; the
      // notification would be lost and Join would last until the deadline.
      const std::lock_guard lock(mutex_);
      runEnded_ = true;
    }
    ended_.notify_all();
    Join();
    // Read without the lock: the thread has been joined, so its write is complete and visible.
    return stoppedAt_;
  }

 private:
  void Join() {
    // Joining a thread a second time would throw, and RunEnded can be called twice.
    if (thread_.joinable()) thread_.join();
  }

  std::mutex mutex_;
  std::condition_variable ended_;
  bool runEnded_ = false;
  std::optional<Clock::time_point> stoppedAt_;
  std::thread thread_;  // last: it starts once the rest is in place
};

int Bench(CommandRun& run) {
  ProgramRunOptions& runOptions = run.settings.run;
  // History begins at the run's Reset.
  run.session.SetHistoryRecording(run.options.Has("history"));
  // Declared before the Stop, which may wake it, and so outlives it.
  SteadyPaceClock clock;
  runOptions.paceClock = &clock;
  std::optional<DelayedStop> stop;
  // The delay starts here, just before the timed run.
  if (run.settings.stopAfterSeconds > 0) stop.emplace(run.session, run.settings.stopAfterSeconds);
  RunResult result;
  const auto start = std::chrono::steady_clock::now();
  if (!RunProgram(run.session, runOptions, result)) return ExitFailure;
  // Taken before RunEnded, whose join would otherwise count as running time.
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const std::optional<DelayedStop::Clock::time_point> stoppedAt = stop ? stop->RunEnded() : std::nullopt;

  const int64_t steps = run.session.Machine().clock.Total();
  const double seconds = elapsed.count();
  std::printf("Status: %s\n", RunEndText(result, runOptions.maxClocks).c_str());
  std::printf("Control steps: %s\n", GroupedDecimalText(steps).c_str());
  std::printf("Time: %.3f s\n", seconds);
  // 50,000,000 steps in 2 s print 25.0 MHz; an elapsed time of zero prints 0.0 and avoids the
  // division.
  std::printf("Speed: %.1f MHz\n", seconds > 0 ? static_cast<double>(steps) / seconds / 1e6 : 0.0);
  if (stoppedAt) {
    // The run's end minus the Stop, both measured from start: an elapsed time of 2.050 s with the
    // Stop at 2.000 s gives 50.0 ms.
    const std::chrono::duration<double, std::milli> latency = elapsed - (*stoppedAt - start);
    std::printf("Stop to end: %.1f ms\n", latency.count());
    // Stopped by --seconds is how such a run ends; a failed instruction has shown its message.
    if (result.status == RunStatus::Stopped) return ExitSuccess;
  }
  // Reaching the clock limit also has the status Stopped but is a normal end for bench, so only a
  // stop for another reason fails.
  const bool failed = result.status == RunStatus::Stopped && !result.clockLimitReached;
  return failed ? ExitFailure : ExitSuccess;
}

}  // namespace

const Subcommand kBenchCommand{
    .name = "bench",
    .summary = "run a program and print control steps per second",
    .help = kHelp,
    .options = kOptions,
    .minOperands = 2,
    .maxOperands = 2,
    .files = FileOperands::WithProgram,
    .readSettings = ReadSettings,
    .work = Bench,
};
