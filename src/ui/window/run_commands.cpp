/*
 * Turns the window's run, step and back commands into session calls, keeps the latest status code
 * and names the refresh point each command has reached. The session's busy flag guards the order:
 * OnRun sets it, OnRunEnd clears it, and every command but Stop returns at once while it is set.
 * During a run the engine calls back into AfterInstruction and HasBreakpoint, which read the panel
 * pointers and breakpoints that OnRun stored beforehand.
 */
#include "ui/window/run_commands.h"

#include "ui/window/control_bar.h"
#include "ui/window/main_menu.h"
#include "ui/window/microprogram_window.h"
#include "ui/window/program_listing.h"
#include "ui/window/refresh_path.h"

RunCommands::RunCommands(WindowParts& parts) : parts_(parts), runThread_(parts.session) {
  runThread_.ended = [this](const RunResult& result) { OnRunEnd(result); };
  runThread_.frequencyTick = [this](int64_t clocks) { parts_.bar->ShowFrequency(clocks); };
}

void RunCommands::OnReset() {
  if (parts_.session.Busy()) return;
  const std::optional<RunStatus> status = parts_.session.Reset();
  if (!status) return;
  status_ = *status;
  RefreshViews(parts_, RefreshPoint::Reset, {.status = status_});
}

void RunCommands::OnStep() {
  if (parts_.session.Busy()) return;
  const std::optional<StepResult> step = parts_.session.Step();
  if (!step) return;
  status_ = step->status;
  // Only the text changes here, with no redraw of the views. Unlike in OnRun, status_ has already
  // taken the new code.
  if (status_ == RunStatus::AlreadyHalted) {
    ShowStatus();
    return;
  }
  RefreshViews(parts_, RefreshPoint::Stepped, {.status = status_, .pc = step->pc});
}

void RunCommands::OnRun() {
  Session& session = parts_.session;
  if (session.Busy() || !session.CheckAssembled()) return;
  // An instruction in progress finishes first even when one of its stages set H.
  if (session.Machine().halt != 0 && !session.Stepper().InProgress()) {
    // The text only: the status code stays as it was.
    ShowStatusText(parts_, RunStatus::AlreadyHalted);
    return;
  }
  session.SetBusy(true);
  ShowBusy(true);
  status_ = RunStatus::Running;
  RefreshViews(parts_, RefreshPoint::RunStarted, {.status = status_});
  // The breakpoints and both panel pointers must be in place before Start, because the run thread
  // reads them without a lock.
  breakpoints_.Take(session.Assembler().index);
  LedPanelView* led = parts_.targets.led;
  MatrixPanelView* matrix = parts_.targets.matrix;
  runLed_ = led && led->RunHookWanted() ? led : nullptr;
  runMatrix_ = matrix && matrix->RunHookWanted() ? matrix : nullptr;
  runThread_.Start(*this);
}

// Only asks for the end: the session stays busy and status_ keeps its code until OnRunEnd arrives.
void RunCommands::OnStop() {
  runThread_.RequestStop();
  RefreshViews(parts_, RefreshPoint::RunStopped);
}

void RunCommands::OnRunEnd(const RunResult& result) {
  status_ = result.status;
  parts_.session.SetBusy(false);
  ShowBusy(false);
  RefreshViews(parts_, RefreshPoint::RunEnded, {.status = status_, .durationMs = result.durationMs});
}

void RunCommands::OnStepStage() {
  if (parts_.session.Busy()) return;
  const std::optional<ControlStepOutcome> outcome = parts_.session.StepStage();
  if (!outcome) return;
  status_ = outcome->status;
  if (status_ == RunStatus::AlreadyHalted) {
    ShowStatus();
    return;
  }
  RefreshViews(parts_, RefreshPoint::ControlStepped, {.status = status_});
}

void RunCommands::OnBackInstruction() { GoBack(&Session::BackOneInstruction); }

void RunCommands::OnBackStage() { GoBack(&Session::BackOneStage); }

// Shared by both ways back; the argument selects the Session method. When it returns false nothing
// is redrawn, and status_ is left alone either way.
void RunCommands::GoBack(bool (Session::*back)()) {
  Session& session = parts_.session;
  if (session.Busy() || !session.CheckAssembled()) return;
  if ((session.*back)()) RefreshViews(parts_, RefreshPoint::SteppedBack, {.status = status_});
}

void RunCommands::ShowBusy(bool busy) {
  parts_.bar->SetBusy(busy);
  if (parts_.menu) parts_.menu->SetBusy(busy);
  if (parts_.microprogram) parts_.microprogram->SetBusy(busy);
}

// Runs on the run thread. The pointers are fixed at Run, so a panel that starts to want the hook
// during a run is first called in the next one.
void RunCommands::AfterInstruction() {
  if (runLed_) runLed_->UpdateLedModel();
  if (runMatrix_) runMatrix_->AccumulateMatrix();
}

bool RunCommands::HasBreakpoint(int32_t pc) { return breakpoints_.Has(pc); }

void RunCommands::ShowStatus() { ShowStatusText(parts_, status_); }

void RunCommands::MarkPcRow() { parts_.listing->SetCurrentRow(parts_.session.CurrentRow()); }
