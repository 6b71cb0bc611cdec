#pragma once
// Reset, Step, Run and Stop of the main window, the end of a run and the
// status code, frequency and duration fields they write. What each redraws is
// the refresh path's business.

#include "assembler/breakpoint_table.h"
#include "engine/run_controller.h"
#include "ui/window/run_thread.h"
#include "ui/window/window_parts.h"

class RunCommands : private RunHooks {
 public:
  explicit RunCommands(WindowParts& parts);

  void OnReset();
  void OnStep();
  void OnRun();
  void OnStop();
  // One stage, and the two ways back.
  void OnStepStage();
  void OnBackInstruction();
  void OnBackStage();
  // The buttons, the run menu and the microprogram window's buttons.
  void ShowBusy(bool busy);
  // Ends a run before the window goes away.
  void StopAndWait() { runThread_.StopAndWait(); }

  void ShowStatus();
  // Marks the listing row of the current PC, or of the instruction in progress.
  void MarkPcRow();

 private:
  // Run thread.
  void AfterInstruction() override;
  bool HasBreakpoint(int32_t pc) override;

  void OnRunEnd(const RunResult& result);
  void GoBack(bool (Session::*back)());

  WindowParts& parts_;
  RunStatus status_ = RunStatus::Stopped;
  RunThread runThread_;
  BreakpointTable breakpoints_;  // taken at Run
  // The panels that asked for the run thread's hooks when the run started.
  LedPanelView* runLed_ = nullptr;
  MatrixPanelView* runMatrix_ = nullptr;
};
