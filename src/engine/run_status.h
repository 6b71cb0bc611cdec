#pragma once
// The status codes of run control and the status-line texts that go with them.
#include <cstdint>
#include <string_view>

enum class RunStatus : int32_t {
  Stopped = 0,        // Stop pressed, or an instruction failed during a run
  Halted = 1,         // a run ended on the halt flag
  AlreadyHalted = 2,  // Step or Run while the halt flag is set: nothing executed
  Stepped = 3,
  Breakpoint = 4,
  Running = 5,
  Reset = 6,
  StepFailed = 31,
};

// The status line before the first command.
inline constexpr std::string_view kReadyStatusText = " Ready.";

// The status-line text of a code; empty for a value that is no status.
std::string_view RunStatusText(RunStatus status);
