#pragma once
// What the main window asks of the memory views (memory list, watch list,
// inspector) and the two device panels. Every operation does nothing here; the
// views implement them by overriding.
#include <cstdint>

class ViewRefresh {
 public:
  virtual ~ViewRefresh() = default;

  // Memory views.
  virtual void RefreshChangedMemoryRows() {}
  virtual void RefreshAllMemoryRows() {}
  virtual void RefreshWatchRows() {}

  // LED panel.
  virtual bool LedImagesReady() const { return false; }
  virtual void RepaintLed() {}
  virtual void StartLedTimer() {}
  virtual void StopLedTimer() {}

  // Dot-matrix panel.
  virtual void SetMatrixRunFlag(bool /*running*/) {}
  virtual void StartMatrixTimer() {}
  virtual void StopMatrixTimer() {}
  virtual void MatrixStepDisplay() {}

  // Run thread, after every instruction of a run: cheap model updates only.
  virtual void UpdateLedModel() {}
  virtual void AccumulateMatrix() {}
  // Whether the run thread needs to call the two model updates at all.
  virtual bool HasRunHooks() const { return false; }
};
