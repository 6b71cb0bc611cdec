#pragma once
// The instruction cycle behind CMachine::ExecuteInstruction, with the run flag
// and tracer of the executor passed through. Defined here so that the run loop
// compiles it into its own body.
#include <atomic>
#include <cstdint>

#include "engine/compiled_instruction.h"
#include "engine/control_step_trace.h"
#include "engine/step_executor.h"
#include "machine/machine.h"

// The messages of a cycle that cannot run an instruction; both return -1.
int32_t ReportProgramCounterOutsideMemory(int32_t pc);
int32_t ReportUnknownOpcode(int32_t pc, int32_t opcode);
// The instruction for `opcode` as the opcode table has it now, compiled for one cycle.
const CompiledInstruction* CompileForCycle(const CMachine& machine, uint8_t opcode);

// The fetch: the instruction of the opcode at `pc`, or nullptr after the message
// that says why there is none. A run passes the instruction set it compiled at
// its start; without one the instruction is looked up and compiled for this
// cycle alone.
inline const CompiledInstruction* FetchInstruction(CMachine& machine, const CompiledInstructionSet* compiledSet,
                                                   int32_t pc) {
  if (static_cast<uint32_t>(pc) >= static_cast<uint32_t>(kMemorySize)) {
    ReportProgramCounterOutsideMemory(pc);
    return nullptr;
  }
  const uint8_t opcode = machine.memory[pc];
  const CompiledInstruction* instruction =
      compiledSet != nullptr ? compiledSet->For(opcode) : CompileForCycle(machine, opcode);
  if (instruction == nullptr) ReportUnknownOpcode(pc, opcode);
  return instruction;
}

// PC as the cycle reads it: 0 when the machine has no such register.
inline int32_t ProgramCounter(const CMachine& machine) {
  const std::vector<int32_t>& values = machine.registers.values;
  return static_cast<size_t>(machine.pcIndex) < values.size() ? values[static_cast<size_t>(machine.pcIndex)] : 0;
}

// Fetches the opcode at PC, runs its instruction and counts its clocks.
// Result: PC after the instruction, or -1 when the cycle failed or was stopped.
template <class Tracer>
int32_t RunInstructionCycle(CMachine& machine, const CompiledInstructionSet* compiledSet,
                            const std::atomic<bool>* runFlag, Tracer& tracer) {
  const CompiledInstruction* instruction = FetchInstruction(machine, compiledSet, ProgramCounter(machine));
  if (instruction == nullptr) return -1;
  SingleInstruction once;
  const int32_t clocks = ExecuteStages(*instruction, runFlag, tracer, once);
  if (clocks < 0) return -1;
  machine.AddClocks(clocks);
  return ProgramCounter(machine);
}
