// quillon-cli vhdl OPS [ASM] [-o FILE] [--all] [--no-pipeline]
#include "cli_session.h"
#include "command_support.h"
#include "commands.h"
#include "export/export_commands.h"

namespace {

// --testbench takes its file name as a value because, unlike --output, it has no default name.
constexpr OptionSpec kOptions[] = {{"help", 'h'}, {"output", 'o', true}, {"all"}, {"no-pipeline"},
                               {"testbench", 0, true}};

constexpr char kHelp[] =
    "Usage: quillon-cli vhdl [options] OPS [ASM]\n"
    "\n"
    "Reads the instruction definition file OPS and writes the VHDL instruction\n"
    "decoder INST_DECODE for it. Without --all only the instructions that the\n"
    "program ASM uses are decoded, so ASM is needed then.\n"
    "\n"
    "With --testbench it writes, instead of the decoder, the self-checking\n"
    "testbench TB_INST_DECODE for the decoder of the same options: it applies\n"
    "every decoded opcode and reports each control output that differs from\n"
    "what the simulator does. With package P (hw/kvt3_pkg.vhd):\n"
    "  ghdl -a --ieee=synopsys kvt3_pkg.vhd inst_decode.vhd tb_inst_decode.vhd\n"
    "  ghdl -e --ieee=synopsys TB_INST_DECODE\n"
    "  ghdl -r --ieee=synopsys TB_INST_DECODE\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   the file to write (default inst_decode.vhd)\n"
    "  --all               decode every instruction of OPS\n"
    "  --no-pipeline       no decode of MDR for stage 3 (the simulator always\n"
    "                      writes the pipelined decoder)\n"
    "  --testbench FILE    write the testbench to FILE instead of the decoder\n"
    "  -h, --help          show this help\n"
    "\n";

// The testbench replaces the decoder as output, so a decoder edited by hand is
// never overwritten by asking for its testbench.
bool ReadVhdlSettings(const ParsedOptions& options, CommandSettings&, int& exitCode) {
  // The presence of both options is enough for the error, even if --output names the default file.
  if (options.Has("testbench") && options.Has("output")) {
    exitCode = UsageError("vhdl", "--output and --testbench name two outputs; give one");
    return false;
  }
  return true;
}

// Both exporters get the same two flags, each the negation of an option: with neither
// --no-pipeline nor --all, both are true, for a pipelined decoder limited to the instructions the
// program uses. Sharing them keeps the testbench in step with the decoder written for the same
// options.
int WriteVhdl(CommandRun& run) {
  const ParsedOptions& options = run.options;
  if (options.Has("testbench")) {
    // A program that was given but failed to assemble has already ended the command in OpenFiles,
    // so assembled is false here only when no ASM was given.
    const int32_t written = ExportTestbenchFile(options.Value("testbench"), !options.Has("no-pipeline"),
                                                !options.Has("all"), run.assembled);
    return written == 1 ? ExitSuccess : ExitFailure;
  }
  const int32_t written = run.session.ExportInstDecode(options.Value("output", kDefaultDecoderFileName),
                                                       !options.Has("no-pipeline"), !options.Has("all"));
  return written == 1 ? ExitSuccess : ExitFailure;
}

}  // namespace

// One operand is enough for --all. An ASM given along with --all is still opened and must
// assemble, because WithOptionalProgram treats a given program as needed.
const Subcommand kVhdlCommand{
    .name = "vhdl",
    .summary = "write the VHDL instruction decoder INST_DECODE",
    .help = kHelp,
    .options = kOptions,
    .minOperands = 1,
    .maxOperands = 2,
    .files = FileOperands::WithOptionalProgram,
    .readSettings = ReadVhdlSettings,
    .work = WriteVhdl,
};
