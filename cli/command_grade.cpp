// quillon-cli grade SUITE OPS...   or   quillon-cli grade SUITE --program ASM...
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <thread>

#include "command_support.h"
#include "commands.h"
#include "export/output_file.h"
#include "grade_report.h"
#include "grade_suite.h"
#include "machine/messages.h"
#include "process_pool.h"
#include "report_text.h"
#include "terminal_output.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"help", 'h'}, {"jobs", 'j', true}, {"timeout", 0, true}, {"program"}, {"json"}, {"junit", 0, true},
};

constexpr char kHelp[] =
    "Usage: quillon-cli grade [options] SUITE OPS...\n"
    "       quillon-cli grade [options] SUITE --program ASM...\n"
    "\n"
    "Runs every case of the suite SUITE against every instruction definition file\n"
    "OPS (one per student), or with --program every program ASM against the\n"
    "instruction set each case names. Each case runs in a process of its own, as\n"
    "'run --json --memory' does, with its clock limit and a wall-clock limit.\n"
    "Prints a line per file and case (PASS, or what differed and the message the\n"
    "simulator showed) and a summary. A run that a signal ends (a CPU or memory\n"
    "limit, a crash) is an ERROR, not a failure. Reports hold at most 64 KiB of\n"
    "messages per case. SIGINT (Ctrl-C), SIGTERM and SIGHUP end every running\n"
    "case; then nothing is reported and the exit status is 128 + the signal.\n"
    "\n"
    "SUITE is JSON; paths in it are relative to its folder:\n"
    "  {\"cases\": [{\"name\": \"adds\", \"program\": \"add.asm\", \"max_clocks\": 100000,\n"
    "              \"on_range_error\": \"stop\",\n"
    "              \"expect\": {\"status\": 1, \"clocks\": {\"max\": 5000},\n"
    "                         \"registers\": {\"AC\": 8}, \"flags\": {\"Z\": 0},\n"
    "                         \"memory\": {\"040\": \"5A00\"}}}]}\n"
    "  With --program a case names \"ops\" instead of \"program\". Every part of\n"
    "  \"expect\" is optional: status (a status code or \"limit\"), clocks (a number,\n"
    "  {\"min\": N} or {\"max\": N}), registers, flags, and memory as the 1024 digits\n"
    "  that 'run --json --memory' prints or as hexadecimal bytes from hexadecimal\n"
    "  start addresses. max_clocks defaults to 100000000, on_range_error to stop.\n"
    "\n"
    "Options:\n"
    "  -j, --jobs N        cases run at once (default: the number of processors)\n"
    "  --timeout SECONDS   wall-clock limit of one case, after which it is ended\n"
    "                      and fails (default 10)\n"
    "  --program           the files are programs, the cases name the \"ops\"\n"
    "  --json              print the results as one JSON object instead\n"
    "  --junit FILE        also write the results as JUnit XML: a test suite per\n"
    "                      file, a test case per case\n"
    "  -h, --help          show this help\n"
    "\n";

// Every number of files; a case is a process of its own.
constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();

// Leaves seconds untouched when the option is absent, so the caller's default stays.
bool ReadTimeout(const ParsedOptions& parsed, double& seconds, int& exitCode) {
  if (!parsed.Has("timeout")) return true;
  const std::string text = parsed.Value("timeout");
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The number must use up the whole text: "10s" is refused, "1e1" is 10. An empty text needs its
  // own test, since there end equals the end of the text. Writing !(value > 0) also refuses NaN,
  // and the upper limit refuses infinity.
  if (text.empty() || end != text.c_str() + text.size() || !(value > 0) || value > 86400) {
    exitCode = UsageError("grade", "--timeout: '" + text + "' is not a number of seconds above 0");
    return false;
  }
  seconds = value;
  return true;
}

// Written as every output file is (links followed, the old file kept until the
// new one is whole); the command reports a failure in its own words, with the
// system's reason: the error of the call that failed, noted as the writer
// reports the failure.
bool WriteFile(const std::string& path, const std::string& text, std::string& reason) {
  // Takes the writer's messages in place of the command's sink and shows none of them; it keeps
  // only the error number. A later error replaces an earlier one, and a question is answered with
  // yes.
  class Quiet : public MessageSink {
   public:
    void ShowError(const std::string&) override { error = errno; }
    bool AskYesNo(const std::string&) override { return true; }
    int error = 0;
  } quiet;
  // Cleared so that a value left by an earlier call is not reported as the reason.
  errno = 0;
  bool written = false;
  {
    // Installed for this one call; the block ends before the reason is worked out.
    const ScopedMessageSink installed(quiet);
    written = WriteWholeFile(path, text) == 1;
  }
  std::error_code ignored;
  // A folder at the path is a clearer reason than the system's error, so it is tested first. The
  // error_code overload keeps the test from throwing. The reason is filled in after a success as
  // well, so it means something only when the result is false.
  if (std::filesystem::is_directory(std::filesystem::path(path), ignored)) {
    reason = "it is a folder";
  } else {
    reason = quiet.error != 0 ? std::strerror(quiet.error) : "the writer gave no reason";
  }
  return written;
}

// 128 + the signal, as a shell reports a command that the signal ended.
int Stopped(int signal) {
  PrintText(stderr, "quillon-cli grade: stopped by " + SignalName(signal) +
                        "; the cases that were running have been ended, and nothing was reported\n");
  // SIGINT, signal 2, gives 130; SIGTERM, signal 15, gives 143.
  return 128 + signal;
}

bool ReadSettings(const ParsedOptions& parsed, CommandSettings& settings, int& exitCode) {
  // Refused here, before any case runs, because Grade writes just one report.
  if (parsed.Values("junit").size() > 1) {
    exitCode = UsageError("grade", "--junit: given more than once; one report file is written");
    return false;
  }
  // hardware_concurrency may return 0 when the number is unknown; the default is then one job.
  uint64_t jobs = std::max(1u, std::thread::hardware_concurrency());
  double timeout = 10;
  if (!ReadUnsignedOption("grade", parsed, "jobs", 1, 1024, jobs, exitCode) || !ReadTimeout(parsed, timeout, exitCode)) {
    return false;
  }
  settings.jobs = static_cast<size_t>(jobs);
  settings.caseSeconds = timeout;
  return true;
}

// Starts one process per pair of file and case, waits for them all, then judges the results in the
// order the jobs were listed. Nothing is printed to stdout before the last process has ended.
int Grade(CommandRun& run) {
  // Created first and kept to the end, so that the checks of StopSignalReceived below cover the
  // preparation, the run and the reports.
  const StopSignals stopSignals;
  const ParsedOptions& parsed = run.options;
  size_t jobs = run.settings.jobs;
  const double timeout = run.settings.caseSeconds;
  const bool programs = parsed.Has("program");
  const std::string& suitePath = parsed.operands[0];
  GradeSuite suite;
  std::string error;
  // The command line gives one half of each OPS and ASM pair and the suite the other, so the mode
  // decides which key the cases must have. An unreadable suite counts as wrong usage, not as a
  // failed test.
  if (!ReadGradeSuite(suitePath, programs ? "ops" : "program", kDefaultMaxClocks, suite, error)) {
    PrintText(stderr, "quillon-cli grade: " + error + "\n");
    return ExitUsage;
  }
  // Every case starts this same executable again with the run command.
  const std::string self = OwnExecutablePath();
  if (self.empty()) {
    std::fputs("quillon-cli grade: the path of quillon-cli itself is unknown, so no case can be started\n", stderr);
    return ExitFailure;
  }

  const std::vector<std::string> files(parsed.operands.begin() + 1, parsed.operands.end());
  std::vector<ProcessJob> processJobs;
  // Files outside, cases inside: the loop that collects the results must use the same nesting.
  // With 2 files and 3 cases, jobs 0 to 2 belong to the first file and 3 to 5 to the second.
  for (const std::string& file : files) {
    for (const GradeCase& gradeCase : suite.cases) {
      const std::string& ops = programs ? gradeCase.file : file;
      const std::string& program = programs ? file : gradeCase.file;
      // The "--" ends the options, so a file name that begins with a dash is still taken as an
      // operand.
      processJobs.push_back({{self, "run", "--json", "--memory", "--max-clocks", std::to_string(gradeCase.maxClocks),
                              "--on-range-error", gradeCase.stopOnRangeError ? "stop" : "skip", "--", ops, program}});
    }
  }
  size_t openFiles = 0;
  const size_t room = ParallelProcessLimit(openFiles);
  // No more processes can run at once than there are jobs: -j 64 with 10 jobs needs room for 10
  // only, and gives no notice if that fits.
  if (std::min(jobs, processJobs.size()) > room) {
    PrintText(stderr, FormatText("quillon-cli grade: -j %llu is more than the limit of %llu open files allows; "
                                 "the cases take turns\n",
                                 static_cast<unsigned long long>(jobs), static_cast<unsigned long long>(openFiles)));
    jobs = room;
  }
  // A signal during the preparation ends the command before any case is started.
  if (StopSignalReceived() != 0) return Stopped(StopSignalReceived());
  const std::vector<ProcessResult> results = RunProcesses(processJobs, jobs, timeout);
  // After a signal the results may be incomplete, so they are dropped without being judged.
  if (StopSignalReceived() != 0) return Stopped(StopSignalReceived());

  std::vector<FileOutcome> outcomes;
  size_t next = 0;
  for (const std::string& file : files) {
    FileOutcome outcome{file, {}, {}};
    for (const GradeCase& gradeCase : suite.cases) {
      // next runs on across the files and is never reset, which matches the flat list of jobs.
      const ProcessResult& result = results[next++];
      outcome.verdicts.push_back(JudgeCase(gradeCase, result, timeout));
      outcome.seconds.push_back(result.seconds);
    }
    outcomes.push_back(std::move(outcome));
  }
  if (parsed.Has("json")) {
    PrintRaw(stdout, GradeJson(suitePath, suite, outcomes));
  } else {
    PrintText(stdout, GradeText(suite, outcomes));
  }
  std::string reason;
  // Written after the results have gone to stdout, so a failure here leaves them printed but makes
  // the exit status a failure, whatever the verdicts were.
  if (parsed.Has("junit") && !WriteFile(parsed.Value("junit"), GradeJunit(suite, outcomes), reason)) {
    PrintText(stderr, "quillon-cli grade: " + ShownName(parsed.Value("junit")) + " cannot be written: " + reason + "\n");
    return ExitFailure;
  }
  // A stop signal that came once the reports were under way: they are whole.
  if (StopSignalReceived() != 0) return 128 + StopSignalReceived();
  return GradeExitStatus(CountOutcomes(outcomes));
}

}  // namespace

// No file is loaded in this process; the child processes open them. At least two operands are
// required, so Grade can take the first as the suite and still have a file to run.
const Subcommand kGradeCommand{
    .name = "grade",
    .summary = "run a suite of test cases against many files, in parallel",
    .help = kHelp,
    .ownExitHelp = kWarningsExitHelp,
    .options = kOptions,
    .minOperands = 2,
    .maxOperands = kAnyNumber,
    .files = FileOperands::None,
    .readSettings = ReadSettings,
    .work = Grade,
};
