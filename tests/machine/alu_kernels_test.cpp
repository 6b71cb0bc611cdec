#include "machine/alu_kernels.h"

#include <gtest/gtest.h>

#include "machine/alu.h"
#include "machine/machine_context.h"

namespace {

// Each kernel against AluCompute over the edges of both widths, with both carry
// inputs and flag words in which the untouched bits differ.
TEST(AluKernelsTest, MatchAluComputeForEveryOperationAndWidth) {
  const int32_t values[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x17F, 0x7FFF, 0x8000, 0xFFFF, 0x1FF80, -1, -128, 70000};
  const uint32_t flagWords[] = {0u, kCarryMask, kZeroMask | kSignMask | 8u, kCarryMask | kZeroMask | kSignMask};
  for (int32_t op = -1; op <= kAluOpCount; ++op) {
    for (int32_t width : {8, 16, 12}) {
      for (int32_t leftWidth : {8, 16}) {
        for (int32_t rightWidth : {8, 16}) {
          const AluKernel kernel = AluKernelFor(op, width, leftWidth, rightWidth);
          for (int32_t left : values) {
            for (int32_t right : values) {
              for (uint32_t flags : flagWords) {
                for (uint32_t nextFlags : flagWords) {
                  g_flags = flags;
                  g_nextFlags = nextFlags;
                  const int32_t expected = AluCompute(width, left, op, right, leftWidth, rightWidth);
                  const AluOutput out = kernel(left, right, flags, nextFlags);
                  ASSERT_EQ(out.value, expected) << op << " " << width << " " << left << " " << right;
                  ASSERT_EQ(out.nextFlags, g_nextFlags) << op << " " << width << " " << left << " " << right;
                }
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
