// quillon-cli bench OPS ASM [--clocks N] [--history]
#include <chrono>
#include <cstdio>
#include <limits>

#include "cli_session.h"
#include "command_support.h"
#include "commands.h"
#include "machine_report.h"
#include "program_run.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"help", 'h'}, {"clocks", 0, true}, {"on-range-error", 0, true}, {"history", 0}};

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
    "  -h, --help              show this help\n"
    "\n";

bool ReadSettings(const ParsedOptions& options, CommandSettings& settings, int& exitCode) {
  uint64_t clocks = kDefaultMaxClocks;
  if (!ReadUnsignedOption("bench", options, "clocks", 1, std::numeric_limits<int64_t>::max(), clocks, exitCode) ||
      !ReadRangeErrorOption("bench", options, settings.stopOnRangeError, exitCode)) {
    return false;
  }
  settings.run.maxClocks = static_cast<int64_t>(clocks);
  return true;
}

int Bench(CommandRun& run) {
  const ProgramRunOptions& runOptions = run.settings.run;
  // History begins at the run's Reset.
  run.session.SetHistoryRecording(run.options.Has("history"));
  RunResult result;
  const auto start = std::chrono::steady_clock::now();
  if (!RunProgram(run.session, runOptions, result)) return ExitFailure;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  const int64_t steps = run.session.Machine().clock.Total();
  const double seconds = elapsed.count();
  std::printf("Status: %s\n", RunEndText(result, runOptions.maxClocks).c_str());
  std::printf("Control steps: %s\n", GroupedDecimalText(steps).c_str());
  std::printf("Time: %.3f s\n", seconds);
  std::printf("Speed: %.1f MHz\n", seconds > 0 ? static_cast<double>(steps) / seconds / 1e6 : 0.0);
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
