#pragma once
// The memory list, the watch list and the memory inspector as the main window
// sees them: the refreshes run control and the open command call, the clicks
// and choices in the two lists, and the inspector's write requests. The two
// device panels are reached only through their refresh interfaces.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/window/memory_rows.h"
#include "ui/window/view_interfaces.h"

class CMemoryData;
class MemoryList;
class QtMessageSink;
class QWidget;
class WatchList;

// What the memory views read and how they write; owned by the main window.
struct MemorySource {
  const uint8_t* memory = nullptr;
  const uint8_t* snapshot = nullptr;
  const std::vector<int32_t>* writtenAddresses = nullptr;  // by the last stepped instruction
  std::function<bool()> running;                          // a run is in progress
  // memory[address] := byte; false when it waits for the gap between two
  // instructions of the run in progress.
  std::function<bool(int32_t address, uint8_t byte)> writeMemory;
  // The refresh after a memory edit written at once: RefreshEditedRows, the
  // watch rows, then RefreshInspector.
  std::function<void(int32_t address)> edited;
};

class MemoryViewGroup final : public MemoryViews {
 public:
  MemoryViewGroup(MemoryList& list, WatchList& watch, CMemoryData& inspector, QWidget& mainWindow,
                  MemorySource source, QtMessageSink& messages);

  // Columns and rows of both lists, and the wiring of their notifications.
  void Setup(int dpi);
  // The panels a memory edit and a full refresh bring up to date; either may be null.
  void SetPanels(LedPanelView* led, MatrixPanelView* matrix);

  void RefreshAllMemoryRows() override;
  void RefreshChangedMemoryRows() override;
  void RefreshWatchRows() override;
  void RefreshEditedRows(int32_t address) override;
  void RefreshInspector() override;

  void OnMemoryListClick();
  void OnWatchSelection(int row, int column);
  // The inspector's write request, posted to the main window.
  void OnWriteMemory(int32_t address, uint8_t byte);
  // Shows the inspector at its address, beside the main window the first time.
  void ShowInspector();

 private:
  MemoryImage Image() const { return {source_.memory, source_.snapshot}; }
  bool Running() const { return source_.running && source_.running(); }
  void ShowInspectorAddress();
  void ShowInspectorAt(int32_t address);
  void RefreshPanels();
  void PresentInspector();

  MemoryList& list_;
  WatchList& watch_;
  CMemoryData& inspector_;
  QWidget& mainWindow_;
  MemorySource source_;
  QtMessageSink& messages_;
  LedPanelView* led_ = nullptr;
  MatrixPanelView* matrix_ = nullptr;
  bool placed_ = false;
};
