// quillon-cli mif OPS ASM [-o FILE]
#include "cli_message_sink.h"
#include "command_support.h"
#include "commands.h"
#include "export/export_commands.h"
#include "session.h"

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

}  // namespace

int MifCommand(std::span<const std::string> args) {
  static const std::string help = std::string(kHelp) + kExitCodesHelp;
  const CommandInfo info{"mif", help.c_str(), kOptions, 2, 2};
  ParsedOptions parsed;
  int exitCode = kExitSuccess;
  if (!ReadCommandLine(info, args, parsed, exitCode)) return exitCode;

  CliMessageSink messages;
  CliSession session;
  if (!session.OpenInstructionSet(parsed.operands[0])) return kExitFailure;
  if (!session.OpenProgram(parsed.operands[1])) return kExitFailure;
  const int32_t written = session.ExportMif(parsed.Value("output", kDefaultMifFileName));
  return written == 1 && messages.Count() == 0 ? kExitSuccess : kExitFailure;
}
