#pragma once
// What the window's refresh path asks of the memory views and the device
// panels, and what the memory views ask of the window in return. Each view
// implements only its own interface; a view that does not exist is a null
// pointer or no entry in RefreshTargets, never an empty stub.
#include <cstdint>
#include <vector>

#include "devices/panel_sampling.h"
#include "engine/run_follower.h"

// Memory list, watch list and memory inspector.
class MemoryViews {
 public:
  // All 512 rows against the memory snapshot, then the inspector and the
  // panels' models (after an assembly, at a run's end).
  virtual void RefreshAllMemoryRows() = 0;
  // The rows of the written-address list only (after a stepped instruction).
  virtual void RefreshChangedMemoryRows() = 0;
  virtual void RefreshWatchRows() = 0;
  // After a memory edit: the rows of `address` and of the address before it.
  virtual void RefreshEditedRows(int32_t address) = 0;
  // After a memory edit, once the watch rows are rewritten: the inspector at
  // its address, then the panels' models.
  virtual void RefreshInspector() = 0;
  // A paced run lets the views show the machine while its thread waits: all
  // rows against the snapshot and the inspector; the panels follow the run on
  // their own hooks.
  virtual void FollowRun() = 0;

 protected:
  ~MemoryViews() = default;
};

// A device panel (the LED panel, the dot-matrix panel): a model of what it
// shows, drawn by its widget. During a run it follows every instruction on the
// run thread, once it wants to: by its model's sampling when it joins one
// (JoinSampling), otherwise by RunFollower::AfterInstruction.
class DevicePanelView : public RunFollower {
 public:
  // Window thread. A run starts its timers; Stop and the run's end stop them.
  virtual void RunStarted() = 0;
  virtual void RunStopped() = 0;
  // After a step, a step back and a run's end: draws what the model holds.
  virtual void ShowModel() = 0;
  // Whether the panel follows a run starting now.
  virtual bool RunHookWanted() const = 0;
  // A panel that wants the run hook and whose work after each instruction is
  // its model's sampling alone: puts its model in `sampling` and returns true,
  // and the run then samples it instead of calling AfterInstruction. False
  // when `sampling` has a panel of its kind already.
  virtual bool JoinSampling(PanelSampling& /*sampling*/) { return false; }
  // Window thread: the memory views call it when memory has changed.
  virtual void UpdateModel() = 0;

 protected:
  ~DevicePanelView() = default;
};

// The main window's side of a memory edit in the inspector.
class MemoryEditor {
 public:
  // A run is in progress: only the run thread reads memory.
  virtual bool RunInProgress() const = 0;
  // memory[address] := byte, now or in the gap between two instructions of
  // the run in progress; the window redraws what shows it.
  virtual void EditMemory(int32_t address, uint8_t byte) = 0;

 protected:
  ~MemoryEditor() = default;
};

// The views the refresh path reaches; any of them may be absent. The panels
// are reached in their order here.
struct RefreshTargets {
  MemoryViews* memory = nullptr;
  std::vector<DevicePanelView*> panels;
};
