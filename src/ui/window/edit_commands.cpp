#include "ui/window/edit_commands.h"

#include "ui/views/register_panel.h"
#include "ui/window/refresh_path.h"

void EditCommands::OnEnter(QWidget* target) {
  RegisterPanel* registers = parts_.registers;
  RegisterEdit edit;
  std::optional<RegisterEntryValue> entry;
  if (registers->IsRegisterBox(target)) {
    entry = registers->ReadEntry(target);
    if (!entry) {
      edit.entry = RegisterEditResult::Refused;
    } else if (parts_.session.Requests().WriteRegister(entry->name, entry->value)) {
      edit.entry = RegisterEditResult::Written;
    } else {
      edit = {RegisterEditResult::Waiting, entry->name, entry->value};
    }
  }
  RefreshViews(parts_, RefreshPoint::RegisterEdited, {.edit = edit});
}

void EditCommands::EditMemory(int32_t address, uint8_t byte) {
  // During a run the byte waits for the gap between two instructions, and the
  // run's end rewrites every view.
  if (!parts_.session.Requests().WriteMemory(address, byte) || parts_.session.Busy()) return;
  RefreshViews(parts_, RefreshPoint::MemoryEdited, {.address = address});
}
