#pragma once
// The hooks of every run a session starts, for the window and the command line
// alike: the breakpoints as they stood when the run began, and, where something
// follows each instruction on the run thread (the window's device panels), that
// follower. A run without one pays for no call.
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

class SessionRunHooks : public RunHooks {
 public:
  // Before the run thread starts.
  explicit SessionRunHooks(const CAssembler& assembler);

  void AfterInstruction() override {}
  bool HasBreakpoint(int32_t pc) final { return breakpoints_.Has(pc); }

 private:
  BreakpointTable breakpoints_;
};

class FollowedRunHooks final : public SessionRunHooks {
 public:
  FollowedRunHooks(const CAssembler& assembler, RunFollower& follower)
      : SessionRunHooks(assembler), follower_(follower) {}

  void AfterInstruction() override { follower_.AfterInstruction(); }

 private:
  RunFollower& follower_;
};
