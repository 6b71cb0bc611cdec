#pragma once
// What every subcommand shares: exit codes, its help, reading its arguments, and
// the steps before its own work (the options, the message sink, the session and
// the files it opens), which one entry takes for every command of the table.
#include <cstdint>
#include <span>
#include <string>

#include "options.h"
#include "program_run.h"
#include "session/session.h"

class CliSession;

enum ExitCode : int {
  ExitSuccess = 0,
  ExitFailure = 1,     // a message was shown, or the work could not be done
  ExitUsage = 2,       // bad options or operands
  ExitClockLimit = 3,  // run: the clock limit ended the program
  ExitWarnings = 4,    // lint: warnings; grade: an expectation was not met
};

inline constexpr char kExitCodesHelp[] =
    "Exit status:\n"
    "  0  success, and no message was shown\n"
    "  1  a message was shown, or a file could not be read or written\n"
    "  2  wrong options or operands\n";
inline constexpr char kClockLimitExitHelp[] = "  3  run: the clock limit ended the run\n";
inline constexpr char kWarningsExitHelp[] = "  4  lint: warnings were printed; grade: a case did not pass\n";

inline constexpr int64_t kDefaultMaxClocks = 100'000'000;
// The fastest --pace: beyond what any machine reaches, so a run at it only waits now and then.
inline constexpr double kMaxPaceHz = 1e9;

// The files the entry opens before the command's work: the instruction file (the
// first operand), then the program (the second). Where the program is needed, a
// failed assembly ends the command.
enum class FileOperands {
  None,                      // the command opens its files itself
  InstructionSet,            // no program
  WithProgram,               // the program is needed
  WithOptionalProgram,       // the program, when given, is needed
  WithProgramEvenIfItFails,  // the command goes on after a failed assembly
};

// What a command reads from its options before it opens a file.
struct CommandSettings {
  CommandSettings() { run.maxClocks = kDefaultMaxClocks; }

  bool stopOnRangeError = true;  // the answer to the memory-range question
  ProgramRunOptions run;
  MemoryCsvRanges csvRanges;
  size_t jobs = 1;          // grade: cases run at once
  double caseSeconds = 10;  // grade: the wall-clock limit of one case
  double stopAfterSeconds = 0;  // bench: Stop this long after the start; never at 0
};

// What a command's own work gets once its files are open.
struct CommandRun {
  const ParsedOptions& options;
  CommandSettings& settings;
  CliSession& session;
  bool assembled;  // the program was assembled without fault
};

struct Subcommand {
  const char* name;
  const char* summary;                // its line in quillon-cli --help
  const char* help;                   // its --help text before the exit codes
  const char* ownExitHelp = nullptr;  // the exit codes of its own after those
  std::span<const OptionSpec> options;
  size_t minOperands;
  size_t maxOperands;
  FileOperands files;
  // Reads the command's own options; false (exitCode set) on a usage error. May be null.
  bool (*readSettings)(const ParsedOptions& options, CommandSettings& settings, int& exitCode) = nullptr;
  // The command's work; its exit code, which a message shown turns into a failure
  // unless it is a usage error.
  int (*work)(CommandRun& run);
};

// Runs `command` on the arguments after its name: options, --help and operand
// counts, its settings, the message sink, the session, its files, then its work.
int RunSubcommand(const Subcommand& command, std::span<const std::string> args);

// "quillon-cli NAME: text" and a hint at --help on stderr; returns ExitUsage.
int UsageError(const char* command, const std::string& text);

// Reads a numeric option; a bad number is a usage error (exitCode set, false).
bool ReadUnsignedOption(const char* command, const ParsedOptions& parsed, const char* name, uint64_t min,
                        uint64_t max, uint64_t& value, int& exitCode);
bool ReadSignedOption(const char* command, const ParsedOptions& parsed, const char* name, int64_t& value,
                      int& exitCode);
// A decimal number above 0 and at most `max`, with "k" or "M" after it for
// thousands or millions when `withUnits`; a bad one is a usage error.
bool ReadPositiveOption(const char* command, const ParsedOptions& parsed, const char* name, double max,
                        bool withUnits, double& value, int& exitCode);
// --on-range-error stop|skip; true for stop.
bool ReadRangeErrorOption(const char* command, const ParsedOptions& parsed, bool& stop, int& exitCode);
