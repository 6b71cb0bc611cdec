#pragma once
// The ALU operations with the operation code and widths fixed, for the
// executor: a compiled ALU step calls its kernel directly, without AluCompute's
// tests of the code and width, and keeps the flag words in its own locals.
// Each kernel computes what AluCompute computes for the same arguments.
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
