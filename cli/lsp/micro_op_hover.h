#pragma once
// What one compiled micro-operation does, in words for a hover: the registers it
// reads and writes, the ALU operation and its width, the memory access, the
// flags it sets, the halt strobe, the step jump and its condition. Built from the
// effects model of the instruction-set layer and the compiled fields.
#include <string>

class CMachine;
struct CMicroOp;

// Markdown, one fact per line.
std::string DescribeMicroOp(const CMicroOp& op, const CMachine& machine);
