#pragma once
// The ALU operations with the operation code and widths fixed. AluCompute picks
// its kernel on every call; the executor picks once, when it compiles a step, and
// keeps the flag words in its own locals.
#include <cstdint>

struct AluOutput {
  int32_t value;
  uint32_t nextFlags;
};

// `flags` are the flags at the stage start (the carry input), `nextFlags` the
// word being formed, returned with C, Z and S changed as AluCompute changes them
// in g_nextFlags. Both travel by value so that they can stay in registers.
using AluKernel = AluOutput (*)(int32_t left, int32_t right, uint32_t flags, uint32_t nextFlags);

// The kernel of AluCompute(width, left, op, right, leftWidth, rightWidth).
AluKernel AluKernelFor(int32_t op, int32_t width, int32_t leftWidth, int32_t rightWidth);
