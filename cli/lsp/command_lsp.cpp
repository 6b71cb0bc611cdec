// quillon-cli lsp
#include <algorithm>
#include <cstdio>

#include "command_support.h"
#include "commands.h"
#include "lsp/language_server.h"
#include "cli_session.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>

#include <cerrno>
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

// What the client has sent so far, without waiting for a full buffer: a
// request must be answered while the client waits for the answer.
size_t ReadInput(char* buffer, size_t size) {
#if defined(_WIN32)
  // _read takes an unsigned count and returns an int, so one call is capped at 1 << 20 bytes. An
  // error, returned as -1, is reported as 0 like the end of input.
  const int got = _read(_fileno(stdin), buffer, static_cast<unsigned>(std::min<size_t>(size, 1 << 20)));
  return got > 0 ? static_cast<size_t>(got) : 0;
#else
  // A signal can interrupt the read before any byte has arrived; that is no end of input, so it is
  // tried again. Other errors return 0, the same as a closed stdin.
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, size);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) return 0;
  }
#endif
}

// stdout carries the protocol's framed messages here, so any other output printed to it while the
// server runs would break the stream for the client.
int Serve(CommandRun& run) {
#if defined(_WIN32)
  // The framing counts bytes: no CR may be added or taken away.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  // Flushed after every write because stdout to a pipe is buffered in full: an answer could sit in
  // the buffer while the client waits for it.
  const auto write = [](std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  };
  const int exitCode = RunLanguageServer(run.session.Machine(), ReadInput, write);
  return exitCode == 0 ? ExitSuccess : ExitFailure;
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
