#pragma once
// The machine's single ALU: 18 operations at 8 or 16 bits.
#include <array>
#include <cstdint>
#include <string_view>

struct AluOpEntry {
  std::string_view name;
  int32_t code;
};

enum AluOpCode : int32_t {
  AluPass = 0, AluAdd, AluAddCarry, AluSub, AluSubCarry, AluAnd, AluOr, AluXor,
  AluShiftRight, AluRotateRightCarry, AluShiftLeft, AluRotateLeftCarry, AluShiftRightArith,
  AluInc, AluDec, AluComplement, AluNegate, AluPassHigh,
};

inline constexpr int32_t kAluOpCount = 18;
using AluOpTable = std::array<AluOpEntry, kAluOpCount>;

// The operation table in code order; operation names as written in .ops files.
const AluOpTable& AluOperations();

// Code of the operation named exactly `name`, or -1.
int32_t FindAluOp(std::string_view name);

// Computes one ALU operation. Reads the carry from g_flags and updates C, Z and S
// in g_nextFlags. `width` 8 selects 8-bit operation, anything else 16-bit.
int32_t AluCompute(int32_t width, int32_t left, int32_t op, int32_t right, int32_t leftWidth, int32_t rightWidth);
