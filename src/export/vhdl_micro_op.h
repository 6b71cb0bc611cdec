#pragma once
// The decoder lines of one compiled micro-operation.
#include <cstdint>
#include <string>

#include "isa/micro_op.h"

// The decoder's name for an ALU operation ("+" is "add"); empty for "=", "=h" and
// anything unknown.
std::string AluFunctionName(const std::string& opText);

// The `_COND`/`_COND_V` pair of one micro-operation in stage `stage`, bits S:Z:C;
// nothing when `mask` is 0.
void WriteConditionLines(std::string& out, int32_t stage, uint32_t mask, uint32_t value,
                         const std::string& prefix, const std::string& suffix);

// Appends the lines of `op` in stage `stage`; returns 1 if it wrote any.
int32_t WriteMicroOpLines(std::string& out, const CMicroOp& op, int32_t stage);
