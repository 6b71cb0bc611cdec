#pragma once
// The VHDL instruction decoder INST_DECODE for the loaded instruction set.
#include <cstdint>
#include <string>

class CInstruction;

// Writes the decoder for g_instructions to `path` (UTF-8), replacing any file of
// that name. `pipelined` adds a decode of MDR for stage 3; `usedOnly` keeps the
// instructions marked used by the last assembly. 1, or 0 after an error box when
// a micro-operation would need an undeclared name or the file could not be
// written; nothing is written then.
int32_t GenerateInstDecode(const std::string& path, int32_t pipelined, int32_t usedOnly);

// 1 when every line the decoder would hold for the list starting at `head` names
// only declared variables, sources and ALU functions; otherwise 0 after an error
// box naming the first micro-operation that does not.
int32_t CheckInstDecodeNames(const CInstruction* head, int32_t usedOnly);

// The whole decoder text for the list starting at `head`, lines ending in CR LF.
std::string BuildInstDecode(const CInstruction* head, int32_t pipelined, int32_t usedOnly);

// One `when` alternative: stage 3 only in the MDR pass of a pipelined decoder,
// stages 4 up in its IR pass, all of 3 up otherwise. 0 without writing for an
// instruction whose last stage is below 3, 1 otherwise.
int32_t WriteDecodeArm(const CInstruction& instruction, std::string& out, int32_t pipelined, int32_t mdrPass);
