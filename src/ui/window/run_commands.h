#pragma once
// Reset, Step and Run and Stop of the main window, the control steps and the
// two ways back, and the end of a run. Whether a command may act is the
// session's business, what each redraws the refresh path's.
#include "engine/run_follower.h"
#include "engine/run_pace.h"
#include "session/view_handover.h"
#include "ui/window/panels_follower.h"
#include "ui/window/run_thread.h"
#include "ui/window/window_parts.h"

class RunCommands {
 public:
  explicit RunCommands(WindowParts& parts);

  void OnReset();
  void OnStep();
  void OnRun();
  void OnStop();
  // Clocks a second of the next runs; 0 runs at full speed.
  void SetSpeed(double hz) { speedHz_ = hz; }
  double Speed() const { return speedHz_; }
  // One stage, and the two ways back.
  void OnStepStage();
  void OnBackInstruction();
  void OnBackStage();
  // A device panel has just been shown: during a run it follows the run from now on.
  void PanelShown();
  // Ends a run before the window goes away.
  void StopAndWait() {
    handover_.Close();
    runThread_.StopAndWait();
  }

 private:
  void OnRunEnd(const RunResult& result);
  void GoBack(bool (Session::*back)(), bool wholeInstruction);

  WindowParts& parts_;
  RunStatus status_ = RunStatus::Stopped;
  double speedHz_ = 0;
  // All outlive the run thread: a Stop wakes the clock, the run waits on the handover.
  SteadyPaceClock paceClock_;
  RunPace pace_;
  ViewHandover handover_;
  ViewHandoverFollower viewFollower_{handover_};
  RunThread runThread_;
  PanelsFollower panelsFollower_;  // set up only between runs
  bool panelsFollowing_ = false;   // this run calls panelsFollower_
};
