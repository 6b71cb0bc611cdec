#pragma once
// The control outputs a decoder must drive in one stage, worked out from the
// signal model (stage_signals.h) on its own, not from the decoder's translation
// of micro-operations, so that a fault in either shows as a mismatch. Where the
// decoder by design says less than the executor does (one flag output, the ALU
// width from its left input, ...), the values are the decoder's.
#include <cstdint>
#include <string>
#include <vector>

#include "export/stage_signals.h"

class CInstruction;
class CMachine;
struct RegisterTable;

// One VHDL literal per DecoderOutputs() entry, in that order.
using StageOutputs = std::vector<std::string>;

// The frame's defaults.
StageOutputs DefaultStageOutputs();

// Sets in `outputs` what the signals of one micro-operation drive. Returns the
// empty text, or the first output or name that the decoder and package P do not
// declare (the micro-operation cannot be decoded then).
std::string ApplySignals(const StageSignals& signals, const RegisterTable& registers, StageOutputs& outputs);

// The outputs of stage `stage` of `instruction`, the end of the instruction
// included. `undeclared` gets the first undeclared name and `failed` its
// micro-operation, when there is one.
StageOutputs ExpectedStageOutputs(const CInstruction& instruction, int32_t stage, const CMachine& machine,
                                  std::string& undeclared, const CMicroOp*& failed);
