#pragma once
// The machine's single ALU: 18 operations at 8 or 16 bits.
#include <array>
#include <cstdint>
#include <string_view>

#include "machine/machine_context.h"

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
// Inline, because it sits on the executor's hot path.
inline int32_t AluCompute(int32_t width, int32_t left, int32_t op, int32_t right, int32_t leftWidth, int32_t rightWidth) {
  const bool eightBit = width == 8;
  const int32_t mask = eightBit ? 0xFF : 0xFFFF;
  const int32_t limit = mask + 1;
  const int32_t signBit = eightBit ? 0x80 : 0x8000;
  const int32_t carryIn = (g_flags & kCarryMask) ? 1 : 0;

  const int32_t lu = left & mask;
  int32_t ru;
  if (op == AluPassHigh) {
    ru = eightBit ? (right >> 8) & 0xFF : ((right & 0xFF) * 256) & 0xFFFF;
  } else {
    ru = right & mask;
  }
  if (op == AluPass || op == AluPassHigh) return ru;

  // In 16-bit operation an 8-bit input takes part in arithmetic sign-extended.
  int32_t ls = lu;
  int32_t rs = ru;
  if (!eightBit) {
    if (leftWidth == 8 && (left & 0x80)) ls = lu - 256;
    if (rightWidth == 8 && (right & 0x80)) rs = ru - 256;
  }

  int32_t r = 0;
  int32_t shiftedOut = 0;
  switch (op) {
    case AluAdd: r = ls + rs; break;
    case AluAddCarry: r = ls + rs + carryIn; break;
    case AluSub: r = ls - rs; break;
    case AluSubCarry: r = ls - rs - carryIn; break;
    case AluAnd: r = lu & ru; break;
    case AluOr: r = lu | ru; break;
    case AluXor: r = lu ^ ru; break;
    case AluShiftRight: shiftedOut = lu & 1; r = lu >> 1; break;
    case AluRotateRightCarry: shiftedOut = lu & 1; r = (lu >> 1) + (carryIn ? signBit : 0); break;
    case AluShiftLeft: shiftedOut = (lu & signBit) ? 1 : 0; r = (lu & ~signBit) * 2; break;
    case AluRotateLeftCarry: shiftedOut = (lu & signBit) ? 1 : 0; r = (lu & ~signBit) * 2 + carryIn; break;
    case AluShiftRightArith: shiftedOut = lu & 1; r = (lu >> 1) + (lu & signBit); break;
    case AluInc: r = (lu + 1) & mask; break;
    case AluDec: r = (lu - 1) & mask; break;
    case AluComplement: r = ~lu & mask; break;
    case AluNegate: r = (0 - lu) & mask; break;
    default: break;
  }

  uint32_t flags = g_nextFlags;
  if (op >= AluAdd && op <= AluShiftRightArith) {
    if (r >= limit || r < 0 || shiftedOut) {
      flags |= kCarryMask;
    } else {
      flags &= ~kCarryMask;
    }
  }
  if (op >= AluAdd && op <= AluNegate) {
    flags = (r & signBit) ? (flags | kSignMask) : (flags & ~kSignMask);
    flags = (r & mask) == 0 ? (flags | kZeroMask) : (flags & ~kZeroMask);
  }
  g_nextFlags = flags;
  return r & mask;
}
