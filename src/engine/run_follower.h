#pragma once
// What follows every instruction of a run on the run thread, beside the
// breakpoint test: the window's device panels take what they show from memory.
// An interface alone, so the panels can follow a run without linking the engine.

class RunFollower {
 public:
  virtual void AfterInstruction() = 0;
  // The same, in a run that hears of writes: `memoryWritten` false when memory
  // has not changed since the call before, so a follower that takes only
  // memory may skip its work; after an instruction that changed none the call
  // may not come at all (RunHooks::AfterInstructionWrote). The call before is
  // the hooks', so a follower that joins a run late takes memory whole at its
  // first call.
  virtual void AfterInstructionWrote(bool /*memoryWritten*/) { AfterInstruction(); }
  // A paced run, after a control step: the views may show the machine now.
  virtual void ViewsMayRefresh() {}

 protected:
  ~RunFollower() = default;
};
