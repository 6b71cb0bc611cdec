#include "machine/alu.h"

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

int32_t FindAluOp(std::string_view name) {
  for (const AluOpEntry& entry : kOperations) {
    if (entry.name == name) return entry.code;
  }
  return -1;
}
