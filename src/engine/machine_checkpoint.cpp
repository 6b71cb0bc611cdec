/*
 * Copies the machine state out, puts it back and compares two copies. Only committed registers and
 * flags are captured, so a checkpoint belongs between instructions, where no uncommitted next
 * value matters.
 */
#include "engine/machine_checkpoint.h"

#include <algorithm>
#include <cstring>

#include "machine/machine_context.h"

void CaptureMachine(const CMachine& machine, MachineCheckpoint& checkpoint) {
  checkpoint.values = machine.registers.values;
  checkpoint.flags = g_flags;
  checkpoint.halt = machine.halt;
  checkpoint.clock = machine.clock.Read();
  std::memcpy(checkpoint.memory, machine.memory, sizeof checkpoint.memory);
}

void RestoreMachine(const MachineCheckpoint& checkpoint, CMachine& machine) {
  machine.registers.values = checkpoint.values;
  // Next values left from before the restore would otherwise become current at the following
  // CommitRegisters.
  machine.registers.nextValues = checkpoint.values;
  g_flags = checkpoint.flags;
  g_nextFlags = checkpoint.flags;
  machine.halt = checkpoint.halt;
  machine.clock.Set(checkpoint.clock.high, checkpoint.clock.low);
  std::memcpy(machine.memory, checkpoint.memory, sizeof machine.memory);
}

bool SameMachineState(const MachineCheckpoint& a, const MachineCheckpoint& b) {
  // The small fields come first, so a difference there spares the memory comparison.
  return a.values == b.values && a.flags == b.flags && a.halt == b.halt && a.clock.high == b.clock.high &&
         a.clock.low == b.clock.low && std::equal(std::begin(a.memory), std::end(a.memory), b.memory);
}
