#pragma once
// Checking micro-operations against the machine and compiling them in place.
#include <cstdint>
#include <functional>
#include <string>

#include "isa/micro_op.h"

// Told of each micro-operation just before it is checked, so that a caller can
// place the messages shown meanwhile on the micro-operation's line.
using CheckObserver = std::function<void(const CMicroOp&)>;

// 1 when every instruction was checked, 0 when a fatal error stopped the check.
int32_t CheckControlSteps(const CheckObserver& beforeEach = {});
OperandClass ClassifyOperand(const std::string& text);
void ParseCondition(CMicroOp& op);
// Sets `kind`; returns 1, or 0 with `message` set.
int32_t ClassifyMicroOp(CMicroOp& op, std::string& message);
