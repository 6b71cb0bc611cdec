// quillon-cli lint OPS [ASM]
#include <cstdio>

#include "cli_message_sink.h"
#include "cli_session.h"
#include "command_support.h"
#include "commands.h"
#include "isa/instruction.h"
#include "lint/lint.h"
#include "terminal_output.h"

namespace {

constexpr OptionSpec kOptions[] = {{"help", 'h'}};

constexpr char kHelp[] =
    "Usage: quillon-cli lint [options] OPS [ASM]\n"
    "\n"
    "Reads and checks the instruction definition file OPS as 'check' does, then,\n"
    "if the check found no fault, prints warnings about control steps that the\n"
    "check accepts but that very likely do not do what was meant, each with its\n"
    "line and a short code:\n"
    "  double-write        a stage writes one register or flag twice; only one\n"
    "                      write survives\n"
    "  pc-count            an instruction that does not load PC increments it\n"
    "                      a number of times other than its nbyte on some path\n"
    "  same-stage-read     a stage uses a register that the same stage loads, so\n"
    "                      it gets the old value, which was used already\n"
    "  unreachable-stage   no path through the instruction reaches the stage\n"
    "  endless-loop        the stages can repeat with no way to the end\n"
    "  fetch-differs       stages 0 to 2 differ from those of most instructions\n"
    "  unwritten-register  with ASM: an instruction of the program reads a\n"
    "                      register that no instruction ever writes\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this help\n"
    "\n";

void PrintWarning(const LintWarning& warning) {
  // Line breaks as a terminal wants them, one warning after the other.
  std::string text = FormatLintWarning(warning);
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  PrintText(stdout, out + "\n");
}

// The program, when given, is assembled before the work starts; the warnings
// about the instruction set do not depend on it.
int Lint(CommandRun& run) {
  // After a failed check the instruction set is compiled in part only: the
  // check's messages say what is wrong, and warnings about the rest would mislead.
  const auto* messages = dynamic_cast<const CliMessageSink*>(&CurrentMessageSink());
  if (messages != nullptr && messages->Count() > 0) return ExitFailure;
  const RegisterTable& registers = run.session.Machine().registers;
  std::vector<LintWarning> warnings = LintInstructionSet(g_instructions, registers);
  if (run.options.operands.size() == 2) {
    const std::vector<LintWarning> use = LintProgramUse(g_instructions, registers);
    warnings.insert(warnings.end(), use.begin(), use.end());
  }
  for (const LintWarning& warning : warnings) PrintWarning(warning);
  return warnings.empty() ? ExitSuccess : ExitWarnings;
}

}  // namespace

const Subcommand kLintCommand{
    .name = "lint",
    .summary = "warn about control steps that are very likely mistakes",
    .help = kHelp,
    .ownExitHelp = kWarningsExitHelp,
    .options = kOptions,
    .minOperands = 1,
    .maxOperands = 2,
    .files = FileOperands::WithOptionalProgram,
    .work = Lint,
};
