#include "session.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "assembler/assembler_messages.h"
#include "machine/messages.h"
#include "text/display_text.h"
#include "text/file_paths.h"

namespace {

constexpr char kOpenInstructionFileMessage[] = "命令定義ファイル %s を開けません";

}  // namespace

bool CheckReadable(const std::string& path, const char* messageFormat) {
  std::error_code error;
  // A directory opens for reading on some systems and then reads as an empty file.
  bool readable = !std::filesystem::is_directory(PathFromUtf8(path), error);
  if (readable) {
    std::FILE* file = OpenFile(path, "rb");
    readable = file != nullptr;
    if (file) std::fclose(file);
  }
  if (!readable) ShowErrorMessage(FormatText(messageFormat, DecodeForDisplay(path).c_str()));
  return readable;
}

bool CliSession::OpenInstructionSet(const std::string& path) {
  return CheckReadable(path, kOpenInstructionFileMessage) && LoadInstructionSet(path);
}

bool CliSession::OpenProgram(const std::string& path) {
  return CheckReadable(path, kOpenProgramMessage) && AssembleProgram(path) && Assembled();
}
