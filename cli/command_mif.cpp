// quillon-cli mif OPS ASM [-o FILE]
#include "cli_session.h"
#include "command_support.h"
#include "commands.h"
#include "export/export_commands.h"

namespace {

constexpr OptionSpec kOptions[] = {{"help", 'h'}, {"output", 'o', true}};

constexpr char kHelp[] =
    "Usage: quillon-cli mif [options] OPS ASM\n"
    "\n"
    "Reads the instruction definition file OPS, assembles the program ASM and\n"
    "writes it as a Memory Initialization File, one line per byte the program\n"
    "defines.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   the file to write (default kvt3.mif)\n"
    "  -h, --help          show this help\n"
    "\n";

// ExportMif reports success as exactly 1, and any other value becomes ExitFailure. The program is
// already assembled when this runs, because WithProgram makes RunSubcommand end the command after
// a failed assembly.
int WriteMif(CommandRun& run) {
  return run.session.ExportMif(run.options.Value("output", kDefaultMifFileName)) == 1 ? ExitSuccess : ExitFailure;
}

}  // namespace

// Without a readSettings function, RunSubcommand goes straight from the operand count to opening
// the files.
const Subcommand kMifCommand{
    .name = "mif",
    .summary = "write the assembled program as a MIF memory image",
    .help = kHelp,
    .options = kOptions,
    .minOperands = 2,
    .maxOperands = 2,
    .files = FileOperands::WithProgram,
    .work = WriteMif,
};
