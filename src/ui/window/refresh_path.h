#pragma once
// The one place that says what the window redraws at each refresh point and in
// what order: register panel, clock and status fields, listing marker, memory
// views, LED panel and dot-matrix panel, and when the memory snapshot is taken.
#include <cstdint>

#include "engine/run_status.h"
#include "ui/window/window_parts.h"

enum class RefreshPoint {
  InstructionsLoaded,  // a load was tried: any instruction in progress is gone
  Assembled,     // all passes of an assembly succeeded
  Reset,
  Stepped,       // one instruction executed by Step
  ControlStepped,  // one stage executed, or a fetch that failed
  SteppedBack,     // back one instruction or one stage
  RunStarted,
  RunStopped,    // Stop pressed; the run ends later
  RunEnded,
  MemoryEdited,  // one byte written from the memory inspector
};

// What a point shows beyond the session's state.
struct RefreshDetails {
  RunStatus status = RunStatus::Stopped;  // the status code to display
  int32_t pc = -1;                        // Stepped: PC after the instruction, negative when it failed
  int64_t durationMs = 0;                 // RunEnded
  int32_t address = 0;                    // MemoryEdited
};

void RefreshViews(WindowParts& parts, RefreshPoint point, const RefreshDetails& details = {});

// The status line's text for `status`.
void ShowStatusText(WindowParts& parts, RunStatus status);
