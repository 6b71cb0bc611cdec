/*
 * Stands between the callers and the file writers. A command whose checks fail shows one error box
 * and returns 0 without calling its writer; otherwise the writer's own result goes back unchanged.
 */
#include "export/export_commands.h"

#include "assembler/assembler.h"
#include "export/vhdl_decoder.h"
#include "export/vhdl_testbench.h"
#include "machine/messages.h"

int32_t ExportMifFile(CAssembler& assembler, const std::string& fileName) {
  if (fileName.empty()) {
    ShowErrorMessage("MIFファイル名を指定してください");
    return 0;
  }
  return assembler.WriteMif(fileName);
}

namespace {

bool MayWriteVhdl(const std::string& fileName, int32_t usedOnly, int32_t assembled) {
  if (fileName.empty()) {
    ShowErrorMessage("VHDLファイル名を指定してください");
    return false;
  }
  // The assembled state matters to a used-only export alone: usedOnly 1 with assembled 0 is
  // refused, usedOnly 0 passes either way.
  if (usedOnly && !assembled) {
    ShowErrorMessage("プログラムがまだアセンブルされていません");
    return false;
  }
  return true;
}

}  // namespace

int32_t ExportInstDecodeFile(const std::string& fileName, int32_t pipelined, int32_t usedOnly, int32_t assembled) {
  if (!MayWriteVhdl(fileName, usedOnly, assembled)) return 0;
  return GenerateInstDecode(fileName, pipelined, usedOnly);
}

int32_t ExportTestbenchFile(const std::string& fileName, int32_t pipelined, int32_t usedOnly, int32_t assembled) {
  if (!MayWriteVhdl(fileName, usedOnly, assembled)) return 0;
  return GenerateTestbench(fileName, pipelined, usedOnly);
}
