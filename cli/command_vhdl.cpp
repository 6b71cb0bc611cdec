// quillon-cli vhdl OPS [ASM] [-o FILE] [--all] [--no-pipeline]
#include "cli_message_sink.h"
#include "command_support.h"
#include "commands.h"
#include "export/export_commands.h"
#include "session.h"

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

}  // namespace

int VhdlCommand(std::span<const std::string> args) {
  static const std::string help = std::string(kHelp) + kExitCodesHelp;
  const CommandInfo info{"vhdl", help.c_str(), kOptions, 1, 2};
  ParsedOptions parsed;
  int exitCode = kExitSuccess;
  if (!ReadCommandLine(info, args, parsed, exitCode)) return exitCode;

  CliMessageSink messages;
  CliSession session;
  if (!session.OpenInstructionSet(parsed.operands[0])) return kExitFailure;
  if (parsed.operands.size() > 1 && !session.OpenProgram(parsed.operands[1])) return kExitFailure;
  const int32_t written = session.ExportInstDecode(parsed.Value("output", kDefaultDecoderFileName),
                                                   !parsed.Has("no-pipeline"), !parsed.Has("all"));
  return written == 1 && messages.Count() == 0 ? kExitSuccess : kExitFailure;
}
