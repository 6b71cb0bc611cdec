#include "ui/window/refresh_path.h"

#include <QString>

#include "ui/window/control_bar.h"
#include "ui/window/microprogram_window.h"
#include "ui/window/program_listing.h"
#include "ui/window/register_panel.h"
#include "ui/window/status_row.h"

namespace {

void ShowRegisters(WindowParts& parts) {
  parts.registers->DisplayRefresh(parts.session.Machine());
  parts.registers->FlagRefresh(parts.session.Machine());
}

// With an instruction in progress, the stages it has run count already.
void ShowClockCount(WindowParts& parts) { parts.bar->ShowClockCount(parts.session.DisplayClock()); }

void RepaintLedIfReady(LedPanelView* led) {
  // A panel never shown has no images to repaint yet.
  if (led && led->LedImagesReady()) led->RepaintLed();
}

}  // namespace

void ShowStatusText(WindowParts& parts, RunStatus status) {
  const std::string_view text = RunStatusText(status);
  parts.statusRow->ShowStatus(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void RefreshViews(WindowParts& parts, RefreshPoint point, const RefreshDetails& details) {
  Session& session = parts.session;
  MemoryViews* memory = parts.targets.memory;
  LedPanelView* led = parts.targets.led;
  MatrixPanelView* matrix = parts.targets.matrix;
  switch (point) {
    case RefreshPoint::InstructionsLoaded:
      // The clock count loses the stages of an instruction that was in progress.
      ShowClockCount(parts);
      break;

    case RefreshPoint::Assembled:
      // The session has taken the snapshot, so no memory row shows as changed.
      parts.listing->FillListing(session.Assembler());
      if (memory) {
        memory->RefreshAllMemoryRows();
        memory->RefreshWatchRows();
      }
      break;

    case RefreshPoint::Reset:
      // Memory and the panels are not touched.
      ShowRegisters(parts);
      ShowClockCount(parts);
      parts.listing->SetCurrentRow(session.PcRow());
      ShowStatusText(parts, details.status);
      break;

    case RefreshPoint::Stepped:
      ShowClockCount(parts);
      ShowRegisters(parts);
      if (memory) {
        // The rows the instruction just wrote, against the snapshot before it.
        memory->RefreshChangedMemoryRows();
        memory->RefreshWatchRows();
      }
      RepaintLedIfReady(led);
      if (matrix) matrix->MatrixStepDisplay();
      parts.listing->SetCurrentRow(session.RowAt(details.pc));
      session.TakeMemorySnapshot();
      ShowStatusText(parts, details.status);
      break;

    case RefreshPoint::ControlStepped:
    case RefreshPoint::SteppedBack:
      ShowClockCount(parts);
      ShowRegisters(parts);
      if (memory) {
        // A stage wrote the rows on the written-address list; going back may
        // have changed any row.
        if (point == RefreshPoint::ControlStepped) {
          memory->RefreshChangedMemoryRows();
        } else {
          memory->RefreshAllMemoryRows();
        }
        memory->RefreshWatchRows();
      }
      RepaintLedIfReady(led);
      if (matrix) matrix->MatrixStepDisplay();
      parts.listing->SetCurrentRow(session.CurrentRow());
      session.TakeMemorySnapshot();
      if (point == RefreshPoint::ControlStepped) ShowStatusText(parts, details.status);
      break;

    case RefreshPoint::RunStarted:
      ShowStatusText(parts, details.status);
      if (led) led->StartLedTimer();
      if (matrix) {
        matrix->SetMatrixRunFlag(true);
        matrix->StartMatrixTimer();
      }
      break;

    case RefreshPoint::RunStopped:
      if (led) led->StopLedTimer();
      if (matrix) {
        matrix->SetMatrixRunFlag(false);
        matrix->StopMatrixTimer();
      }
      break;

    case RefreshPoint::RunEnded:
      ShowStatusText(parts, details.status);
      parts.listing->SetCurrentRow(session.PcRow());
      ShowClockCount(parts);
      ShowRegisters(parts);
      if (memory) {
        memory->RefreshAllMemoryRows();
        memory->RefreshWatchRows();
      }
      if (led) led->StopLedTimer();
      RepaintLedIfReady(led);
      if (matrix) {
        matrix->SetMatrixRunFlag(false);
        matrix->StopMatrixTimer();
        matrix->MatrixStepDisplay();
      }
      parts.bar->ShowDuration(details.durationMs);
      session.TakeMemorySnapshot();
      break;

    case RefreshPoint::MemoryEdited:
      // The snapshot stays: the edited byte shows as changed until the next step.
      if (memory) {
        memory->RefreshEditedRows(details.address);
        memory->RefreshWatchRows();
        memory->RefreshInspector();
      }
      break;
  }
  // During a run the run thread owns the machine.
  if (parts.microprogram && !session.Busy() && parts.microprogram->isVisible()) parts.microprogram->Refresh(session);
}
