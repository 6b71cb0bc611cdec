#pragma once
// Reset and the run loop of the simulator's run thread, without device panels.
#include <cstdint>
#include <vector>

#include "engine/run_controller.h"
#include "engine/run_pace.h"

class CliSession;
class ControlStepTracer;
struct RunProfile;

struct ProgramRunOptions {
  int64_t maxClocks = 0;
  std::vector<int32_t> breakpoints;  // start addresses of program lines
  ControlStepTracer* tracer = nullptr;
  RunProfile* profile = nullptr;
  double paceHz = 0;               // a paced run at this clock frequency; full speed at 0
  PaceClock* paceClock = nullptr;  // what a paced run waits on; the system's clock when null
};

// Resets the machine and runs from PC 0. False without running when no program
// is assembled (the session has said so).
bool RunProgram(CliSession& session, const ProgramRunOptions& options, RunResult& result);

// True when a line of the program starts at `address`, so a breakpoint can go there.
bool IsLineStart(const CliSession& session, int32_t address);
