#pragma once
// Execution as the user drives it, with the way back: control steps, Step and
// Run over one machine, each recorded in an ExecutionHistory, and the two
// commands that go back. The owner keeps it beside its RunController.
#include <cstdint>

#include "engine/control_stepper.h"
#include "engine/execution_history.h"
#include "engine/machine_requests.h"
#include "engine/run_controller.h"

class CMachine;

class ExecutionTimeline : private MachineEditObserver {
 public:
  ExecutionTimeline(CMachine& machine, RunController& controller, HistoryLimits limits = {});
  ~ExecutionTimeline() override;
  ExecutionTimeline(const ExecutionTimeline&) = delete;
  ExecutionTimeline& operator=(const ExecutionTimeline&) = delete;

  // After Reset, a load and an assembly: no instruction in progress, and
  // history begins with the machine as it is. Forget drops both (memory
  // rewritten by an assembly that did not give a program to run).
  void Restart();
  void Forget();
  // With recording off the commands behave the same and nothing can go back.
  void SetRecording(bool on);

  ControlStepOutcome StepStage();
  // Step: finishes the instruction in progress, or runs a whole one.
  ControlStepOutcome Step();
  // On the run thread, in place of the controller's Run: the instruction in
  // progress is finished first, as the run's first instruction.
  // With a pace in the options, a paced run (engine/run_pace.h).
  RunResult Run(RunHooks& hooks, const RunOptions& options = {});
  // A paced run's control steps: StepStage and Step as the run thread makes them.
  void StepAsRun(bool on) { stepper_.SetRunFlag(on ? &controller_.RunFlag() : nullptr); }

  bool CanGoBack() const { return recording_ && history_.CanGoBack(); }
  bool BackOneInstruction();
  bool BackOneStage();

  const ControlStepper& Stepper() const { return stepper_; }
  const ExecutionHistory& History() const { return history_; }
  int64_t DisplayClock() const { return stepper_.DisplayClock(); }

 private:
  void RegisterEdited(int32_t index, int32_t value) override;
  void MemoryEdited(int32_t address, int32_t byte) override;
  void Record(const ControlStepOutcome& outcome);
  RunResult FinishBeforeRun(RunHooks& hooks, bool& goOn);

  CMachine& machine_;
  RunController& controller_;
  ControlStepper stepper_;
  ExecutionHistory history_;
  bool recording_ = true;
};
