#pragma once
// Everything an instruction can change in the machine, captured whole: the
// registers, the committed flags, halt, the clock count and the memory.
#include <cstdint>
#include <vector>

#include "machine/machine.h"

struct MachineCheckpoint {
  std::vector<int32_t> values;
  uint32_t flags = 0;
  int32_t halt = 0;
  ClockCounter::Pair clock;
  uint8_t memory[kMemorySize] = {};
};

// From the machine and the committed flag word of the machine context.
void CaptureMachine(const CMachine& machine, MachineCheckpoint& checkpoint);
// Back into them; the next values and flags equal the current ones afterwards.
void RestoreMachine(const MachineCheckpoint& checkpoint, CMachine& machine);
// Two machine states that instructions could tell apart.
bool SameMachineState(const MachineCheckpoint& a, const MachineCheckpoint& b);
