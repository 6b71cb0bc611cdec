#pragma once
// Stepping one control step at a time. The instruction in progress lives here
// between calls; its stages run through the same executor as a whole
// instruction does, so a stage means the same thing either way.
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/compiled_instruction.h"
#include "engine/run_status.h"
#include "engine/step_executor.h"

class CInstruction;
class CMachine;

// What one command did to the instruction it worked on.
struct ControlStepOutcome {
  RunStatus status = RunStatus::Stepped;  // Stepped, StepFailed or AlreadyHalted
  int32_t pc = -1;      // PC afterwards; negative when the command failed or nothing ran
  bool began = false;   // an instruction was fetched and began with this command
  bool ended = false;   // the instruction ended, completed or failed
  int32_t stages = 0;   // stages the instruction had run when the command left it
  // When it failed: the stages it completed, and whether it failed inside the
  // next one. -1 when it did not fail.
  int32_t failedStages = -1;
  bool failedInStage = false;
};

class ControlStepper {
 public:
  explicit ControlStepper(CMachine& machine) : machine_(machine) {}
  ControlStepper(const ControlStepper&) = delete;
  ControlStepper& operator=(const ControlStepper&) = delete;

  // One stage. At an instruction's start it first fetches the opcode at PC;
  // refused while halted then, but a stage in progress that set H goes on.
  ControlStepOutcome StepStage();
  // What Step does: the rest of the instruction in progress, or a whole one.
  ControlStepOutcome FinishInstruction();
  // Up to `stages` stages in all, fetching first when none is in progress; for
  // replaying a history. Asks nothing about halt.
  ControlStepOutcome RunStagesTo(int32_t stages);
  // Reset, loading and assembling drop the instruction in progress.
  void Abandon() { inProgress_ = false; }
  // Stepping on the run thread of a paced run: with the run flag the stages run
  // as in the run loop, recording no written addresses, and a clear flag ends
  // an instruction that loops over its stages. nullptr (the default) again for
  // stepping from the window.
  void SetRunFlag(const std::atomic<bool>* runFlag) { runFlag_ = runFlag; }

  bool InProgress() const { return inProgress_; }
  // Valid while in progress.
  const CInstruction* Instruction() const { return compiled_.source; }
  int32_t NextStage() const;
  int32_t InstructionAddress() const { return address_; }  // where its opcode was fetched
  int32_t StagesRun() const { return inProgress_ ? progress_.clocks : 0; }
  bool StageHasRun(int32_t stage) const;
  // The machine's count plus the stages run so far in the instruction in progress.
  int64_t DisplayClock() const;

 private:
  bool Begin(ControlStepOutcome& outcome);
  ControlStepOutcome Run(int32_t stopAt);

  CMachine& machine_;
  CompiledInstruction compiled_;
  StageProgress progress_;
  bool inProgress_ = false;
  int32_t address_ = -1;
  std::vector<bool> ranStages_;
  const std::atomic<bool>* runFlag_ = nullptr;
};
