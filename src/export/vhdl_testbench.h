#pragma once
// A self-checking VHDL testbench, entity TB_INST_DECODE, for the decoder of the
// loaded instruction set: it applies the opcode of every decoded instruction to
// INST_DECODE and compares every control output of stages 3 to the instruction's
// last with what the simulator's execution of that stage implies, reporting each
// difference and a closing "N checks, M mismatches"; a mismatch fails the run.
#include <cstdint>
#include <string>

class CInstruction;
class CMachine;

// The testbench text for the decoder that GenerateInstDecode writes with the same
// options, lines ending in CR LF. 1, or 0 after an error box when an instruction
// cannot be decoded (nothing is written to `out` then).
int32_t BuildTestbench(const CInstruction* head, const CMachine& machine, int32_t pipelined,
                       int32_t usedOnly, std::string& out);

// Writes the testbench for g_instructions to `path` (UTF-8), replacing any file of
// that name: 1, or 0 after an error box, with nothing written.
int32_t GenerateTestbench(const std::string& path, int32_t pipelined, int32_t usedOnly);
