/*
 * Writes text to a stdio stream and keeps the reason of the first failure on stdout, so that a run
 * can carry on and fail once at its end. PrintText escapes and hands over to PrintRaw, which notes
 * a failed write; FinishOutput flushes what is still buffered and turns a noted failure into the
 * exit code. Failures on other streams are not recorded.
 */
#include "terminal_output.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include "command_support.h"

namespace {

// The reason of the first failed write to stdout; 0 while none failed.
int g_stdoutError = 0;

void NoteStdoutError() {
  if (g_stdoutError == 0) g_stdoutError = errno != 0 ? errno : EIO;
}

}  // namespace

std::string EscapeControlBytes(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F) {
      // Two digits, high half first: ESC (0x1B) becomes the four characters \x1B.
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

void PrintText(std::FILE* stream, std::string_view text) { PrintRaw(stream, EscapeControlBytes(text)); }

void PrintRaw(std::FILE* stream, std::string_view text) {
  // Cleared so that an older error is not taken for this write's reason; if it stays 0, EIO is
  // noted.
  errno = 0;
  const size_t written = std::fwrite(text.data(), 1, text.size(), stream);
  if (stream == stdout && (written != text.size() || std::ferror(stream))) NoteStdoutError();
}

int FinishOutput(int exitCode) {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) NoteStdoutError();
  if (g_stdoutError == 0) return exitCode;
  std::fprintf(stderr, "quillon-cli: write error: %s\n", std::strerror(g_stdoutError));
  return ExitFailure;
}

void PrepareOutput() {
#if defined(SIGXFSZ)
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}
