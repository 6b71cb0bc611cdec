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

  void AfterInstruction() const {
    if (led != nullptr) led->Record(ledMemory);
    if (matrix != nullptr) matrix->Accumulate(matrixMemory);
  }
};
