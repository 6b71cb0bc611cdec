#pragma once
// The hooks of every run a session starts, for the window and the command line
// alike: the breakpoints as they stood when the run began, and, where anything
// follows each instruction on the run thread (the window's device panels), the
// followers. The command line's runs pay for no follower call; the window's
// runs may take one more follower during the run (a panel shown meanwhile).
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "assembler/breakpoint_table.h"
#include "engine/run_controller.h"
#include "engine/run_follower.h"
#include "machine/out_of_line.h"

class CAssembler;

class SessionRunHooks : public RunHooks {
 public:
  // Before the run thread starts.
  explicit SessionRunHooks(const CAssembler& assembler);

  void AfterInstruction() override {}
  bool HasBreakpoint(int32_t pc) final { return breakpoints_.Has(pc); }
  Calls CallsWanted() const override { return Calls::None; }
  void AfterInstructionWrote(bool /*memoryWritten*/) override {}

 private:
  BreakpointTable breakpoints_;
};

class FollowedRunHooks final : public SessionRunHooks {
 public:
  FollowedRunHooks(const CAssembler& assembler, std::vector<RunFollower*> followers);

  // Told of writes at full speed; elsewhere (a run paced step by step, the end
  // of an instruction begun before the run) memory may have changed each time.
  Calls CallsWanted() const override { return calls_; }
  void AfterInstruction() override { AfterInstructionWrote(true); }
  // With no follower but the late one (a run at full speed), its call is the
  // one made here, a jump that saves no register; the others' loop is out of line.
  void AfterInstructionWrote(bool memoryWritten) override {
    if (!followers_.empty()) return CallFollowers(memoryWritten);
    if (RunFollower* late = late_.load(std::memory_order_acquire)) late->AfterInstructionWrote(memoryWritten);
  }
  // Window thread, from BeginRun on: `follower` follows the run from the next
  // instruction on (from the first, before the run thread starts). Once a run.
  // It must take only memory (RunFollower::TakesOnlyMemory): the run's calls
  // were chosen at its start.
  void FollowFromNow(RunFollower& follower) { late_.store(&follower, std::memory_order_release); }
  void ViewsMayRefresh() override {
    for (RunFollower* follower : followers_) follower->ViewsMayRefresh();
  }

 private:
  QUILLON_OUT_OF_LINE void CallFollowers(bool memoryWritten);  // in their order, then the late one

  std::vector<RunFollower*> followers_;
  Calls calls_;  // every instruction unless each follower takes only memory
  std::atomic<RunFollower*> late_{nullptr};
};
