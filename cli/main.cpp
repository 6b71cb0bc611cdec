// quillon-cli: the simulator's checks, assembler, run loop and exports without windows.
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "arguments.h"
#include "command_support.h"
#include "commands.h"
#include "terminal_output.h"

namespace {

// Both the help text and the dispatch walk this table, so a command entered here is listed and can
// be run; the order is that of the help.
const Subcommand* const kSubcommands[] = {
    &kCheckCommand, &kAsmCommand, &kRunCommand,  &kMifCommand,   &kVhdlCommand,
    &kCsvCommand,   &kBenchCommand, &kLintCommand, &kGradeCommand, &kLspCommand,
};

void PrintHelp() {
  std::printf(
      "Usage: quillon-cli COMMAND [options] OPERANDS...\n"
      "       quillon-cli COMMAND --help\n"
      "\n"
      "The KVT-3 simulator on the command line. OPS is an instruction definition\n"
      "file (.ops), ASM an assembly program (.asm). Messages go to stderr in the\n"
      "simulator's own words.\n"
      "\n"
      "Commands:\n");
  for (const Subcommand* command : kSubcommands) std::printf("  %-7s %s\n", command->name, command->summary);
  std::printf(
      "\n"
      "Options:\n"
      "  -h, --help   show this help\n"
      "  --version    show the version\n"
      "\n"
      "%s%s%s",
      kExitCodesHelp, kClockLimitExitHelp, kWarningsExitHelp);
}

int Dispatch(int argc, char* argv[]) {
  const std::vector<std::string> args = CommandLineArguments(argc, argv);
  if (args.empty()) {
    std::fputs("quillon-cli: missing command\nTry 'quillon-cli --help'.\n", stderr);
    return ExitUsage;
  }
  // The command is the first argument, so the options below count only in that place; after a
  // command they are passed on to it.
  const std::string& first = args[0];
  if (first == "--help" || first == "-h") {
    PrintHelp();
    return ExitSuccess;
  }
  if (first == "--version") {
    std::printf("quillon-cli %s\n", QUILLON_VERSION);
    return ExitSuccess;
  }
  for (const Subcommand* command : kSubcommands) {
    // The name must match in full. The span leaves out the command itself and only views args,
    // which lives until the subcommand has returned.
    if (first == command->name) return RunSubcommand(*command, std::span<const std::string>(args).subspan(1));
  }
  std::fprintf(stderr, "quillon-cli: unknown command '%s'\nTry 'quillon-cli --help'.\n",
               EscapeControlBytes(first).c_str());
  return ExitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  PrepareOutput();
  // Dispatch runs to its end before FinishOutput gets its exit code, and what FinishOutput returns
  // is the exit code of the process.
  return FinishOutput(Dispatch(argc, argv));
}
