#include "ui/window/refresh_path.h"

#include <QString>
#include <string>

#include "ui/views/data_path_window.h"
#include "ui/views/microprogram_window.h"
#include "ui/views/program_listing.h"
#include "ui/views/register_panel.h"
#include "ui/window/control_bar.h"
#include "ui/window/main_menu.h"
#include "ui/window/status_row.h"
#include "ui/window/window_texts.h"

namespace {

void ShowRegisters(WindowParts& parts) {
  parts.registers->DisplayRefresh(parts.session.Machine());
  parts.registers->FlagRefresh(parts.session.Machine());
}

// With an instruction in progress, the stages it has run count already.
void ShowClockCount(WindowParts& parts) { parts.bar->ShowClockCount(parts.session.DisplayClock()); }

void ShowStatusText(WindowParts& parts, RunStatus status) {
  const std::string_view text = RunStatusText(status);
  parts.statusRow->ShowStatus(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void ShowStatusText(WindowParts& parts, const char* text) { parts.statusRow->ShowStatus(QString::fromUtf8(text)); }

// Grey where there is nothing to go back to: menu items, their keys and the
// microprogram window's buttons.
void ShowBackCommands(WindowParts& parts) {
  const bool canGoBack = parts.session.CanGoBack();
  if (parts.menu) {
    parts.menu->backInstruction->setEnabled(canGoBack);
    parts.menu->backStage->setEnabled(canGoBack);
  }
  if (parts.microprogram) {
    parts.microprogram->ButtonAt(MicroprogramWindow::BackInstruction)->setEnabled(canGoBack);
    parts.microprogram->ButtonAt(MicroprogramWindow::BackStage)->setEnabled(canGoBack);
  }
}

// The buttons, the run menu and the microprogram window's buttons.
void ShowBusy(WindowParts& parts, bool busy) {
  parts.bar->SetBusy(busy);
  if (parts.menu) parts.menu->SetBusy(busy);
  if (parts.microprogram) parts.microprogram->SetBusy(busy);
}

void ShowPanelModels(WindowParts& parts) {
  for (DevicePanelView* panel : parts.targets.panels) panel->ShowModel();
}

// Last at every point that changes the session's state. During a run the run
// thread owns the machine.
void ShowMicroprogram(WindowParts& parts) {
  if (parts.microprogram && !parts.session.Busy() && parts.microprogram->isVisible()) {
    parts.microprogram->Refresh(parts.session);
  }
}

// Beside the microprogram window, with the registers a control step changed
// in red after `stepped`.
void ShowDataPath(WindowParts& parts, bool stepped) {
  if (parts.dataPath && !parts.session.Busy() && parts.dataPath->isVisible()) {
    parts.dataPath->Refresh(parts.session, stepped);
  }
}

void WindowOpened(WindowParts& parts) {
  parts.registers->DisplayRefresh(parts.session.Machine());
  parts.bar->ShowClockCount(0);
  parts.listing->SetCurrentRow(-1);
  ShowBusy(parts, false);
}

void FileNamed(WindowParts& parts, RefreshPoint point, std::string_view name) {
  const std::string bytes(name);
  if (point == RefreshPoint::InstructionFileNamed) {
    parts.statusRow->ShowInstructionFileName(bytes);
  } else {
    parts.statusRow->ShowProgramName(bytes);
  }
  parts.menu->SetReloadable(true);
}

void InstructionsLoaded(WindowParts& parts, bool loaded) {
  // The clock count loses the stages of an instruction that was in progress.
  ShowClockCount(parts);
  if (loaded) {
    // The program assembled with the old instructions is gone.
    parts.statusRow->ShowProgramNotLoaded();
    parts.listing->Empty();
    parts.menu->vhdlDecoder->setEnabled(true);
  }
  ShowMicroprogram(parts);
  ShowDataPath(parts, false);
}

void ProgramOpened(WindowParts& parts, bool assembled) {
  if (assembled) {
    // The session has taken the snapshot, so no memory row shows as changed.
    parts.listing->FillListing(parts.session.Assembler());
    if (MemoryViews* memory = parts.targets.memory) {
      memory->RefreshAllMemoryRows();
      memory->RefreshWatchRows();
    }
  }
  // Either way an instruction in progress is gone, and its stages with it.
  ShowClockCount(parts);
  parts.menu->mif->setEnabled(true);
  ShowMicroprogram(parts);
  ShowDataPath(parts, false);
}

void FileChanged(WindowParts& parts, FileChangeWatch::File file) {
  if (file == FileChangeWatch::Instructions) {
    parts.statusRow->MarkInstructionFileChanged();
  } else {
    parts.statusRow->MarkProgramChanged();
  }
}

void BreakpointsCarried(WindowParts& parts, const std::vector<int32_t>& rows) {
  for (const int32_t row : rows) parts.listing->SetBreakpoint(parts.session.Assembler(), row, true);
}

void Reset(WindowParts& parts, RunStatus status) {
  // Memory and the panels are not touched.
  ShowRegisters(parts);
  ShowClockCount(parts);
  parts.listing->SetCurrentRow(parts.session.PcRow());
  ShowStatusText(parts, status);
  ShowMicroprogram(parts);
  ShowDataPath(parts, false);
}

void Stepped(WindowParts& parts, const RefreshDetails& details) {
  ShowClockCount(parts);
  ShowRegisters(parts);
  if (MemoryViews* memory = parts.targets.memory) {
    // The rows the instruction just wrote, against the snapshot before it.
    memory->RefreshChangedMemoryRows();
    memory->RefreshWatchRows();
  }
  ShowPanelModels(parts);
  parts.listing->SetCurrentRow(parts.session.RowAt(details.pc));
  parts.session.TakeMemorySnapshot();
  ShowStatusText(parts, details.status);
  ShowMicroprogram(parts);
  ShowDataPath(parts, true);
}

// A stage wrote the rows on the written-address list; going back may have
// changed any row. The status line says which command acted, unless a stage failed.
void StageMoved(WindowParts& parts, bool forward, const RefreshDetails& details) {
  ShowClockCount(parts);
  ShowRegisters(parts);
  if (MemoryViews* memory = parts.targets.memory) {
    if (forward) {
      memory->RefreshChangedMemoryRows();
    } else {
      memory->RefreshAllMemoryRows();
    }
    memory->RefreshWatchRows();
  }
  ShowPanelModels(parts);
  parts.listing->SetCurrentRow(parts.session.CurrentRow());
  parts.session.TakeMemorySnapshot();
  if (!forward) {
    ShowStatusText(parts, details.wholeInstruction ? window_text::kInstructionBackStatus : window_text::kStageBackStatus);
  } else if (details.status == RunStatus::Stepped) {
    ShowStatusText(parts, window_text::kStageSteppedStatus);
  } else {
    ShowStatusText(parts, details.status);
  }
  ShowMicroprogram(parts);
  ShowDataPath(parts, true);
}

void RunStarted(WindowParts& parts, RunStatus status) {
  ShowBusy(parts, true);
  ShowStatusText(parts, status);
  for (DevicePanelView* panel : parts.targets.panels) panel->RunStarted();
}

void RunStopped(WindowParts& parts) {
  for (DevicePanelView* panel : parts.targets.panels) panel->RunStopped();
}

void RunEnded(WindowParts& parts, const RefreshDetails& details) {
  ShowBusy(parts, false);
  ShowStatusText(parts, details.status);
  parts.listing->SetCurrentRow(parts.session.PcRow());
  ShowClockCount(parts);
  ShowRegisters(parts);
  if (MemoryViews* memory = parts.targets.memory) {
    memory->RefreshAllMemoryRows();
    memory->RefreshWatchRows();
  }
  for (DevicePanelView* panel : parts.targets.panels) {
    panel->RunStopped();
    panel->ShowModel();
  }
  parts.bar->ShowDuration(details.durationMs);
  parts.session.TakeMemorySnapshot();
  ShowMicroprogram(parts);
  ShowDataPath(parts, true);
}

void RegisterEdited(WindowParts& parts, const RegisterEdit& edit) {
  const bool busy = parts.session.Busy();
  switch (edit.entry) {
    case RegisterEditResult::Written:
      parts.registers->DisplayRefresh(parts.session.Machine());
      break;
    case RegisterEditResult::Waiting:
      // Its own boxes show it at once, the others wait for the run's end.
      parts.registers->ShowRegister(std::string(edit.name), edit.value);
      break;
    case RegisterEditResult::Refused:
      break;
    case RegisterEditResult::NotInAField:
      if (!busy) parts.registers->DisplayRefresh(parts.session.Machine());
      break;
  }
  // The marker of the instruction in progress, or of PC.
  if (!busy) parts.listing->SetCurrentRow(parts.session.CurrentRow());
  ShowMicroprogram(parts);
  ShowDataPath(parts, false);
}

void MemoryEdited(WindowParts& parts, int32_t address) {
  // The snapshot stays: the edited byte shows as changed until the next step.
  if (MemoryViews* memory = parts.targets.memory) {
    memory->RefreshEditedRows(address);
    memory->RefreshWatchRows();
    memory->RefreshInspector();
  }
  ShowMicroprogram(parts);
  ShowDataPath(parts, false);
}

void MicroprogramShown(WindowParts& parts) {
  if (!parts.session.Busy()) parts.microprogram->Refresh(parts.session);
}

void DataPathShown(WindowParts& parts) {
  if (!parts.session.Busy()) parts.dataPath->Refresh(parts.session, false);
}

// The run thread waits between two control steps until this has drawn, so the
// machine is read here as between steps: what changed since the last refresh.
void RunFollowed(WindowParts& parts) {
  ShowClockCount(parts);
  ShowRegisters(parts);
  if (MemoryViews* memory = parts.targets.memory) {
    memory->FollowRun();
    memory->RefreshWatchRows();
  }
  parts.listing->SetCurrentRow(parts.session.CurrentRow());
  parts.session.TakeMemorySnapshot();
  if (parts.microprogram && parts.microprogram->isVisible()) parts.microprogram->Refresh(parts.session);
  if (parts.dataPath && parts.dataPath->isVisible()) parts.dataPath->Refresh(parts.session, true);
}

void RedrawAt(WindowParts& parts, RefreshPoint point, const RefreshDetails& details) {
  switch (point) {
    case RefreshPoint::WindowOpened:
      return WindowOpened(parts);
    case RefreshPoint::InstructionFileNamed:
    case RefreshPoint::ProgramNamed:
      return FileNamed(parts, point, details.fileName);
    case RefreshPoint::InstructionsLoaded:
      return InstructionsLoaded(parts, details.succeeded);
    case RefreshPoint::ProgramOpened:
      return ProgramOpened(parts, details.succeeded);
    case RefreshPoint::FileChanged:
      return FileChanged(parts, details.file);
    case RefreshPoint::BreakpointsCarried:
      return BreakpointsCarried(parts, *details.rows);
    case RefreshPoint::Reset:
      return Reset(parts, details.status);
    case RefreshPoint::Stepped:
      return Stepped(parts, details);
    case RefreshPoint::ControlStepped:
      return StageMoved(parts, true, details);
    case RefreshPoint::SteppedBack:
      return StageMoved(parts, false, details);
    case RefreshPoint::StatusShown:
      return ShowStatusText(parts, details.status);
    case RefreshPoint::RunStarted:
      return RunStarted(parts, details.status);
    case RefreshPoint::FrequencyMeasured:
      return parts.bar->ShowFrequency(details.clocks);
    case RefreshPoint::RunStopped:
      return RunStopped(parts);
    case RefreshPoint::RunEnded:
      return RunEnded(parts, details);
    case RefreshPoint::RegisterEdited:
      return RegisterEdited(parts, details.edit);
    case RefreshPoint::MemoryEdited:
      return MemoryEdited(parts, details.address);
    case RefreshPoint::MicroprogramShown:
      return MicroprogramShown(parts);
    case RefreshPoint::DataPathShown:
      return DataPathShown(parts);
    case RefreshPoint::RunFollowed:
      return RunFollowed(parts);
  }
}

}  // namespace

void RefreshViews(WindowParts& parts, RefreshPoint point, const RefreshDetails& details) {
  RedrawAt(parts, point, details);
  // Every point that changes the session may change what there is to go back to.
  if (point != RefreshPoint::FrequencyMeasured) ShowBackCommands(parts);
}
