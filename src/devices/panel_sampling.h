#pragma once
// What the device panels take from memory during a run, on the run thread:
// each panel's model, made ready for the memory it reads, one panel of each
// kind. Gathered so that the run samples them inline, without a call per
// panel and instruction.
#include <cstdint>

#include "devices/led_panel_model.h"
#include "devices/matrix_panel_model.h"
#include "machine/out_of_line.h"

class PanelSampling {
 public:
  // One model of each kind at most; `memory` holds 512 bytes and outlives the
  // sampling. False when a model of that kind has joined already.
  bool JoinLed(LedPanelModel& model, const uint8_t* memory) {
    if (led_ != nullptr) return false;
    led_ = &model;
    ledMemory_ = memory;
    ReadyLed();
    return true;
  }
  bool JoinMatrix(MatrixPanelModel& model, const uint8_t* memory) {
    if (matrix_ != nullptr) return false;
    matrix_ = &model;
    matrixMemory_ = memory;
    ReadyMatrix();
    return true;
  }

  // A model whose Changes count moved (an address set, the matrix's
  // accumulators taken) is made ready again and samples; with memory unchanged
  // since the call before, the others do not, as they would give what the
  // last sampling gave.
  void AfterInstruction(bool memoryWritten) {
    if (led_ != nullptr) {
      if (led_->Changes() != ledChanges_) return ReadyAgain();
      if (memoryWritten) ledRecorder_.Record();
    }
    if (matrix_ != nullptr) {
      if (matrix_->Changes() != matrixChanges_) return ReadyAgain();
      if (memoryWritten) matrixAccumulator_.Accumulate();
    }
  }

 private:
  // The Changes count first: what is read after it is what it counted, or later.
  void ReadyLed() {
    ledChanges_ = led_->Changes();
    ledRecorder_ = led_->ReadyRecorder(ledMemory_);
  }
  void ReadyMatrix() {
    matrixChanges_ = matrix_->Changes();
    matrixAccumulator_ = matrix_->ReadyAccumulator(matrixMemory_);
  }
  // Makes ready again each model whose count moved, then samples both: a
  // sampling with nothing changed records what was recorded, or adds bits the
  // matrix holds already. Out of line, so that the usual path saves no register.
  QUILLON_OUT_OF_LINE void ReadyAgain();

  LedPanelModel* led_ = nullptr;
  const uint8_t* ledMemory_ = nullptr;
  uint32_t ledChanges_ = 0;  // when the recorder was made ready
  LedPanelModel::Recorder ledRecorder_;
  MatrixPanelModel* matrix_ = nullptr;
  const uint8_t* matrixMemory_ = nullptr;
  uint32_t matrixChanges_ = 0;
  MatrixPanelModel::Accumulator matrixAccumulator_;
};
