// quillon-cli asm OPS ASM [--listing]
#include <cstdio>

#include "cli_session.h"
#include "command_support.h"
#include "commands.h"
#include "listing_text.h"
#include "terminal_output.h"

namespace {

constexpr OptionSpec kOptions[] = {{"help", 'h'}, {"listing"}};

constexpr char kHelp[] =
    "Usage: quillon-cli asm [options] OPS ASM\n"
    "\n"
    "Reads the instruction definition file OPS, then assembles the program ASM\n"
    "as opening it in the simulator does. Messages go to stderr.\n"
    "\n"
    "Options:\n"
    "  --listing    print the program listing: address, code, label and source\n"
    "               of every line, as the simulator's listing shows them\n"
    "  -h, --help   show this help\n"
    "\n";

// The files have been opened before this runs, so all that is left is to print and to choose the
// exit status.
int Assemble(CommandRun& run) {
  // As in the simulator, a program with two lines at one address is still listed.
  if (run.options.Has("listing") && run.session.Assembler().hasRowAddresses) {
    PrintText(stdout, ListingText(run.session.Assembler()));
  }
  // Decided by the assembly alone: a listing on stdout does not turn a failed program into a
  // success, so callers must look at the status.
  return run.assembled ? ExitSuccess : ExitFailure;
}

}  // namespace

// This choice of files lets Assemble run with run.assembled false; the listing of a failed program
// depends on it.
const Subcommand kAsmCommand{
    .name = "asm",
    .summary = "assemble a program, optionally printing its listing",
    .help = kHelp,
    .options = kOptions,
    .minOperands = 2,
    .maxOperands = 2,
    .files = FileOperands::WithProgramEvenIfItFails,
    .work = Assemble,
};
