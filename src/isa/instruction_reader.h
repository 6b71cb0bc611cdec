#pragma once
// Reading one instruction block of an .ops file into a record.
#include <cstdint>

#include "isa/instruction.h"
#include "text/line_reader.h"

// Stage numbers a control-step line may name: 0 to kStageLimit - 1.
inline constexpr int32_t kStageLimit = 1024;

// Reads the next block into `record`: 1 when a block started, 0 when the input ended
// first (only comments and empty lines were left).
int32_t ReadInstruction(CInstruction& record, LineReader& reader);
