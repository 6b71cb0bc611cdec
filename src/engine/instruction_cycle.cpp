#include "engine/instruction_cycle.h"

#include "engine/compiled_instruction.h"
#include "engine/engine_messages.h"
#include "engine/step_executor.h"
#include "isa/instruction.h"
#include "machine/machine.h"
#include "machine/messages.h"

namespace {

int32_t CurrentPc(const CMachine& machine) {
  return machine.registers.IsValid(machine.pcIndex) ? machine.registers.values[machine.pcIndex] : 0;
}

const CompiledInstruction* Lookup(const CMachine& machine, const CompiledInstructionSet* compiledSet,
                                  uint8_t opcode) {
  if (compiledSet != nullptr) return compiledSet->For(opcode);
  const CInstruction* instruction = opcode <= machine.maxOpcode ? InstructionForOpcode(opcode) : nullptr;
  return instruction != nullptr ? &CompileForStep(*instruction) : nullptr;
}

}  // namespace

template <class Tracer>
int32_t RunInstructionCycle(CMachine& machine, const CompiledInstructionSet* compiledSet,
                            const std::atomic<bool>* runFlag, Tracer& tracer) {
  const int32_t pc = CurrentPc(machine);
  if (static_cast<uint32_t>(pc) >= static_cast<uint32_t>(kMemorySize)) {
    ShowErrorMessage(ProgramCounterRangeMessage(pc));
    return -1;
  }
  const uint8_t opcode = machine.memory[pc];
  const CompiledInstruction* instruction = Lookup(machine, compiledSet, opcode);
  if (instruction == nullptr) {
    ShowErrorMessage(UnknownOpcodeMessage(pc, opcode));
    return -1;
  }
  const int32_t clocks = ExecuteStages(*instruction, runFlag, tracer);
  if (clocks < 0) return -1;
  machine.AddClocks(clocks);
  return CurrentPc(machine);
}

template int32_t RunInstructionCycle<NoTrace>(CMachine&, const CompiledInstructionSet*, const std::atomic<bool>*,
                                              NoTrace&);
template int32_t RunInstructionCycle<TraceCollector>(CMachine&, const CompiledInstructionSet*,
                                                     const std::atomic<bool>*, TraceCollector&);

int32_t CMachine::ExecuteInstruction() {
  NoTrace none;
  return RunInstructionCycle(*this, nullptr, nullptr, none);
}
