#pragma once
// What follows every instruction of a run on the run thread, beside the
// breakpoint test: the window's device panels take what they show from memory.
// An interface alone, so the panels can follow a run without linking the engine.

class RunFollower {
 public:
  virtual void AfterInstruction() = 0;
  // A paced run, after a control step: the views may show the machine now.
  virtual void ViewsMayRefresh() {}

 protected:
  ~RunFollower() = default;
};
