#pragma once
// What Reset and Step do to the machine, shared by the window and the command line.
// Both run where no run is in progress; the caller checks that a program is assembled.
#include <cstdint>

#include "engine/run_status.h"

class CMachine;
class ControlStepTracer;

// PC, X, WA, AC and B to 0, halt and clock to 0, commit, flags to 0. Memory and
// IR, MAR, MDR, MDRH keep their values. Result: RunStatus::Reset.
RunStatus ResetMachine(CMachine& machine);

struct StepResult {
  RunStatus status = RunStatus::Stepped;
  int32_t pc = -1;  // PC after the instruction; negative when it failed or nothing ran
};

// One instruction with the written-address list recorded; nothing runs while halted.
StepResult StepMachine(CMachine& machine, ControlStepTracer* tracer = nullptr);
