#pragma once
// The texts the execution engine shows the user, formatted and ready for a message box.
#include <cstdint>
#include <string>

class CInstruction;

// Memory access by a control step outside 0..511; asked with Yes (stop) and No (skip).
std::string MemoryRangeMessage(int32_t address);
// The byte at `pc` names no instruction.
std::string UnknownOpcodeMessage(int32_t pc, int32_t opcode);
// PC points outside memory when an instruction is to be fetched.
std::string ProgramCounterRangeMessage(int32_t pc);
// One instruction ran through more stages than any terminating instruction may.
std::string StageLimitMessage(const CInstruction& instruction, int32_t limit);
// One instruction carried out more micro-operations than any terminating instruction may.
std::string WorkLimitMessage(const CInstruction& instruction, int64_t limit);
