/*
 * Turns an operation code and its widths into a pointer to a function compiled for just that
 * combination. AluKernelFor indexes a table by code, and the entry found there chooses among the
 * width variants of that operation. The kernels touch no globals: both flag words arrive as
 * arguments and the new one goes back with the result.
 */
#include "machine/alu_kernels.h"

#include <array>
#include <utility>

#include "machine/alu.h"
#include "machine/machine_context.h"

namespace {

// Relies on the enum keeping the two additions and two subtractions next to each other.
constexpr bool TakesSignedInputs(int32_t op) { return op >= AluAdd && op <= AluSubCarry; }

// One ALU operation with `Op` and the widths as constants, so that only the
// operation's own arithmetic and flag updates remain.
template <int32_t Op, bool EightBit, bool LeftNarrow, bool RightNarrow>
AluOutput Kernel(int32_t left, int32_t right, uint32_t flags, uint32_t nextFlags) {
  constexpr int32_t mask = EightBit ? 0xFF : 0xFFFF;
  constexpr int32_t limit = mask + 1;
  constexpr int32_t signBit = EightBit ? 0x80 : 0x8000;
  if constexpr (Op == AluPassHigh) {
    // At 8 bits 0x1234 gives its upper byte 0x12; at 16 bits the lower byte moves up, giving
    // 0x3400. The flags pass through unchanged.
    return {EightBit ? (right >> 8) & 0xFF : ((right & 0xFF) * 256) & 0xFFFF, nextFlags};
  } else if constexpr (Op == AluPass) {
    return {right & mask, nextFlags};
  } else if constexpr (Op < 0 || Op >= kAluOpCount) {
    return {0, nextFlags};
  } else {
    const int32_t carry = (flags & kCarryMask) != 0 ? 1 : 0;
    const int32_t lu = left & mask;
    const int32_t ru = right & mask;
    // In 16-bit operation an 8-bit input takes part in arithmetic sign-extended.
    int32_t ls = lu;
    int32_t rs = ru;
    if constexpr (LeftNarrow) {
      // Bit 7 is the sign of a narrow input: 0xFE becomes 254 - 256 = -2.
      if (left & 0x80) ls = lu - 256;
    }
    if constexpr (RightNarrow) {
      if (right & 0x80) rs = ru - 256;
    }
    int32_t r = 0;
    int32_t shiftedOut = 0;
    if constexpr (Op == AluAdd) r = ls + rs;
    if constexpr (Op == AluAddCarry) r = ls + rs + carry;
    if constexpr (Op == AluSub) r = ls - rs;
    if constexpr (Op == AluSubCarry) r = ls - rs - carry;
    if constexpr (Op == AluAnd) r = lu & ru;
    if constexpr (Op == AluOr) r = lu | ru;
    if constexpr (Op == AluXor) r = lu ^ ru;
    if constexpr (Op == AluShiftRight || Op == AluRotateRightCarry || Op == AluShiftRightArith) shiftedOut = lu & 1;
    if constexpr (Op == AluShiftLeft || Op == AluRotateLeftCarry) shiftedOut = (lu & signBit) ? 1 : 0;
    if constexpr (Op == AluShiftRight) r = lu >> 1;
    if constexpr (Op == AluRotateRightCarry) r = (lu >> 1) + (carry ? signBit : 0);
    // The top bit is dropped before doubling, so r stays below limit and the carry comes from
    // shiftedOut alone: 0x81 at 8 bits gives 2 with carry set.
    if constexpr (Op == AluShiftLeft) r = (lu & ~signBit) * 2;
    if constexpr (Op == AluRotateLeftCarry) r = (lu & ~signBit) * 2 + carry;
    if constexpr (Op == AluShiftRightArith) r = (lu >> 1) + (lu & signBit);
    if constexpr (Op == AluInc) r = (lu + 1) & mask;
    if constexpr (Op == AluDec) r = (lu - 1) & mask;
    if constexpr (Op == AluComplement) r = ~lu & mask;
    if constexpr (Op == AluNegate) r = (0 - lu) & mask;

    uint32_t f = nextFlags;
    // Increment, decrement, complement and negate have higher codes, so they leave the carry as it
    // was.
    if constexpr (Op <= AluShiftRightArith) {
      // A negative r means a borrow: 3 - 5 sets the carry and returns 0xFE at 8 bits. And, or and
      // xor stay in range, so they clear it.
      f = (r >= limit || r < 0 || shiftedOut) ? (f | kCarryMask) : (f & ~kCarryMask);
    }
    f = (r & signBit) ? (f | kSignMask) : (f & ~kSignMask);
    // Tested after masking, so 0x80 + 0x80 at 8 bits sets both Z and C.
    f = (r & mask) == 0 ? (f | kZeroMask) : (f & ~kZeroMask);
    return {r & mask, f};
  }
}

// The kernels of one operation code; only additions and subtractions look at the input widths.
template <int32_t Op>
AluKernel Pick(bool eightBit, bool leftNarrow, bool rightNarrow) {
  // Inputs stay unsigned at 8 bits; with sign extension, 0xFF + 0 would be -1 and wrongly set the
  // carry.
  if (eightBit) return &Kernel<Op, true, false, false>;
  if constexpr (TakesSignedInputs(Op)) {
    if (leftNarrow) return rightNarrow ? &Kernel<Op, false, true, true> : &Kernel<Op, false, true, false>;
    if (rightNarrow) return &Kernel<Op, false, false, true>;
  }
  return &Kernel<Op, false, false, false>;
}

using Picker = AluKernel (*)(bool, bool, bool);

template <size_t... Op>
constexpr std::array<Picker, sizeof...(Op)> MakePickers(std::index_sequence<Op...>) {
  return {&Pick<static_cast<int32_t>(Op)>...};
}

// The sequence runs from 0 upwards, so an entry's position is its operation code.
constexpr std::array<Picker, kAluOpCount> kPickers = MakePickers(std::make_index_sequence<kAluOpCount>{});

}  // namespace

AluKernel AluKernelFor(int32_t op, int32_t width, int32_t leftWidth, int32_t rightWidth) {
  const bool eightBit = width == 8;
  // Must precede the table access. A code out of range still yields a callable kernel, one that
  // returns 0 and keeps the flags.
  if (op < 0 || op >= kAluOpCount) return Pick<-1>(eightBit, false, false);
  return kPickers[static_cast<size_t>(op)](eightBit, leftWidth == 8, rightWidth == 8);
}
