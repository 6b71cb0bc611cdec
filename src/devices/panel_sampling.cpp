/*
 * Refreshes a joined model's pointers before sampling it, so a counted address change takes effect
 * at once.
 */
#include "devices/panel_sampling.h"

void PanelSampling::ReadyAgain() {
  if (led_ != nullptr) {
    if (led_->Changes() != ledChanges_) ReadyLed();
    ledRecorder_.Record();
  }
  if (matrix_ != nullptr) {
    if (matrix_->Changes() != matrixChanges_) ReadyMatrix();
    matrixAccumulator_.Accumulate();
  }
}
