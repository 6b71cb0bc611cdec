#include "session.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "assembler/assembler_messages.h"
#include "isa/checker.h"
#include "isa/instruction.h"
#include "machine/machine_context.h"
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

CliSession::CliSession() {
  PublishMachineContext(machine, writtenAddresses_);
  g_flags = 0;
  g_nextFlags = 0;
}

CliSession::~CliSession() { ClearInstructions(); }

bool CliSession::LoadInstructionSet(const std::string& path) {
  if (!CheckReadable(path, kOpenInstructionFileMessage)) return false;
  if (LoadInstructions(path) == 0) return false;
  CheckControlSteps();
  machine.maxOpcode = g_maxOpcode;
  return true;
}

bool CliSession::AssembleProgram(const std::string& path) {
  if (!CheckReadable(path, kOpenProgramMessage)) return false;
  return assembler.Assemble(path, assembled) == 1 && assembled == 1;
}
