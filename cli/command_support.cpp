/*
 * Takes a subcommand from its raw arguments to its exit code. The command line is checked first,
 * then the command's own settings, then its files are opened, and its work function runs last; a
 * step that returns false ends the command there. The message sink is built from the settings, so
 * these must be complete before it and the session exist. The numeric option readers serve the
 * commands' settings functions and share one contract: an absent option succeeds and leaves the
 * caller's value as it was.
 */
#include "command_support.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "cli_message_sink.h"
#include "cli_session.h"
#include "machine/messages.h"
#include "terminal_output.h"

namespace {

// False when the command is done already: --help was printed (exit 0) or a usage
// error was reported.
bool ReadCommandLine(const Subcommand& command, std::span<const std::string> args, ParsedOptions& parsed,
                     int& exitCode) {
  std::string error;
  if (!ParseOptions(args, command.options, parsed, error)) {
    exitCode = UsageError(command.name, error);
    return false;
  }
  // Help is answered before the operands are counted, so "run --help" works without OPS and ASM. A
  // command line that does not parse is still reported first.
  if (parsed.Has("help")) {
    std::fputs(command.help, stdout);
    std::fputs(kExitCodesHelp, stdout);
    if (command.ownExitHelp) std::fputs(command.ownExitHelp, stdout);
    exitCode = ExitSuccess;
    return false;
  }
  const size_t count = parsed.operands.size();
  if (count < command.minOperands) {
    exitCode = UsageError(command.name, "missing operand");
    return false;
  }
  // The operand at index maxOperands is the first one too many: with a maximum of 2 it is the
  // third.
  if (count > command.maxOperands) {
    exitCode = UsageError(command.name, "unexpected operand '" + parsed.operands[command.maxOperands] + "'");
    return false;
  }
  return true;
}

// False when the command must end (ExitFailure): a file could not be read or the
// program, which it needs, did not assemble.
bool OpenFiles(const Subcommand& command, const ParsedOptions& parsed, CliSession& session, bool& assembled) {
  assembled = false;
  // This must come before operands[0] is read, because a command that opens its own files may have
  // been given no operand.
  if (command.files == FileOperands::None) return true;
  if (!session.OpenInstructionSet(parsed.operands[0])) return false;
  // Only the optional case asks this. The other two program cases read operands[1] directly and
  // rely on the command's minOperands being 2.
  const bool given = parsed.operands.size() > 1;
  switch (command.files) {
    case FileOperands::None:
    case FileOperands::InstructionSet:
      return true;
    case FileOperands::WithOptionalProgram:
      if (!given) return true;
      [[fallthrough]];
    case FileOperands::WithProgram:
      assembled = session.OpenProgram(parsed.operands[1]);
      return assembled;
    case FileOperands::WithProgramEvenIfItFails:
      // The failure is kept in assembled, where the command's work can read it through CommandRun.
      assembled = session.OpenProgram(parsed.operands[1]);
      return true;
  }
  return false;
}

}  // namespace

int RunSubcommand(const Subcommand& command, std::span<const std::string> args) {
  ParsedOptions parsed;
  int exitCode = ExitSuccess;
  if (!ReadCommandLine(command, args, parsed, exitCode)) return exitCode;
  CommandSettings settings;
  if (command.readSettings && !command.readSettings(parsed, settings, exitCode)) return exitCode;

  // The sink comes before the files are opened, so messages from reading and assembling are
  // counted too. Being declared before the session, it is also destroyed after it.
  CliMessageSink messages(settings.stopOnRangeError);
  CliSession session;
  bool assembled = false;
  if (!OpenFiles(command, parsed, session, assembled)) return ExitFailure;
  CommandRun run{parsed, settings, session, assembled};
  exitCode = command.work(run);
  // A message outranks the command's own code: a run that hit the clock limit and showed a message
  // returns 1, not 3. A usage error keeps its 2.
  return messages.Count() > 0 && exitCode != ExitUsage ? ExitFailure : exitCode;
}

int UsageError(const char* command, const std::string& text) {
  PrintText(stderr, FormatText("quillon-cli %s: %s\nTry 'quillon-cli %s --help'.\n", command, text.c_str(), command));
  return ExitUsage;
}

bool ReadUnsignedOption(const char* command, const ParsedOptions& parsed, const char* name, uint64_t min,
                        uint64_t max, uint64_t& value, int& exitCode) {
  if (!parsed.Has(name)) return true;
  const std::string text = parsed.Value(name);
  uint64_t read = 0;
  // ParseUnsigned is given just the upper bound, so the lower one is tested here: with min 1, "0"
  // parses and is then refused. The caller's value changes only after both tests pass.
  if (!ParseUnsigned(text, max, read) || read < min) {
    exitCode = UsageError(command, "--" + std::string(name) + ": '" + text + "' is not a number from " +
                                       std::to_string(min) + " to " + std::to_string(max));
    return false;
  }
  value = read;
  return true;
}

bool ReadSignedOption(const char* command, const ParsedOptions& parsed, const char* name, int64_t& value,
                      int& exitCode) {
  if (!parsed.Has(name)) return true;
  const std::string text = parsed.Value(name);
  // The range is that of 32 bits although the value is held in 64, so 2147483648 is refused.
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (!ParseSigned(text, kMin, kMax, value)) {
    exitCode = UsageError(command, "--" + std::string(name) + ": '" + text + "' is not a number");
    return false;
  }
  return true;
}

bool ReadPositiveOption(const char* command, const ParsedOptions& parsed, const char* name, double max,
                        bool withUnits, double& value, int& exitCode) {
  if (!parsed.Has(name)) return true;
  const std::string text = parsed.Value(name);
  std::string digits = text;
  double unit = 1;
  // The unit letter is case-sensitive. "2.5M" leaves the digits "2.5" and the unit 1e6, which
  // makes 2500000, while "2K" keeps its letter and fails the check below.
  if (withUnits && (text.ends_with("k") || text.ends_with("M"))) {
    unit = text.ends_with("k") ? 1e3 : 1e6;
    digits.pop_back();
  }
  // Plain decimals only: no sign, exponent, "inf" or blanks.
  const bool plain = !digits.empty() && digits.find_first_not_of("0123456789.") == std::string::npos &&
                     digits.find_first_of("0123456789") != std::string::npos &&
                     digits.find('.') == digits.rfind('.');
  // Text that is not plain becomes 0 and so shares the range error below. ".5" is accepted; "."
  // and "1.2.3" are not.
  const double read = plain ? std::strtod(digits.c_str(), nullptr) * unit : 0;
  if (!(read > 0) || read > max) {
    exitCode = UsageError(command, "--" + std::string(name) + ": '" + text + "' is not a number above 0 and up to " +
                                       FormatText("%.0f", max));
    return false;
  }
  value = read;
  return true;
}

bool ReadRangeErrorOption(const char* command, const ParsedOptions& parsed, bool& stop, int& exitCode) {
  // Unlike the numeric readers, this one sets its result even when the option is absent, to stop.
  const std::string answer = parsed.Value("on-range-error", "stop");
  if (answer != "stop" && answer != "skip") {
    exitCode = UsageError(command, "--on-range-error: '" + answer + "' is neither 'stop' nor 'skip'");
    return false;
  }
  stop = answer == "stop";
  return true;
}
