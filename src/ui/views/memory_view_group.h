#pragma once
// The memory list, the watch list and the memory inspector as the main window
// sees them: the refreshes run control and the open command call, the clicks
// and choices in the two lists, and the inspector's write requests, which go
// to the window's MemoryEditor. The device panels are reached only through
// their interface.
#include <cstdint>
#include <vector>

#include "ui/view_interfaces.h"
#include "ui/views/memory_rows.h"

class CMemoryData;
class MemoryList;
class QtMessageSink;
class QWidget;
class WatchList;

// What the memory views read; owned by the main window.
struct MemorySource {
  const uint8_t* memory = nullptr;
  const uint8_t* snapshot = nullptr;
  const std::vector<int32_t>* writtenAddresses = nullptr;  // by the last stepped instruction
};

class MemoryViewGroup final : public MemoryViews {
 public:
  MemoryViewGroup(MemoryList& list, WatchList& watch, CMemoryData& inspector, QWidget& mainWindow,
                  MemorySource source, MemoryEditor& editor, QtMessageSink& messages);

  // Columns and rows of both lists, and the wiring of their notifications.
  void Setup(int dpi);
  // The panels a memory edit and a full refresh bring up to date: the list the
  // window's refresh targets hold, which outlives the group.
  void SetPanels(const std::vector<DevicePanelView*>& panels) { panels_ = &panels; }

  void RefreshAllMemoryRows() override;
  void RefreshChangedMemoryRows() override;
  void RefreshWatchRows() override;
  void RefreshEditedRows(int32_t address) override;
  void RefreshInspector() override;
  void FollowRun() override;

  void OnMemoryListClick();
  void OnWatchSelection(int row, int column);
  // The inspector's write request, posted to the main window.
  void OnWriteMemory(int32_t address, uint8_t byte);
  // Shows the inspector at its address, beside the main window the first time.
  void ShowInspector();

 private:
  MemoryImage Image() const { return {source_.memory, source_.snapshot}; }
  bool Running() const { return editor_.RunInProgress(); }
  void ShowInspectorAddress();
  void ShowInspectorAt(int32_t address);
  void RefreshPanels();
  void PresentInspector();

  MemoryList& list_;
  WatchList& watch_;
  CMemoryData& inspector_;
  QWidget& mainWindow_;
  MemorySource source_;
  MemoryEditor& editor_;
  QtMessageSink& messages_;
  const std::vector<DevicePanelView*>* panels_ = nullptr;
  bool placed_ = false;
};
