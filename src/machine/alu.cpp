/*
 * Ties operation names to their codes and runs a computation through the kernel chosen for the
 * operation and the widths.
 */
#include "machine/alu.h"

#include "machine/alu_kernels.h"
#include "machine/machine_context.h"

namespace {

constexpr AluOpTable kOperations = {{
    {"=", AluPass},           {"+", AluAdd},          {"+c", AluAddCarry},
    {"-", AluSub},            {"-c", AluSubCarry},    {"&", AluAnd},
    {"|", AluOr},             {"^", AluXor},          {">>", AluShiftRight},
    {">>c", AluRotateRightCarry}, {"<<", AluShiftLeft}, {"<<c", AluRotateLeftCarry},
    {">>a", AluShiftRightArith},  {"inc", AluInc},      {"dec", AluDec},
    {"cmp", AluComplement},   {"neg", AluNegate},     {"=h", AluPassHigh},
}};

}  // namespace

const AluOpTable& AluOperations() { return kOperations; }

// The name must match exactly; -1 means there is no such operation.
int32_t FindAluOp(std::string_view name) {
  for (const AluOpEntry& entry : kOperations) {
    if (entry.name == name) return entry.code;
  }
  return -1;
}

// The kernel gets the current flags, but its result goes only to g_nextFlags, so g_flags stays as
// it was.
int32_t AluCompute(int32_t width, int32_t left, int32_t op, int32_t right, int32_t leftWidth, int32_t rightWidth) {
  const AluOutput out = AluKernelFor(op, width, leftWidth, rightWidth)(left, right, g_flags, g_nextFlags);
  g_nextFlags = out.nextFlags;
  return out.value;
}
