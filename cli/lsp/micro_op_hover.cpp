#include "lsp/micro_op_hover.h"

#include <vector>

#include "isa/micro_op.h"
#include "isa/micro_op_effects.h"
#include "machine/alu.h"
#include "machine/machine.h"
#include "text/display_text.h"

namespace {

std::string Joined(const std::vector<std::string>& words, const char* separator = ", ") {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += separator;
    text += word;
  }
  return text;
}

std::string RegisterName(const CMachine& machine, int32_t index) {
  return machine.registers.IsValid(index) ? machine.registers.entries[static_cast<size_t>(index)].name : "?";
}

std::string FlagName(const CMachine& machine, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < machine.flagTable.size()
             ? machine.flagTable[static_cast<size_t>(index)].name
             : "?";
}

std::string WrittenName(const CMachine& machine, const WriteTarget& target) {
  switch (target.kind) {
    case TargetKind::Register: {
      const std::string name = RegisterName(machine, target.index);
      if (target.bytes == 0x00FFu) return name + " (下位バイト)";
      if (target.bytes == 0xFF00u) return name + " (上位バイト)";
      return name;
    }
    case TargetKind::Flag: return "フラグ " + FlagName(machine, target.index);
    case TargetKind::Halt: return "H";
    case TargetKind::Step: return "ステップ";
  }
  return "?";
}

// The width the executor runs the ALU at: the destination's, or the left input's
// when only the flags are formed.
int32_t AluWidth(const CMicroOp& op, const CMachine& machine) {
  const int32_t index = op.destIndex >= 0 ? op.destIndex : op.leftValue;
  if (!machine.registers.IsValid(index)) return 16;
  return machine.registers.entries[static_cast<size_t>(index)].width == 8 ? 8 : 16;
}

std::string AluFlags(int32_t aluOp) {
  if (aluOp >= AluAdd && aluOp <= AluShiftRightArith) return "C, Z, S を設定";
  if (aluOp >= AluInc && aluOp <= AluNegate) return "Z, S を設定 (C はそのまま)";
  return "";
}

std::string Condition(const CMicroOp& op, const CMachine& machine) {
  if (op.condMask == 0) return "なし (常に実行)";
  std::vector<std::string> terms;
  for (const FlagEntry& flag : machine.flagTable) {
    const auto mask = static_cast<uint32_t>(flag.mask);
    if ((op.condMask & mask) == 0) continue;
    terms.push_back(flag.name + ((op.condValue & mask) != 0 ? " = 1" : " = 0"));
  }
  return Joined(terms, " かつ ") + " のとき";
}

}  // namespace

std::string DescribeMicroOp(const CMicroOp& op, const CMachine& machine) {
  std::vector<std::string> lines;
  lines.push_back("`" + DecodeForDisplay(MicroOpWords(op)) + "`");
  if (op.kind == MicroOpKind::None) {
    lines.push_back("チェックで受け付けられていないため、何もしません");
    return Joined(lines, "  \n");
  }
  const MicroOpEffects effects = EffectsOf(op, machine.registers);
  std::vector<std::string> reads;
  for (const int32_t index : effects.reads) reads.push_back(RegisterName(machine, index));
  std::vector<std::string> writes;
  for (const WriteTarget& target : effects.writes) {
    if (target.kind == TargetKind::Register) writes.push_back(WrittenName(machine, target));
  }
  if (!reads.empty()) lines.push_back("読み出し: " + Joined(reads));
  if (!writes.empty()) lines.push_back("書き込み: " + Joined(writes));

  const bool alu = op.kind == MicroOpKind::Alu || op.kind == MicroOpKind::AluPair;
  if (alu && op.aluOp >= 0 && op.aluOp < kAluOpCount) {
    const std::string name(AluOperations()[static_cast<size_t>(op.aluOp)].name);
    lines.push_back("ALU: " + name + " (" + std::to_string(AluWidth(op, machine)) + "ビット)");
    const std::string flags = AluFlags(op.aluOp);
    if (!flags.empty()) lines.push_back("フラグ: " + flags);
  }
  if (op.kind == MicroOpKind::MemRead) lines.push_back("メモリ: 読み出し (MAR の番地 → MDR)");
  if (op.kind == MicroOpKind::MemWrite) lines.push_back("メモリ: 書き込み (MDR → MAR の番地)");
  for (const WriteTarget& target : effects.writes) {
    if (target.kind == TargetKind::Flag) {
      lines.push_back("フラグ: " + FlagName(machine, target.index) + " ← " + (op.leftValue != 0 ? "1" : "0"));
    } else if (target.kind == TargetKind::Halt) {
      lines.push_back("停止: H ← " + DecodeForDisplay(op.leftText));
    } else if (target.kind == TargetKind::Step) {
      lines.push_back(op.leftValue == 0 ? "ステップ移動: 命令を終える"
                                        : "ステップ移動: 第" + std::to_string(op.leftValue) + "ステージへ");
    }
  }
  lines.push_back("条件: " + Condition(op, machine));
  return Joined(lines, "  \n");
}
