/*
 * Chains a trial opening, the load and, for a program, a last check with &&, so that the first
 * failure ends the sequence and its false reaches the caller.
 */
#include "cli_session.h"

#include "assembler/assembler_messages.h"
#include "machine/messages.h"
#include "text/display_text.h"
#include "text/line_reader.h"

namespace {

constexpr char kOpenInstructionFileMessage[] = "命令定義ファイル %s を開けません";

}  // namespace

bool CheckReadable(const std::string& path, const char* messageFormat) {
  // Opened as the session's readers open it, so a folder is refused here too.
  const bool readable = FileLineReader(path).Rewind();
  // Only the message gets the decoded path; the file is opened by the path as given.
  if (!readable) ShowErrorMessage(FormatText(messageFormat, DecodeForDisplay(path).c_str()));
  return readable;
}

bool CliSession::OpenInstructionSet(const std::string& path) {
  return CheckReadable(path, kOpenInstructionFileMessage) && LoadInstructionSet(path);
}

bool CliSession::OpenProgram(const std::string& path) {
  return CheckReadable(path, kOpenProgramMessage) && AssembleProgram(path) && Assembled();
}
