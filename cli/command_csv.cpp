// quillon-cli csv OPS ASM [--first A] [--second B] [--count N] [-o FILE]
#include <limits>

#include "cli_session.h"
#include "command_support.h"
#include "commands.h"
#include "export/export_commands.h"
#include "machine/messages.h"
#include "program_run.h"

namespace {

// Options marked true take a value; output is the only one of them with a short letter.
constexpr OptionSpec kOptions[] = {
    {"help", 'h'},          {"output", 'o', true},     {"first", 0, true},          {"second", 0, true},
    {"count", 0, true},     {"max-clocks", 0, true},   {"on-range-error", 0, true},
};

constexpr char kHelp[] =
    "Usage: quillon-cli csv [options] OPS ASM\n"
    "\n"
    "Reads the instruction definition file OPS, assembles the program ASM, runs\n"
    "it from a reset to its halt and writes two ranges of the memory side by\n"
    "side, one \"first,second\" line of decimal byte values per address.\n"
    "\n"
    "Options:\n"
    "  --first A               start of the first column (default 400)\n"
    "  --second B              start of the second column (default 450)\n"
    "  --count N               number of lines (default 50)\n"
    "  -o, --output FILE       the file to write (default MemData.csv)\n"
    "  --max-clocks N          give up when the program has not halted after N\n"
    "                          clocks (default 100000000)\n"
    "  --on-range-error WHAT   'stop' (default) or 'skip', as for run\n"
    "  -h, --help              show this help\n"
    "\n"
    "Numbers are decimal, or hexadecimal after $ or 0x (0x1C0).\n"
    "\n";

// Reads into locals first and fills the ranges and the clock limit only after every option has
// been accepted; false leaves the reason in exitCode.
bool ReadSettings(const ParsedOptions& options, CommandSettings& settings, int& exitCode) {
  // These defaults hold for options that are not given. The help text repeats them, so both must
  // change together.
  int64_t first = 400;
  int64_t second = 450;
  int64_t count = 50;
  uint64_t maxClocks = kDefaultMaxClocks;
  // The ranges are checked with the simulator's own messages when the file is written.
  if (!ReadSignedOption("csv", options, "first", first, exitCode) ||
      !ReadSignedOption("csv", options, "second", second, exitCode) ||
      !ReadSignedOption("csv", options, "count", count, exitCode) ||
      !ReadUnsignedOption("csv", options, "max-clocks", 1, std::numeric_limits<int64_t>::max(), maxClocks,
                          exitCode) ||
      !ReadRangeErrorOption("csv", options, settings.stopOnRangeError, exitCode)) {
    return false;
  }
  settings.csvRanges = {static_cast<int32_t>(first), static_cast<int32_t>(second), static_cast<int32_t>(count)};
  // The limit was read with the int64_t maximum as its upper bound, so it keeps its value here.
  settings.run.maxClocks = static_cast<int64_t>(maxClocks);
  return true;
}

// Writes the file only for a program that reached its halt, so an existing file is left alone when
// the run fails or is cut short.
int WriteCsv(CommandRun& run) {
  const int64_t maxClocks = run.settings.run.maxClocks;
  RunResult result;
  // A run that RunProgram itself refuses ends here without a further message; the messages below
  // are for runs that took place but did not halt.
  if (!RunProgram(run.session, run.settings.run, result)) return ExitFailure;
  if (result.status != RunStatus::Halted) {
    // The first wording names the limit in force, so that the user can raise it: with --max-clocks
    // 500 it says "within 500 clocks". The cast matches %llu, and the value is at least 1.
    ShowErrorMessage(result.clockLimitReached
                         ? FormatText("The program has not halted within %llu clocks; nothing was written.",
                                      static_cast<unsigned long long>(maxClocks))
                         : std::string("The program did not halt; nothing was written."));
    return ExitFailure;
  }
  // As at the end of a run in the simulator, the file is written from the snapshot.
  run.session.TakeMemorySnapshot();
  // Has to follow the snapshot, which is what gets written. Without -o the default name is used.
  const int32_t written =
      run.session.ExportMemoryCsv(run.options.Value("output", kDefaultMemoryCsvFileName), run.settings.csvRanges);
  // Exactly 1 means written; every other value is a failure.
  return written == 1 ? ExitSuccess : ExitFailure;
}

}  // namespace

// WriteCsv does not look at run.assembled, so it relies on this choice of files to have a program
// ready to run.
const Subcommand kCsvCommand{
    .name = "csv",
    .summary = "run a program to its halt and write two memory ranges as CSV",
    .help = kHelp,
    .options = kOptions,
    .minOperands = 2,
    .maxOperands = 2,
    .files = FileOperands::WithProgram,
    .readSettings = ReadSettings,
    .work = WriteCsv,
};
