// quillon-cli lsp
#include <cstdio>

#include "command_support.h"
#include "commands.h"
#include "lsp/language_server.h"
#include "session.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr OptionSpec kOptions[] = {{"help", 'h'}};

constexpr char kHelp[] =
    "Usage: quillon-cli lsp [options]\n"
    "\n"
    "A language server for instruction definition files (.ops) and programs\n"
    "(.asm) on stdin and stdout, for editors that speak the Language Server\n"
    "Protocol. It shows the messages of the check, the lint and the assembler\n"
    "on their lines as the text is typed, and answers hover, go to definition,\n"
    "completion and document symbols.\n"
    "\n"
    "A program is checked against the instruction file that the setting\n"
    "quillon.instructionFile names (initializationOptions or workspace settings),\n"
    "else the only .ops file in the program's folder, else the .ops file opened\n"
    "last in the editor.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this help\n"
    "\n";

int Serve(CommandRun& run) {
#if defined(_WIN32)
  // The framing counts bytes: no CR may be added or taken away.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const auto read = [](char* buffer, size_t size) { return std::fread(buffer, 1, size, stdin); };
  const auto write = [](std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  };
  const int exitCode = RunLanguageServer(run.session.Machine(), read, write);
  return exitCode == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace

const Subcommand kLspCommand{
    .name = "lsp",
    .summary = "serve editors as a language server on stdin and stdout",
    .help = kHelp,
    .options = kOptions,
    .minOperands = 0,
    .maxOperands = 0,
    .files = FileOperands::None,
    .work = Serve,
};
