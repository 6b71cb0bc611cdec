#include "session/session.h"

#include <algorithm>
#include <utility>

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
  // Even a load that fails empties the set first: nothing may point into it.
  // History begins again here.
  timeline_->Restart();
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
  const bool assembled = assembler_.Assemble(path, assembled_) != 0;
  // Memory has been rewritten, in part at least: history starts here, if at all.
  if (assembled && assembled_ != 0) {
    timeline_->Restart();
  } else {
    timeline_->Forget();
  }
  if (!assembled) return false;
  TakeMemorySnapshot();
  return true;
}

bool Session::CheckAssembled() const {
  if (assembled_ != 0) return true;
  ShowErrorMessage(kNotAssembledMessage);
  return false;
}

std::optional<RunStatus> Session::Reset() {
  if (busy_ || !CheckAssembled()) return std::nullopt;
  const RunStatus status = ResetMachine(machine_);
  timeline_->Restart();
  return status;
}

std::optional<StepResult> Session::Step(ControlStepTracer* tracer) {
  if (busy_ || !CheckAssembled()) return std::nullopt;
  if (tracer != nullptr && !timeline_->Stepper().InProgress()) {
    timeline_->Forget();
    return StepMachine(machine_, tracer);
  }
  const ControlStepOutcome outcome = timeline_->Step();
  return StepResult{outcome.status, outcome.pc};
}

RunStart Session::BeginRun(std::vector<RunFollower*> followers, bool mayFollowLater) {
  if (busy_ || !CheckAssembled()) return RunStart::Refused;
  if (machine_.halt != 0 && !timeline_->Stepper().InProgress()) return RunStart::AlreadyHalted;
  busy_ = true;
  followedHooks_ = nullptr;
  if (!followers.empty() || mayFollowLater) {
    auto hooks = std::make_unique<FollowedRunHooks>(assembler_, std::move(followers));
    followedHooks_ = hooks.get();
    runHooks_ = std::move(hooks);
  } else {
    runHooks_ = std::make_unique<SessionRunHooks>(assembler_);
  }
  controller_->SetRunFlag();
  return RunStart::Started;
}

std::optional<ControlStepOutcome> Session::StepStage() {
  if (busy_ || !CheckAssembled()) return std::nullopt;
  return timeline_->StepStage();
}

bool Session::BackOneInstruction() { return !busy_ && assembled_ != 0 && timeline_->BackOneInstruction(); }

bool Session::BackOneStage() { return !busy_ && assembled_ != 0 && timeline_->BackOneStage(); }

int32_t Session::CurrentRow() const {
  const ControlStepper& stepper = timeline_->Stepper();
  return stepper.InProgress() ? RowAt(stepper.InstructionAddress()) : PcRow();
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
