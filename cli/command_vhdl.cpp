// quillon-cli vhdl OPS [ASM] [-o FILE] [--all] [--no-pipeline]
#include "cli_session.h"
#include "command_support.h"
#include "commands.h"
#include "export/export_commands.h"

namespace {

constexpr OptionSpec kOptions[] = {{"help", 'h'}, {"output", 'o', true}, {"all"}, {"no-pipeline"}};

constexpr char kHelp[] =
    "Usage: quillon-cli vhdl [options] OPS [ASM]\n"
    "\n"
    "Reads the instruction definition file OPS and writes the VHDL instruction\n"
    "decoder INST_DECODE for it. Without --all only the instructions that the\n"
    "program ASM uses are decoded, so ASM is needed then.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   the file to write (default inst_decode.vhd)\n"
    "  --all               decode every instruction of OPS\n"
    "  --no-pipeline       no decode of MDR for stage 3 (the simulator always\n"
    "                      writes the pipelined decoder)\n"
    "  -h, --help          show this help\n"
    "\n";

int WriteVhdl(CommandRun& run) {
  const ParsedOptions& options = run.options;
  const int32_t written = run.session.ExportInstDecode(options.Value("output", kDefaultDecoderFileName),
                                                       !options.Has("no-pipeline"), !options.Has("all"));
  return written == 1 ? ExitSuccess : ExitFailure;
}

}  // namespace

const Subcommand kVhdlCommand{
    .name = "vhdl",
    .summary = "write the VHDL instruction decoder INST_DECODE",
    .help = kHelp,
    .options = kOptions,
    .minOperands = 1,
    .maxOperands = 2,
    .files = FileOperands::WithOptionalProgram,
    .work = WriteVhdl,
};
