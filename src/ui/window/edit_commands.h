#pragma once
// The user's edits of the machine: Enter in the register panel and a byte
// typed into the memory inspector. Both go through the session's request
// queue, so during a run they wait for the gap between two instructions;
// what they redraw is the refresh path's business.
#include <cstdint>

#include "ui/view_interfaces.h"
#include "ui/window/window_parts.h"

class QWidget;

class EditCommands final : public MemoryEditor {
 public:
  explicit EditCommands(WindowParts& parts) : parts_(parts) {}

  // Enter with the focus on `target`.
  void OnEnter(QWidget* target);

  // MemoryEditor.
  bool RunInProgress() const override { return parts_.session.Busy(); }
  void EditMemory(int32_t address, uint8_t byte) override;

 private:
  WindowParts& parts_;
};
