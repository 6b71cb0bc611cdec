// quillon-cli run OPS ASM [options]
#include <cstdio>
#include <limits>

#include "cli_session.h"
#include "command_support.h"
#include "commands.h"
#include "engine/run_profile.h"
#include "machine/messages.h"
#include "machine_report.h"
#include "profile_report.h"
#include "program_run.h"
#include "terminal_output.h"
#include "trace_printer.h"

namespace {

// The 0 fills the place of the short letter, so that the third field can mark a long-only option
// as one that takes a value.
constexpr OptionSpec kOptions[] = {
    {"help", 'h'},       {"max-clocks", 0, true}, {"on-range-error", 0, true}, {"breakpoint", 0, true},
    {"json"},            {"memory"},              {"trace"},                {"profile"},
    {"pace", 0, true},
};

constexpr char kHelp[] =
    "Usage: quillon-cli run [options] OPS ASM\n"
    "\n"
    "Reads the instruction definition file OPS, assembles the program ASM, resets\n"
    "the machine and runs it as the simulator's Run button does, until the halt\n"
    "flag is set, a breakpoint is reached, an instruction fails or the clock\n"
    "limit is reached. Then prints how the run ended, the clock count, every\n"
    "register and the flags C, Z, S and H.\n"
    "\n"
    "Options:\n"
    "  --max-clocks N          stop after the instruction that reaches N clocks\n"
    "                          (default 100000000)\n"
    "  --on-range-error WHAT   answer to a memory access outside 0-511: 'stop' ends\n"
    "                          the run (the default), 'skip' skips the access\n"
    "  --breakpoint ADDR       stop when PC reaches ADDR, the start address of a\n"
    "                          program line; may be given more than once\n"
    "  --json                  print one JSON object instead: status (the status\n"
    "                          code, or \"limit\"), clocks, registers, flags\n"
    "  --memory                also print the 512 bytes of memory (in JSON as\n"
    "                          1024 hexadecimal digits)\n"
    "  --trace                 before the report, print one line per control step:\n"
    "                          clock, instruction, stage, the micro-operations\n"
    "                          applied, the registers and flags that changed\n"
    "                          (not with --json)\n"
    "  --profile               after the report, print per instruction the times\n"
    "                          executed, clocks and share of all clocks, per\n"
    "                          program line the times executed and clocks, and\n"
    "                          per instruction how often each stage ran (with\n"
    "                          --json: as \"profile\" in the object; not with\n"
    "                          --trace)\n"
    "  --pace HZ               run at HZ clocks a second, one control step a clock,\n"
    "                          waiting between instructions (at 100 and below\n"
    "                          between control steps): a number, or one with k or\n"
    "                          M after it for thousands or millions (1k, 2.5M)\n"
    "  -h, --help              show this help\n"
    "\n"
    "Numbers are decimal, or hexadecimal after $ or 0x (0x1C0).\n"
    "Status codes: 0 stopped (an instruction failed), 1 halted, 4 breakpoint.\n"
    "\n";

// The profile follows the text report, or joins the JSON object as its last
// member (the report without it keeps its bytes).
std::string WithProfile(const std::string& report, bool json, const RunProfile& profile, const CAssembler& assembler) {
  if (!json) return report + ProfileText(profile, assembler);
  // The last closing brace ends the outer object, so cutting there leaves room for one more
  // member. {"clocks": 12} becomes {"clocks": 12, "profile": ...}, and the brace and line break
  // cut off are put back.
  const size_t end = report.rfind('}');
  return report.substr(0, end) + ", \"profile\": " + ProfileJson(profile, assembler) + "}\n";
}

// Runs before a file is opened, so it checks what the options alone can tell. Whether a breakpoint
// starts a program line has to wait for Run.
bool ReadSettings(const ParsedOptions& options, CommandSettings& settings, int& exitCode) {
  // The default is set first because ReadUnsignedOption leaves the variable alone when the option
  // is absent. The upper bound is the largest int64_t, so the cast below cannot give a negative
  // limit.
  uint64_t maxClocks = kDefaultMaxClocks;
  if (!ReadUnsignedOption("run", options, "max-clocks", 1, std::numeric_limits<int64_t>::max(), maxClocks,
                          exitCode) ||
      !ReadRangeErrorOption("run", options, settings.stopOnRangeError, exitCode)) {
    return false;
  }
  ProgramRunOptions& runOptions = settings.run;
  runOptions.maxClocks = static_cast<int64_t>(maxClocks);
  for (const std::string& text : options.Values("breakpoint")) {
    uint64_t address = 0;
    // 511 is the last address of the 512-byte memory: 511 or 0x1FF passes, 512 is refused. The
    // bound also keeps the cast to int32_t exact.
    if (!ParseUnsigned(text, 511, address)) {
      exitCode = UsageError("run", "--breakpoint: '" + text + "' is no memory address (0 to 511)");
      return false;
    }
    runOptions.breakpoints.push_back(static_cast<int32_t>(address));
  }
  // The tracer prints to stdout while the program runs, which would break the promise of one JSON
  // object there.
  if (options.Has("json") && options.Has("trace")) {
    exitCode = UsageError("run", "--trace and --json cannot be combined");
    return false;
  }
  if (options.Has("trace") && options.Has("profile")) {
    exitCode = UsageError("run", "--trace and --profile cannot be combined");
    return false;
  }
  // This comes before the rate is read, so --pace 0 with --trace is reported as a bad combination
  // and not as a bad number.
  if (options.Has("pace") && (options.Has("trace") || options.Has("profile"))) {
    exitCode = UsageError("run", "--pace cannot be combined with --trace or --profile");
    return false;
  }
  // Without --pace this succeeds and leaves paceHz as ProgramRunOptions set it.
  return ReadPositiveOption("run", options, "pace", kMaxPaceHz, true, runOptions.paceHz, exitCode);
}

// Checks the breakpoints, attaches the tracer or the profile, runs the program and then builds one
// report from the machine's final state. The tracer and profile pointers put into the settings
// refer to locals of this function, so they must not be used after it returns.
int Run(CommandRun& run) {
  const ParsedOptions& parsed = run.options;
  CliSession& session = run.session;
  ProgramRunOptions& runOptions = run.settings.run;
  // An address from 0 to 511 may still lie inside a line, such as the second byte of a two-byte
  // instruction. The first such address ends the command before the program starts.
  for (int32_t address : runOptions.breakpoints) {
    if (!IsLineStart(session, address)) {
      return UsageError("run", FormatText("--breakpoint: no line of the program starts at %03X",
                                          static_cast<unsigned>(address)));
    }
  }
  // Created with or without --trace, but it takes part in the run only when its address is put
  // into runOptions. It must stay alive until RunProgram returns.
  TracePrinter tracer(stdout, session.Machine().registers);
  if (parsed.Has("trace")) runOptions.tracer = &tracer;
  RunProfile profile;
  if (parsed.Has("profile")) runOptions.profile = &profile;

  RunResult result;
  // On false there is no result to describe, so the command ends without a report.
  if (!RunProgram(session, runOptions, result)) return ExitFailure;
  const bool withMemory = parsed.Has("memory");
  const bool json = parsed.Has("json");
  std::string report = json ? JsonReport(session.Machine(), result, withMemory)
                            : TextReport(session.Machine(), result, runOptions.maxClocks, withMemory);
  if (runOptions.profile != nullptr) report = WithProfile(report, json, profile, session.Assembler());
  if (json) {
    PrintRaw(stdout, report);
  } else {
    PrintText(stdout, report);
  }
  // Stopped can come together with the clock limit, so both are tested. Stopped alone means a
  // failed instruction and gives 1, the clock limit gives 3, and a halt or a breakpoint gives 0.
  // The report is already printed in each case, and a message shown during the run still makes
  // RunSubcommand return 1.
  if (result.status == RunStatus::Stopped && !result.clockLimitReached) return ExitFailure;
  return result.clockLimitReached ? ExitClockLimit : ExitSuccess;
}

}  // namespace

const Subcommand kRunCommand{
    .name = "run",
    .summary = "run a program from a reset and print the machine's state",
    .help = kHelp,
    .ownExitHelp = kClockLimitExitHelp,
    .options = kOptions,
    .minOperands = 2,
    .maxOperands = 2,
    .files = FileOperands::WithProgram,
    .readSettings = ReadSettings,
    .work = Run,
};
