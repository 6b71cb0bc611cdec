#include "session/session.h"

#include <algorithm>

#include "export/export_commands.h"
#include "export/memory_csv.h"
#include "isa/checker.h"
#include "isa/instruction.h"
#include "machine/messages.h"

namespace {

constexpr char kNotAssembledMessage[] = "アセンブルが成功していません";

}  // namespace

Session::Session() = default;

Session::~Session() {
  assembler_.Clear();
  ClearInstructions();
}

bool Session::LoadInstructionSet(const std::string& path) {
  // The run thread reads the instruction set.
  if (busy_) return false;
  if (LoadInstructions(path) == 0) return false;
  // Its messages are shown; the set stays loaded even after a fatal one.
  CheckControlSteps();
  machine_.maxOpcode = g_maxOpcode;
  // A program assembled with the old instructions no longer counts as loaded.
  assembler_.Clear();
  return true;
}

bool Session::AssembleProgram(const std::string& path) {
  // The run thread reads memory and the address index.
  if (busy_) return false;
  if (assembler_.Assemble(path, assembled_) == 0) return false;
  TakeMemorySnapshot();
  return true;
}

bool Session::CheckAssembled() const {
  if (assembled_ != 0) return true;
  ShowErrorMessage(kNotAssembledMessage);
  return false;
}

std::optional<RunStatus> Session::Reset() {
  if (!CheckAssembled()) return std::nullopt;
  return ResetMachine(machine_);
}

std::optional<StepResult> Session::Step(ControlStepTracer* tracer) {
  if (!CheckAssembled()) return std::nullopt;
  return StepMachine(machine_, tracer);
}

void Session::TakeMemorySnapshot() { std::copy(std::begin(machine_.memory), std::end(machine_.memory), snapshot_.begin()); }

int32_t Session::RowAt(int32_t address) const {
  const AddressIndexEntry* entry = address >= 0 ? assembler_.FindAddress(address) : nullptr;
  return entry ? entry->row : -1;
}

int32_t Session::ExportMif(const std::string& fileName) { return ExportMifFile(assembler_, fileName); }

int32_t Session::ExportInstDecode(const std::string& fileName, bool pipelined, bool usedOnly) const {
  return ExportInstDecodeFile(fileName, pipelined ? 1 : 0, usedOnly ? 1 : 0, assembled_);
}

int32_t Session::ExportMemoryCsv(const std::string& fileName, const MemoryCsvRanges& ranges) const {
  return WriteMemoryCsv(snapshot_, ranges.first, ranges.second, ranges.count, fileName);
}
