#include "ui/window/run_commands.h"

#include <algorithm>

#include "engine/machine_commands.h"
#include "machine/messages.h"
#include "ui/window/control_bar.h"
#include "ui/window/program_listing.h"
#include "ui/window/register_panel.h"
#include "ui/window/status_row.h"
#include "ui/window/view_refresh.h"
#include "ui/window/window_texts.h"

int32_t PcRow(const WindowState& state) {
  const AddressIndexEntry* entry = state.assembler.FindAddress(state.machine.GetRegister("PC"));
  return entry ? entry->row : -1;
}

RunCommands::RunCommands(WindowParts& parts)
    : parts_(parts), runThread_(parts.state.runController, parts.state.machine.clock) {
  runThread_.ended = [this](const RunResult& result) { OnRunEnd(result); };
  runThread_.frequencyTick = [this](int64_t clocks) { parts_.bar->ShowFrequency(clocks); };
}

bool RunCommands::RefuseUnassembled() {
  if (parts_.state.assembled) return false;
  ShowErrorMessage(window_text::kNotAssembled);
  return true;
}

void RunCommands::OnReset() {
  if (parts_.state.busy || RefuseUnassembled()) return;
  WindowState& state = parts_.state;
  state.status = ResetMachine(state.machine);
  parts_.registers->DisplayRefresh(state.machine);
  parts_.registers->FlagRefresh(state.machine);
  ShowClockCount();
  MarkPcRow();
  ShowStatus();
}

void RunCommands::OnStep() {
  if (parts_.state.busy || RefuseUnassembled()) return;
  WindowState& state = parts_.state;
  if (state.machine.halt != 0) {
    state.status = RunStatus::AlreadyHalted;
    ShowStatus();
    return;
  }
  const StepResult step = StepMachine(state.machine);
  state.status = step.status;
  ShowClockCount();
  parts_.registers->DisplayRefresh(state.machine);
  parts_.registers->FlagRefresh(state.machine);
  parts_.views->RefreshChangedMemoryRows();
  parts_.views->RefreshWatchRows();
  if (parts_.views->LedImagesReady()) parts_.views->RepaintLed();
  parts_.views->MatrixStepDisplay();
  const AddressIndexEntry* entry = step.pc >= 0 ? state.assembler.FindAddress(step.pc) : nullptr;
  parts_.listing->SetCurrentRow(entry ? entry->row : -1);
  TakeMemorySnapshot();
  ShowStatus();
}

void RunCommands::OnRun() {
  if (parts_.state.busy || RefuseUnassembled()) return;
  WindowState& state = parts_.state;
  if (state.machine.halt != 0) {
    // The text only: the status code stays as it was.
    ShowStatusText(RunStatus::AlreadyHalted);
    return;
  }
  state.busy = true;
  parts_.bar->SetBusy(true);
  state.status = RunStatus::Running;
  ShowStatus();
  parts_.views->StartLedTimer();
  parts_.views->SetMatrixRunFlag(true);
  parts_.views->StartMatrixTimer();
  breakpoints_.Take(state.assembler.index);
  viewHooks_ = parts_.views->HasRunHooks();
  runThread_.Start(*this);
}

void RunCommands::OnStop() {
  runThread_.RequestStop();
  parts_.views->StopLedTimer();
  parts_.views->SetMatrixRunFlag(false);
  parts_.views->StopMatrixTimer();
}

void RunCommands::OnRunEnd(const RunResult& result) {
  WindowState& state = parts_.state;
  state.status = result.status;
  state.busy = false;
  parts_.bar->SetBusy(false);
  ShowStatus();
  MarkPcRow();
  ShowClockCount();
  parts_.registers->DisplayRefresh(state.machine);
  parts_.registers->FlagRefresh(state.machine);
  parts_.views->RefreshAllMemoryRows();
  parts_.views->RefreshWatchRows();
  parts_.views->StopLedTimer();
  if (parts_.views->LedImagesReady()) parts_.views->RepaintLed();
  parts_.views->SetMatrixRunFlag(false);
  parts_.views->StopMatrixTimer();
  parts_.views->MatrixStepDisplay();
  parts_.bar->ShowDuration(result.durationMs);
  TakeMemorySnapshot();
}

void RunCommands::AfterInstruction() {
  if (!viewHooks_) return;
  parts_.views->UpdateLedModel();
  parts_.views->AccumulateMatrix();
}

bool RunCommands::HasBreakpoint(int32_t pc) { return breakpoints_.Has(pc); }

void RunCommands::ShowStatus() { ShowStatusText(parts_.state.status); }

void RunCommands::ShowStatusText(RunStatus status) {
  const std::string_view text = RunStatusText(status);
  parts_.statusRow->ShowStatus(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void RunCommands::ShowClockCount() { parts_.bar->ShowClockCount(parts_.state.machine.clock.Total()); }

void RunCommands::MarkPcRow() { parts_.listing->SetCurrentRow(PcRow(parts_.state)); }

void RunCommands::TakeMemorySnapshot() {
  const uint8_t* memory = parts_.state.machine.memory;
  std::copy(memory, memory + kMemorySize, parts_.state.memorySnapshot.begin());
}
