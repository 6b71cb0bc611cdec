#pragma once
// What the window's refresh path asks of the memory views and the two device
// panels. Each view implements only its own interface; a view that does not
// exist is a null pointer in RefreshTargets, never an empty stub.
#include <cstdint>

// Memory list, watch list and memory inspector.
class MemoryViews {
 public:
  // All 512 rows against the memory snapshot, then the inspector and the two
  // panels' refresh (after an assembly, at a run's end).
  virtual void RefreshAllMemoryRows() = 0;
  // The rows of the written-address list only (after a stepped instruction).
  virtual void RefreshChangedMemoryRows() = 0;
  virtual void RefreshWatchRows() = 0;
  // After a memory edit: the rows of `address` and of the address before it.
  virtual void RefreshEditedRows(int32_t address) = 0;
  // After a memory edit, once the watch rows are rewritten: the inspector at
  // its address, then the two panels' refresh.
  virtual void RefreshInspector() = 0;

 protected:
  ~MemoryViews() = default;
};

// LED panel: two seven-segment digits and a row of eight LEDs.
class LedPanelView {
 public:
  // Window thread.
  virtual bool LedImagesReady() const = 0;  // shown at least once
  virtual void RepaintLed() = 0;
  virtual void StartLedTimer() = 0;
  virtual void StopLedTimer() = 0;
  // Run thread, after every instruction; called only while RunHookWanted().
  // On the window thread (the memory views' refresh) it is the panel update.
  virtual bool RunHookWanted() const = 0;
  virtual void UpdateLedModel() = 0;

 protected:
  ~LedPanelView() = default;
};

// Dot-matrix panel: 16 x 8 LEDs with column accumulators.
class MatrixPanelView {
 public:
  // Window thread.
  virtual void SetMatrixRunFlag(bool running) = 0;
  virtual void StartMatrixTimer() = 0;
  virtual void StopMatrixTimer() = 0;
  virtual void MatrixStepDisplay() = 0;
  // Run thread, after every instruction; called only while RunHookWanted().
  // The memory views call it on the window thread too, outside a run.
  virtual bool RunHookWanted() const = 0;
  virtual void AccumulateMatrix() = 0;

 protected:
  ~MatrixPanelView() = default;
};

// The views the refresh path reaches; any of them may be absent.
struct RefreshTargets {
  MemoryViews* memory = nullptr;
  LedPanelView* led = nullptr;
  MatrixPanelView* matrix = nullptr;
};
