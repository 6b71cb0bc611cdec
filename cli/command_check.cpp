// quillon-cli check OPS
#include <cstdio>

#include "cli_session.h"
#include "command_support.h"
#include "commands.h"
#include "isa/instruction.h"

namespace {

constexpr OptionSpec kOptions[] = {{"help", 'h'}};

constexpr char kHelp[] =
    "Usage: quillon-cli check [options] OPS\n"
    "\n"
    "Reads the instruction definition file OPS and checks its control steps, as\n"
    "opening it in the simulator does. Every message goes to stderr; on success\n"
    "the number of instructions and the highest opcode are printed.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this help\n"
    "\n";

// The parameter has no name because the results are read from the globals g_instructions and
// g_maxOpcode, not from the run.
int Check(CommandRun&) {
  int instructions = 0;
  int aliases = 0;
  for (const CInstruction* record = g_instructions; record != nullptr; record = record->next) {
    // The conditional yields the counter itself, so each record raises exactly one of the two: a
    // list of three records with one alias prints 2 and 1.
    ++(record->isAlias ? aliases : instructions);
  }
  // The opcode has at least two hexadecimal digits: 10 prints as 0A.
  std::printf("%d instructions and %d aliases, highest opcode %02X\n", instructions, aliases,
              static_cast<unsigned>(g_maxOpcode));
  return ExitSuccess;
}

}  // namespace

const Subcommand kCheckCommand{
    .name = "check",
    .summary = "read and check an instruction definition file",
    .help = kHelp,
    .options = kOptions,
    .minOperands = 1,
    .maxOperands = 1,
    .files = FileOperands::InstructionSet,
    .work = Check,
};
