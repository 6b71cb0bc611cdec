#include "ui/window/panels_follower.h"

// The run's first call looks, and so sets up the sampling and the called panels.
void PanelsFollower::Begin(const std::vector<DevicePanelView*>& panels) {
  panels_ = panels;
  called_.reserve(panels.size());
  untilLook_ = 1;
}

void PanelsFollower::LookAndFollow() {
  untilLook_ = kLookInterval;
  sampling_ = {};
  called_.clear();
  for (DevicePanelView* panel : panels_) {
    if (panel->RunHookWanted() && !panel->JoinSampling(sampling_)) called_.push_back(panel);
  }
  SampleAndCallPanels(true);
}

void PanelsFollower::SampleAndCallPanels(bool memoryWritten) {
  sampling_.AfterInstruction(memoryWritten);
  for (DevicePanelView* panel : called_) panel->AfterInstructionWrote(memoryWritten);
}
