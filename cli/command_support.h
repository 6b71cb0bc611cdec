#pragma once
// What every subcommand shares: exit codes, its help, and reading its arguments.
#include <cstdint>
#include <span>
#include <string>

#include "options.h"

enum ExitCode : int {
  kExitSuccess = 0,
  kExitFailure = 1,     // a message was shown, or the work could not be done
  kExitUsage = 2,       // bad options or operands
  kExitClockLimit = 3,  // run: the clock limit ended the program
  kExitWarnings = 4,    // lint: warnings; grade: an expectation was not met
};

inline constexpr char kExitCodesHelp[] =
    "Exit status:\n"
    "  0  success, and no message was shown\n"
    "  1  a message was shown, or a file could not be read or written\n"
    "  2  wrong options or operands\n";
inline constexpr char kClockLimitExitHelp[] = "  3  run: the clock limit ended the run\n";
inline constexpr char kWarningsExitHelp[] = "  4  lint: warnings were printed; grade: a case did not pass\n";

inline constexpr int64_t kDefaultMaxClocks = 100'000'000;

struct CommandInfo {
  const char* name;
  const char* help;  // the whole --help text
  std::span<const OptionSpec> options;
  size_t minOperands;
  size_t maxOperands;
};

// Parses the arguments after the command's name. Returns false when the command
// is done already: --help was printed (exit 0) or a usage error was reported.
bool ReadCommandLine(const CommandInfo& command, std::span<const std::string> args, ParsedOptions& parsed,
                     int& exitCode);

// "quillon-cli NAME: text" and a hint at --help on stderr; returns kExitUsage.
int UsageError(const char* command, const std::string& text);

// Reads a numeric option; a bad number is a usage error (exitCode set, false).
bool ReadUnsignedOption(const char* command, const ParsedOptions& parsed, const char* name, uint64_t min,
                        uint64_t max, uint64_t& value, int& exitCode);
bool ReadSignedOption(const char* command, const ParsedOptions& parsed, const char* name, int64_t& value,
                      int& exitCode);
// --on-range-error stop|skip; true for stop.
bool ReadRangeErrorOption(const char* command, const ParsedOptions& parsed, bool& stop, int& exitCode);
