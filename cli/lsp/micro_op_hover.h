#pragma once
// What one compiled micro-operation does, in words for a hover: the registers it
// reads and writes, the ALU operation and its width, the memory access, the
// flags it sets, the halt strobe, the step jump and its condition, as the
// instruction-set layer's model of a micro-operation has them.
#include <cstdint>
#include <string>

class CMachine;
struct CMicroOp;

// Markdown, one fact per line. `lastStage` is the instruction's: a jump past it
// ends the instruction.
std::string MicroOpHoverText(const CMicroOp& op, int32_t lastStage, const CMachine& machine);
