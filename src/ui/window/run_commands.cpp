/*
 * Turns the window's run, step, reset and back commands into a session call followed by a refresh
 * at the matching point. A command the session turns down leaves the views alone or changes only
 * the status text. A run spans several calls: OnRun claims the session and starts the thread,
 * OnStop only asks for the end, and OnRunEnd releases the session and redraws.
 */
#include "ui/window/run_commands.h"

#include <utility>
#include <vector>

#include "engine/run_follower.h"
#include "ui/window/refresh_path.h"

RunCommands::RunCommands(WindowParts& parts)
    : parts_(parts),
      handover_(
          [this](std::function<void()> call) {
            // Queued, so the call runs later from the event loop of the thread runThread_ belongs
            // to, not inside the caller. Only the address is captured here, as runThread_ is
            // constructed after handover_.
            QMetaObject::invokeMethod(&runThread_, std::move(call), Qt::QueuedConnection);
          },
          [this] { RefreshViews(parts_, RefreshPoint::RunFollowed); }),
      runThread_(parts.session) {
  runThread_.ended = [this](const RunResult& result) { OnRunEnd(result); };
  runThread_.frequencyTick = [this](int64_t clocks) {
    RefreshViews(parts_, RefreshPoint::FrequencyMeasured, {.clocks = clocks});
  };
}

void RunCommands::OnReset() {
  const std::optional<RunStatus> status = parts_.session.Reset();
  if (!status) return;
  status_ = *status;
  RefreshViews(parts_, RefreshPoint::Reset, {.status = status_});
}

void RunCommands::OnStep() {
  const std::optional<StepResult> step = parts_.session.Step();
  if (!step) return;
  status_ = step->status;
  if (status_ == RunStatus::AlreadyHalted) {
    RefreshViews(parts_, RefreshPoint::StatusShown, {.status = status_});
    // Stops short of the Stepped point, which would take a new memory snapshot and so lose the
    // marks of the last changes.
    return;
  }
  RefreshViews(parts_, RefreshPoint::Stepped, {.status = status_, .pc = step->pc});
}

void RunCommands::PanelShown() {
  // A second panel shown in the same run stops here, so the follower is handed over once a run.
  if (!parts_.session.Busy() || panelsFollowing_) return;
  panelsFollowing_ = true;
  parts_.session.FollowFromNow(panelsFollower_);
}

void RunCommands::OnRun() {
  // The panels follow the run once one of them is shown, now or during the run
  // (PanelShown), always as the late follower, the hooks' cheapest call; a run
  // with none shown makes no call for them.
  if (parts_.session.Busy()) return;
  panelsFollower_.Begin(parts_.targets.panels);
  panelsFollowing_ = false;
  bool panelsWanted = false;
  for (DevicePanelView* panel : parts_.targets.panels) panelsWanted = panelsWanted || panel->RunHookWanted();
  std::vector<RunFollower*> followers;
  if (speedHz_ > 0) followers.push_back(&viewFollower_);
  switch (parts_.session.BeginRun(std::move(followers), /*mayFollowLater=*/true)) {
    case RunStart::Refused:
      return;
    case RunStart::AlreadyHalted:
      // The text only: the status code stays as it was.
      RefreshViews(parts_, RefreshPoint::StatusShown, {.status = RunStatus::AlreadyHalted});
      return;
    case RunStart::Started:
      break;
  }
  // Has to follow BeginRun, as PanelShown does nothing while the session is not busy.
  if (panelsWanted) PanelShown();
  status_ = RunStatus::Running;
  RefreshViews(parts_, RefreshPoint::RunStarted, {.status = status_});
  RunOptions options;
  if (speedHz_ > 0) {
    // The speed is fixed here for the whole run: after a start at 0, SetSpeed(5) leaves this run
    // unpaced. pace_ is a member because the run uses the pointer after OnRun returns.
    pace_ = {speedHz_, &paceClock_};
    options.pace = &pace_;
    handover_.Open();
  }
  runThread_.Start(options);
}

void RunCommands::OnStop() {
  runThread_.RequestStop();
  // The rest of the instruction runs without waiting for the views.
  handover_.Close();
  RefreshViews(parts_, RefreshPoint::RunStopped);
}

void RunCommands::OnRunEnd(const RunResult& result) {
  status_ = result.status;
  handover_.Close();
  // Comes before the refresh, which skips the microprogram and data path windows while the session
  // is busy.
  parts_.session.EndRun();
  RefreshViews(parts_, RefreshPoint::RunEnded, {.status = status_, .durationMs = result.durationMs});
}

void RunCommands::OnStepStage() {
  const std::optional<ControlStepOutcome> outcome = parts_.session.StepStage();
  if (!outcome) return;
  status_ = outcome->status;
  if (status_ == RunStatus::AlreadyHalted) {
    RefreshViews(parts_, RefreshPoint::StatusShown, {.status = status_});
    return;
  }
  RefreshViews(parts_, RefreshPoint::ControlStepped, {.status = status_});
}

void RunCommands::OnBackInstruction() { GoBack(&Session::BackOneInstruction, true); }

void RunCommands::OnBackStage() { GoBack(&Session::BackOneStage, false); }

void RunCommands::GoBack(bool (Session::*back)(), bool wholeInstruction) {
  Session& session = parts_.session;
  // The message for a missing program; the session refuses while busy.
  if (!session.CheckAssembled()) return;
  // On false nothing is redrawn. status_ keeps its value, and the refresh picks its text from
  // wholeInstruction.
  if ((session.*back)()) {
    RefreshViews(parts_, RefreshPoint::SteppedBack, {.status = status_, .wholeInstruction = wholeInstruction});
  }
}
