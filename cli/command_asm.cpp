// quillon-cli asm OPS ASM [--listing]
#include <cstdio>

#include "cli_message_sink.h"
#include "command_support.h"
#include "commands.h"
#include "listing_text.h"
#include "session.h"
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

}  // namespace

int AsmCommand(std::span<const std::string> args) {
  static const std::string help = std::string(kHelp) + kExitCodesHelp;
  const CommandInfo info{"asm", help.c_str(), kOptions, 2, 2};
  ParsedOptions parsed;
  int exitCode = kExitSuccess;
  if (!ReadCommandLine(info, args, parsed, exitCode)) return exitCode;

  CliMessageSink messages;
  CliSession session;
  if (!session.OpenInstructionSet(parsed.operands[0])) return kExitFailure;
  const bool ok = session.OpenProgram(parsed.operands[1]);
  // As in the simulator, a program with two lines at one address is still listed.
  if (parsed.Has("listing") && session.Assembler().hasRowAddresses) {
    PrintText(stdout, ListingText(session.Assembler()));
  }
  return ok && messages.Count() == 0 ? kExitSuccess : kExitFailure;
}
