#pragma once
// The hooks of every run a session starts, for the window and the command line
// alike: the breakpoints as they stood when the run began, and whatever follows
// each instruction on the run thread (the window's device panels; nothing on
// the command line).
#include <cstdint>

#include "assembler/breakpoint_table.h"
#include "engine/run_controller.h"

class CAssembler;

// What a run calls after every instruction, on the run thread.
class RunFollower {
 public:
  virtual void AfterInstruction() = 0;

 protected:
  ~RunFollower() = default;
};

class SessionRunHooks final : public RunHooks {
 public:
  // Before the run thread starts; `follower` may be null.
  void Take(const CAssembler& assembler, RunFollower* follower);

  void AfterInstruction() override {
    if (follower_ != nullptr) follower_->AfterInstruction();
  }
  bool HasBreakpoint(int32_t pc) override { return breakpoints_.Has(pc); }

 private:
  BreakpointTable breakpoints_;
  RunFollower* follower_ = nullptr;
};
