#include "devices/panel_sampling.h"

void PanelSampling::ReadyAgain(bool memoryWritten) {
  if (led_ != nullptr) {
    const uint32_t changes = led_->Changes();
    if (changes != ledChanges_) {
      ledChanges_ = changes;
      ledRecorder_ = led_->ReadyRecorder(ledMemory_);
      ledRecorder_.Record();
    } else if (memoryWritten) {
      ledRecorder_.Record();
    }
  }
  if (matrix_ != nullptr) {
    const uint32_t changes = matrix_->Changes();
    if (changes != matrixChanges_) {
      matrixChanges_ = changes;
      matrixAccumulator_ = matrix_->ReadyAccumulator(matrixMemory_);
      matrixAccumulator_.Accumulate();
    } else if (memoryWritten) {
      matrixAccumulator_.Accumulate();
    }
  }
}
