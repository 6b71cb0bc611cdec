#pragma once
// Follows a run for the device panels that want it. Which ones do is looked at
// again every thousand calls, so a second panel shown during a run follows it
// within a millisecond or so (the hooks are called at least every
// kQuietCallInterval instructions). Asked on the run thread.
//
// At each call the panels' models sample memory inline: a few loads and a
// store, where a call for each panel cost several times the sampling; and
// when memory has not changed only a model whose addresses or accumulators
// changed samples. A panel that samples no model of its own is called.
#include <cstdint>
#include <vector>

#include "devices/panel_sampling.h"
#include "engine/run_follower.h"
#include "machine/out_of_line.h"
#include "ui/view_interfaces.h"

class PanelsFollower final : public RunFollower {
 public:
  // Between runs.
  void Begin(const std::vector<DevicePanelView*>& panels);

  void AfterInstruction() override { AfterInstructionWrote(true); }
  bool TakesOnlyMemory() const override { return true; }
  // Every call out of line is the last thing done, so the usual path saves no register.
  void AfterInstructionWrote(bool memoryWritten) override {
    if (--untilLook_ == 0) return LookAndFollow();
    if (!called_.empty()) return SampleAndCallPanels(memoryWritten);
    sampling_.AfterInstruction(memoryWritten);
  }

 private:
  static constexpr uint32_t kLookInterval = 1024;
  // Out of line: inlined, their loops make AfterInstructionWrote save and
  // restore six registers after every instruction. A panel that joins the
  // sampling in LookAndFollow samples at once.
  QUILLON_OUT_OF_LINE void LookAndFollow();
  QUILLON_OUT_OF_LINE void SampleAndCallPanels(bool memoryWritten);

  std::vector<DevicePanelView*> panels_;
  PanelSampling sampling_;
  std::vector<DevicePanelView*> called_;  // the panels that want it and sample no model
  uint32_t untilLook_ = 1;
};
