#pragma once
// The one place that says what the window redraws at each refresh point and in
// what order: register panel, clock and status fields, listing marker, memory
// views, device panels, the file names, the menu and the buttons, and when the
// memory snapshot is taken. The commands change the session; only this path
// writes to the views.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/run_status.h"
#include "ui/window/file_change_watch.h"
#include "ui/window/window_parts.h"

enum class RefreshPoint {
  WindowOpened,          // nothing loaded, nothing running
  InstructionFileNamed,  // before the named file is read
  InstructionsLoaded,    // a load was tried: any instruction in progress is gone
  ProgramNamed,          // before the named program is assembled
  ProgramOpened,         // an assembly was tried
  FileChanged,           // a named file changed on disk
  BreakpointsCarried,    // a reload put breakpoints back on unchanged lines
  Reset,
  Stepped,         // one instruction executed by Step
  ControlStepped,  // one stage executed, or a fetch that failed
  SteppedBack,     // back one instruction or one stage
  StatusShown,     // a command that did not act says why: the status text only
  RunStarted,
  FrequencyMeasured,  // once a second during a run
  RunStopped,         // Stop pressed; the run ends later
  RunEnded,
  RegisterEdited,  // Enter in the register panel
  MemoryEdited,    // one byte written from the memory inspector
  MicroprogramShown,  // hidden, it was not kept up to date
  DataPathShown,      // likewise
  RunFollowed,        // a paced run let the views show the machine; its thread waits meanwhile
};

// What became of an Enter in the register panel.
enum class RegisterEditResult {
  Written,     // the register holds the value now
  Waiting,     // the value waits for the gap between two instructions of the run
  Refused,     // not a value (the message has been shown)
  NotInAField, // Enter outside the register boxes
};

struct RegisterEdit {
  RegisterEditResult entry = RegisterEditResult::NotInAField;
  std::string_view name{};  // Waiting: the register and its value
  int32_t value = 0;
};

// What a point shows beyond the session's state.
struct RefreshDetails {
  RunStatus status = RunStatus::Stopped;  // the status code to display
  int32_t pc = -1;                        // Stepped: PC after the instruction, negative when it failed
  int64_t durationMs = 0;                 // RunEnded
  int64_t clocks = 0;                     // FrequencyMeasured: clocks counted in the last second
  int32_t address = 0;                    // MemoryEdited
  bool succeeded = false;                 // InstructionsLoaded, ProgramOpened
  bool wholeInstruction = false;          // SteppedBack: back one instruction, not one stage
  std::string_view fileName{};            // InstructionFileNamed, ProgramNamed (bytes)
  FileChangeWatch::File file = FileChangeWatch::Instructions;  // FileChanged
  const std::vector<int32_t>* rows = nullptr;                   // BreakpointsCarried: listing rows
  RegisterEdit edit{};                                          // RegisterEdited
};

void RefreshViews(WindowParts& parts, RefreshPoint point, const RefreshDetails& details = {});
