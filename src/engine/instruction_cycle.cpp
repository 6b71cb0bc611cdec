/*
 * The out-of-line parts of the instruction cycle: the failure messages, the opcode lookup for a
 * single cycle, and ExecuteInstruction, which runs one cycle untraced and without a run flag.
 */
#include "engine/instruction_cycle.h"

#include "engine/engine_messages.h"
#include "isa/instruction.h"
#include "machine/messages.h"

int32_t ReportProgramCounterOutsideMemory(int32_t pc) {
  ShowErrorMessage(ProgramCounterRangeMessage(pc));
  return -1;
}

int32_t ReportUnknownOpcode(int32_t pc, int32_t opcode) {
  ShowErrorMessage(UnknownOpcodeMessage(pc, opcode));
  return -1;
}

const CompiledInstruction* CompileForCycle(const CMachine& machine, uint8_t opcode) {
  // Opcodes above maxOpcode are not looked up; the nullptr makes FetchInstruction report them as
  // unknown.
  const CInstruction* instruction = opcode <= machine.maxOpcode ? InstructionForOpcode(opcode) : nullptr;
  return instruction != nullptr ? &CompileForStep(*instruction) : nullptr;
}

int32_t CMachine::ExecuteInstruction() {
  NoTrace none;
  return RunInstructionCycle(*this, nullptr, nullptr, none);
}
