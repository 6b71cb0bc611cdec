#pragma once
// Reset, Step, Run and Stop of the main window, the end of a run and the
// status line, clock count, frequency and duration fields they write.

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
  // Ends a run before the window goes away.
  void StopAndWait() { runThread_.StopAndWait(); }

  void ShowStatus();
  void ShowClockCount();
  // Marks the listing row of the current PC.
  void MarkPcRow();

 private:
  // Run thread.
  void AfterInstruction() override;
  bool HasBreakpoint(int32_t pc) override;

  void OnRunEnd(const RunResult& result);
  void ShowStatusText(RunStatus status);
  bool RefuseUnassembled();
  void TakeMemorySnapshot();

  WindowParts& parts_;
  RunThread runThread_;
  BreakpointTable breakpoints_;  // taken at Run
  bool viewHooks_ = false;
};
