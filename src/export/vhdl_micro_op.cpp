/*
 * Translates one compiled micro-operation into assignments to decoder variables that are indexed
 * by stage. WriteMicroOpLines chooses the form by kind: register loads pass through
 * WriteLoadLines, ALU work through WriteAluLines, and the remaining kinds are written in the
 * switch itself. Where an operation is conditional, its condition lines come before the
 * assignments they govern. Nothing is kept between calls; the text is appended to the caller's
 * string.
 */
#include "export/vhdl_micro_op.h"

#include <array>
#include <string_view>

#include "machine/messages.h"

namespace {

struct NamePair {
  std::string_view opText;
  std::string_view function;
};

// The right-hand names are completed to "alu_..." by WriteAluLines. The whole operator text is
// compared, so "+" cannot match "+c" and the order of the entries does not matter.
constexpr std::array<NamePair, 16> kAluFunctions = {{
    {"+", "add"}, {"+c", "adc"}, {"-", "sub"}, {"-c", "sbc"},
    {"&", "and"}, {"|", "or"}, {"^", "xor"}, {">>", "srl"},
    {">>c", "srr"}, {"<<", "sll"}, {"<<c", "slr"}, {">>a", "sra"},
    {"inc", "inc"}, {"dec", "dec"}, {"cmp", "cmp"}, {"neg", "neg"},
}};

bool IsOneOf(const std::string& text, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) {
    if (text == word) {
      return true;
    }
  }
  return false;
}

// Bit 2 comes first and bit 0 last, so 5 gives "101"; higher bits are ignored.
std::string ConditionBits(uint32_t bits) {
  return {(bits & 4) ? '1' : '0', (bits & 2) ? '1' : '0', (bits & 1) ? '1' : '0'};
}

// Any nonzero value is written as '1' so the decoder stays valid VHDL.
char BitLiteral(int32_t value) { return value != 0 ? '1' : '0'; }

// Selects the source and raises the load flag for the same stage; both lines are needed for a
// register to take a value.
void WriteLoadLines(std::string& out, const CMicroOp& op, int32_t stage, const char* source) {
  const char* dest = op.destText.c_str();
  WriteConditionLines(out, stage, op.condMask, op.condValue, op.destText, "_LOAD");
  out += FormatText("\t\t\tv%s_SRC(%d) := %s;\r\n", dest, stage, source);
  out += FormatText("\t\t\tv%s_LOAD(%d) := '1';\r\n", dest, stage);
}

// The suffix picks a variant of the source register: leftText "AC" with "toH" gives "reg_ACtoH".
void WriteSourceLoad(std::string& out, const CMicroOp& op, int32_t stage, const char* suffix) {
  WriteLoadLines(out, op, stage, ("reg_" + op.leftText + suffix).c_str());
}

// An empty opText means that leftText is either a one-input operation or a plain operand to pass
// through. Otherwise opText is the operator, with leftText and rightText around it.
void WriteAluLines(std::string& out, const CMicroOp& op, int32_t stage) {
  const std::string& dest = op.destText;
  const bool plainAlu = op.kind == MicroOpKind::Alu;
  std::string function;
  std::string source;
  std::string widthText;
  if (op.opText.empty()) {
    // Here leftText names the operation, so the destination register is also the operand.
    if (plainAlu && IsOneOf(op.leftText, {"inc", "dec", "neg", "cmp"})) {
      function = op.leftText;
      source = dest;
    } else {
      const bool high = op.widthMode == WidthMode::IntoHigh || op.widthMode == WidthMode::FromHigh;
      // Only the plain Alu kind has high-byte variants: pass_s2h into AC and passh_s2 into other
      // destinations. AluPair passes with pass_s2 whatever its width mode.
      function = !(plainAlu && high) ? "pass_s2" : (dest == "AC" ? "pass_s2h" : "passh_s2");
      source = op.leftText;
    }
    widthText = dest;
  } else {
    function = AluFunctionName(op.opText);
    // These operations work on the destination itself, so "<<" into AC gives alu_sll with reg_AC
    // as input. An AluPair takes rightText here for every operator.
    const bool oneInput = plainAlu && IsOneOf(op.opText, {"<<", "<<c", ">>", ">>c", ">>a", "neg", "cmp"});
    source = oneInput ? dest : op.rightText;
    widthText = op.leftText;
  }
  WriteConditionLines(out, stage, op.condMask, op.condValue, "ALU", "");
  out += FormatText("\t\t\tvALUfunc(%d) := alu_%s;\r\n", stage, function.c_str());
  out += FormatText("\t\t\tvALUs2_SRC(%d) := reg_%s;\r\n", stage, source.c_str());
  // AC as the deciding register gives '0' and any other gives '1'. The deciding register is the
  // destination in the first form and the left operand in the second.
  out += FormatText("\t\t\tvIS_WIDE(%d) := '%d';\r\n", stage, widthText == "AC" ? 0 : 1);
  // A negative index means there is no register to load: the ALU is still set up, but its result
  // is not stored. The load has a condition of its own, separate from the one on the ALU.
  if (op.destIndex >= 0) {
    WriteConditionLines(out, stage, op.condMask, op.condValue, dest, "_LOAD");
    out += FormatText("\t\t\tv%s_LOAD(%d) := '1';\r\n", dest.c_str(), stage);
  }
}

}  // namespace

std::string AluFunctionName(const std::string& opText) {
  for (const NamePair& pair : kAluFunctions) {
    if (opText == pair.opText) {
      return std::string(pair.function);
    }
  }
  return {};
}

// A zero mask means the operation is unconditional. For prefix "ALU", an empty suffix, stage 3,
// mask 2 and value 2, the lines set vALU_COND(3) and vALU_COND_V(3) to "010".
void WriteConditionLines(std::string& out, int32_t stage, uint32_t mask, uint32_t value,
                         const std::string& prefix, const std::string& suffix) {
  if (mask == 0) {
    return;
  }
  out += FormatText("\t\t\tv%s%s_COND(%d) := \"%s\";\t -- S:Z:C\r\n", prefix.c_str(), suffix.c_str(), stage,
                    ConditionBits(mask).c_str());
  out += FormatText("\t\t\tv%s%s_COND_V(%d) := \"%s\";\t -- S:Z:C\r\n", prefix.c_str(), suffix.c_str(), stage,
                    ConditionBits(value).c_str());
}

int32_t WriteMicroOpLines(std::string& out, const CMicroOp& op, int32_t stage) {
  // The result comes from comparing lengths, so a kind that appends nothing returns 0.
  // WriteDecodeArm relies on this to decide whether a stage needs `null;`.
  const size_t before = out.size();
  switch (op.kind) {
    case MicroOpKind::Transfer:
    case MicroOpKind::ToLowByte:
    case MicroOpKind::FromLowByte:
    case MicroOpKind::TransferPair:
      WriteSourceLoad(out, op, stage, "");
      break;
    case MicroOpKind::ToHighByte:
      WriteSourceLoad(out, op, stage, "toH");
      break;
    case MicroOpKind::FromHighByte:
      WriteSourceLoad(out, op, stage, "H");
      break;
    case MicroOpKind::IncRegister:
      // The source name is fixed and leftText is not used; destText alone says which register is
      // loaded.
      WriteLoadLines(out, op, stage, "reg_INC");
      break;
    case MicroOpKind::DecRegister:
      WriteLoadLines(out, op, stage, "reg_DEC");
      break;
    case MicroOpKind::MemRead:
      WriteLoadLines(out, op, stage, "reg_MEM");
      break;
    case MicroOpKind::MemWrite:
      WriteConditionLines(out, stage, op.condMask, op.condValue, "MEM_WRITE", "");
      out += FormatText("\t\t\tvMEM_WRITE(%d) := '1';\r\n", stage);
      break;
    case MicroOpKind::SetFlag:
      // The decoder has only the carry flag; Z and S destinations are written as C.
      WriteConditionLines(out, stage, op.condMask, op.condValue, "C_FLAG", "_LOAD");
      out += FormatText("\t\t\tvC_FLAG_LOAD(%d) := '1';\r\n", stage);
      out += FormatText("\t\t\tvC_FLAG(%d) := '%c';\r\n", stage, BitLiteral(op.leftValue));
      break;
    case MicroOpKind::StepJump:
      WriteConditionLines(out, stage, op.condMask, op.condValue, "CS", "_LOAD");
      out += FormatText("\t\t\tvCS_LOAD(%d) := '1';\r\n", stage);
      out += FormatText("\t\t\tvCS_TARGET(%d) := %d;\r\n", stage, op.leftValue);
      break;
    case MicroOpKind::SetStrobe:
      // The decoder has no WR output; memory writes come from the MemWrite form.
      if (op.destText == "H") {
        WriteConditionLines(out, stage, op.condMask, op.condValue, "H_FLAG", "_LOAD");
        out += FormatText("\t\t\tvH_FLAG_LOAD(%d) := '1';\r\n", stage);
        out += FormatText("\t\t\tvH_FLAG(%d) := '%c';\r\n", stage, BitLiteral(op.leftValue));
      }
      break;
    case MicroOpKind::Alu:
    case MicroOpKind::AluPair:
      WriteAluLines(out, op, stage);
      break;
    case MicroOpKind::None:
      break;
  }
  return out.size() != before ? 1 : 0;
}
