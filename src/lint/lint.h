#pragma once
// Warnings about an instruction set that the checker accepts but that very
// likely does not do what its author meant. Each has a stable short code and
// the line of the .ops file it is about.
#include <cstdint>
#include <string>
#include <vector>

class CInstruction;
struct RegisterTable;

struct LintWarning {
  int32_t line = 0;  // counted from 1
  std::string code;
  std::string text;  // in the checker's words: the instruction and stage, then the complaint
};

// The checks of the instruction set alone, for every instruction of `instructions`
// (the process-wide list, checked and compiled), ordered by line.
std::vector<LintWarning> LintInstructionSet(const CInstruction* instructions, const RegisterTable& registers);

// With a program assembled: registers read by the instructions it uses that no
// instruction ever writes.
std::vector<LintWarning> LintProgramUse(const CInstruction* instructions, const RegisterTable& registers);

// "12行目: [code] text"
std::string FormatLintWarning(const LintWarning& warning);
