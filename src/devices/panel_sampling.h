#pragma once
// What the device panels take from memory after every instruction of a run,
// on the run thread: each panel's model and the memory it reads, one panel of
// each kind. Gathered so that the run samples them inline, without a call per
// panel and instruction.
#include <cstdint>

#include "devices/led_panel_model.h"
#include "devices/matrix_panel_model.h"

struct PanelSampling {
  LedPanelModel* led = nullptr;
  const uint8_t* ledMemory = nullptr;
  MatrixPanelModel* matrix = nullptr;
  const uint8_t* matrixMemory = nullptr;

  // With memory unchanged since the call before, a model samples only when
  // its Changes count moved (an address set, the matrix's accumulators taken):
  // otherwise the sampling would give what the last one gave.
  void AfterInstruction(bool memoryWritten) {
    if (led != nullptr) {
      const uint32_t changes = led->Changes();
      if (memoryWritten || changes != ledChanges) {
        ledChanges = changes;
        led->Record(ledMemory);
      }
    }
    if (matrix != nullptr) {
      const uint32_t changes = matrix->Changes();
      if (memoryWritten || changes != matrixChanges) {
        matrixChanges = changes;
        matrix->Accumulate(matrixMemory);
      }
    }
  }

  uint32_t ledChanges = 0;     // at the last sampling
  uint32_t matrixChanges = 0;
};
