#pragma once
// Instruction definitions and the process-wide instruction set.
#include <cstdint>
#include <string>
#include <vector>

#include "isa/micro_op.h"

// The micro-operations of one stage in list order: later lines first, and within a
// line the last micro-operation first (the reverse of the text).
using StageList = std::vector<CMicroOp>;

class CInstruction {
 public:
  CInstruction() = default;
  CInstruction(const CInstruction&) = delete;
  CInstruction& operator=(const CInstruction&) = delete;
  virtual ~CInstruction() = default;

  CInstruction* next = nullptr;  // next record of g_instructions (owned by the list)
  std::string name;              // normalised pattern
  std::string aliasName;         // normalised pattern this alias stands for; empty otherwise
  int32_t isAlias = 0;
  uint16_t opcode = 0;
  int32_t nbyte = -1;
  std::vector<StageList> stages;  // maxStage + 1 lists; empty for an alias
  int32_t maxStage = 0;
  int32_t used = 0;
  int32_t line = 0;  // line of the block's header in the .ops file, counted from 1

  // Runs the instruction's control steps on the machine context; the number of
  // clocks, 0 without control steps, -1 when the user stopped at a memory range error.
  // Defined by the engine library (engine/step_executor.cpp), where the executor is.
  int32_t ExecuteSteps();
};

// Head of the instruction list, newest (last in the file) first.
extern CInstruction* g_instructions;
// g_maxOpcode + 1 entries indexed by opcode; nullptr where no instruction has that opcode.
extern std::vector<CInstruction*> g_opcodeTable;
extern int32_t g_maxOpcode;

std::string NormalizePattern(const std::string& text);
// Loads an .ops file into the process-wide set: 1 on success, 0 on failure.
int32_t LoadInstructions(const std::string& path);
// Same, from text already in memory (used by tests and fuzzing).
int32_t LoadInstructionsFromText(const std::string& bytes);
void ClearInstructions();
// Finds the instruction for a pattern, following aliases; marks it used.
CInstruction* FindInstruction(const std::string& pattern);
// The instruction of an opcode, bounded by the current table; nullptr if none.
CInstruction* InstructionForOpcode(int32_t opcode);
