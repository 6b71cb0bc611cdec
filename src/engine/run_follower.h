#pragma once
// What follows every instruction of a run on the run thread, beside the
// breakpoint test: the window's device panels take what they show from memory.
// An interface alone, so the panels can follow a run without linking the engine.

class RunFollower {
 public:
  virtual void AfterInstruction() = 0;
  // The same, in a run's loop at full speed: `memoryWritten` false when memory
  // has not changed since the call before, so a follower that takes only
  // memory may skip its work. The call before is the hooks', so a follower
  // that joins a run late takes memory whole at its first call.
  virtual void AfterInstructionWrote(bool /*memoryWritten*/) { AfterInstruction(); }
  // True when the follower does nothing after an instruction but take what
  // memory holds: the run may then skip the call after instructions that
  // changed none (RunHooks::Calls). Asked when the run begins.
  virtual bool TakesOnlyMemory() const { return false; }
  // A paced run, after a control step: the views may show the machine now.
  virtual void ViewsMayRefresh() {}

 protected:
  ~RunFollower() = default;
};
