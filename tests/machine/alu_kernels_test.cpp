/*
 * Compares the kernels handed out by AluKernelFor with an independent model of the same
 * arithmetic, ReferenceAlu, over a grid of operations, widths, operands and flag words. The model
 * gets the carry from flags and starts its result flags from nextFlags, so a mix-up of the two
 * words shows as a mismatch. A second test ties AluCompute, which works on the global flag words,
 * to the kernel it stands for.
 */
#include "machine/alu_kernels.h"

#include <gtest/gtest.h>

#include "machine/alu.h"
#include "machine/machine_context.h"

namespace {

// The ALU's rules written out once more, plainly and apart from the kernels, so
// that a fault in a kernel cannot hide behind AluCompute (which calls the kernels).
AluOutput ReferenceAlu(int32_t width, int32_t left, int32_t op, int32_t right, int32_t leftWidth,
                       int32_t rightWidth, uint32_t flags, uint32_t nextFlags) {
  // Any width other than 8 is treated as 16, which is why the grid also runs width 12.
  const bool eightBit = width == 8;
  const int32_t m = eightBit ? 255 : 65535;
  const int32_t t = m + 1;
  const int32_t h = eightBit ? 128 : 32768;
  const int32_t cin = (flags & kCarryMask) ? 1 : 0;
  const int32_t lu = left & m;
  int32_t ru = right & m;
  // At width 8 this picks the high byte, 0x1234 to 0x12; at width 16 it moves the low byte up,
  // 0xAB to 0xAB00.
  if (op == 17) ru = eightBit ? (right >> 8) & 255 : ((right & 255) * 256) & 65535;
  int32_t ls = lu;
  int32_t rs = ru;
  // Sign extension matters just for 8-bit operands in 16-bit arithmetic: 0x80 becomes 128 - 256 =
  // -128. The logical operations below use the unextended lu and ru.
  if (!eightBit) {
    if (leftWidth == 8 && (left & 0x80)) ls = lu - 256;
    if (rightWidth == 8 && (right & 0x80)) rs = ru - 256;
  }
  // The two copy operations leave the flags alone.
  if (op == 0 || op == 17) return {ru, nextFlags};
  int32_t r = 0;
  int32_t s = 0;
  switch (op) {
    case 1: r = ls + rs; break;
    case 2: r = ls + rs + cin; break;
    case 3: r = ls - rs; break;
    case 4: r = ls - rs - cin; break;
    case 5: r = lu & ru; break;
    case 6: r = lu | ru; break;
    case 7: r = lu ^ ru; break;
    // For shifts, s is the bit pushed out; it becomes the new carry.
    case 8: s = lu & 1; r = lu >> 1; break;
    case 9: s = lu & 1; r = (lu >> 1) + (cin ? h : 0); break;
    case 10: s = (lu & h) ? 1 : 0; r = (lu & ~h) * 2; break;
    case 11: s = (lu & h) ? 1 : 0; r = (lu & ~h) * 2 + cin; break;
    case 12: s = lu & 1; r = (lu >> 1) + (lu & h); break;
    case 13: r = (lu + 1) & m; break;
    case 14: r = (lu - 1) & m; break;
    case 15: r = ~lu & m; break;
    case 16: r = (0 - lu) & m; break;
    // Codes outside the table, here -1 and kAluOpCount, give 0 and leave the flags alone.
    default: return {0, nextFlags};
  }
  uint32_t f = nextFlags;
  // Codes above 12 keep the carry from nextFlags. Up to 12 it is set by overflow, by a negative
  // result such as 0 - 1, or by the bit shifted out, and otherwise cleared.
  if (op <= 12) f = (r >= t || r < 0 || s == 1) ? (f | kCarryMask) : (f & ~kCarryMask);
  f = (r & h) ? (f | kSignMask) : (f & ~kSignMask);
  f = (r & m) == 0 ? (f | kZeroMask) : (f & ~kZeroMask);
  return {r & m, f};
}

// Every kernel the executor can bind against the reference, over the edges of
// both widths, with both carry inputs and flag words in which the untouched bits differ.
TEST(AluKernelsTest, MatchTheAluRulesForEveryOperationAndWidth) {
  const int32_t values[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x17F, 0x7FFF, 0x8000, 0xFFFF, 0x1FF80, -1, -128, 70000};
  const uint32_t flagWords[] = {0u, kCarryMask, kZeroMask | kSignMask | 8u, kCarryMask | kZeroMask | kSignMask};
  for (int32_t op = -1; op <= kAluOpCount; ++op) {
    for (int32_t width : {8, 16, 12}) {
      for (int32_t leftWidth : {8, 16, -1}) {
        for (int32_t rightWidth : {8, 16, -1}) {
          const AluKernel kernel = AluKernelFor(op, width, leftWidth, rightWidth);
          for (int32_t left : values) {
            for (int32_t right : values) {
              for (uint32_t flags : flagWords) {
                for (uint32_t nextFlags : flagWords) {
                  const AluOutput expected =
                      ReferenceAlu(width, left, op, right, leftWidth, rightWidth, flags, nextFlags);
                  const AluOutput out = kernel(left, right, flags, nextFlags);
                  ASSERT_EQ(out.value, expected.value)
                      << "op " << op << " width " << width << "/" << leftWidth << "/" << rightWidth << " " << left
                      << " " << right << " flags " << flags;
                  ASSERT_EQ(out.nextFlags, expected.nextFlags)
                      << "op " << op << " width " << width << "/" << leftWidth << "/" << rightWidth << " " << left
                      << " " << right << " flags " << flags;
                }
              }
            }
          }
        }
      }
    }
  }
}

// AluCompute is the kernel applied to the machine context's flag words.
TEST(AluKernelsTest, AluComputeAppliesTheKernelToTheFlagWords) {
  g_flags = kCarryMask;
  g_nextFlags = kZeroMask | 8u;
  // The kernel has to run first, since AluCompute overwrites g_nextFlags. 0xFF + 0 + carry is
  // 0x100, so the value is 0 with carry and zero set.
  const AluOutput out = AluKernelFor(FindAluOp("+c"), 8, 8, 8)(0xFF, 0x00, g_flags, g_nextFlags);
  EXPECT_EQ(AluCompute(8, 0xFF, FindAluOp("+c"), 0x00, 8, 8), out.value);
  EXPECT_EQ(g_nextFlags, out.nextFlags);
}

}  // namespace
