/*
 * Turns one compiled micro-operation into Markdown lines for a hover. MicroOpHoverText has
 * DescribeMicroOp work out the action, then adds a line for each effect present, with the
 * condition last. The helpers turn register indices and flag bits into names through the machine's
 * tables. Nothing is kept between calls.
 */
#include "lsp/micro_op_hover.h"

#include <vector>

#include "isa/micro_op.h"
#include "isa/micro_op_effects.h"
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
  // The index is checked before the cast, so a negative or unknown one shows as "?" and never
  // reaches the table.
  return machine.registers.IsValid(index) ? machine.registers.entries[static_cast<size_t>(index)].name : "?";
}

std::string WrittenRegister(const CMachine& machine, const WriteTarget& target) {
  const std::string name = RegisterName(machine, target.index);
  if (target.bytes == kLowByte) return name + " (下位バイト)";
  if (target.bytes == kHighByte) return name + " (上位バイト)";
  return name;
}

std::vector<std::string> FlagNames(const CMachine& machine, uint32_t bits) {
  std::vector<std::string> names;
  for (const FlagEntry& flag : machine.flagTable) {
    // Names come out in the order of the flag table, not of the bits, and a bit with no table
    // entry is left out.
    if ((bits & static_cast<uint32_t>(flag.mask)) != 0) names.push_back(flag.name);
  }
  return names;
}

std::string Condition(const MicroOpCondition& condition, const CMachine& machine) {
  if (condition.Always()) return "なし (常に実行)";
  std::vector<std::string> terms;
  for (const FlagEntry& flag : machine.flagTable) {
    const auto mask = static_cast<uint32_t>(flag.mask);
    // The mask picks the flags that are tested and the value says what each must be. With flags A
    // = 1 and B = 2, mask 3 and value 1 give "A = 1 かつ B = 0".
    if ((condition.mask & mask) != 0) terms.push_back(flag.name + ((condition.value & mask) != 0 ? " = 1" : " = 0"));
  }
  return Joined(terms, " かつ ") + " のとき (" + DecodeForDisplay(condition.text) + ")";
}

std::string Jump(int32_t stage, int32_t lastStage) {
  // Stages count from 1. With lastStage 5, a jump to 5 names that stage, while 0 or 6 ends the
  // instruction.
  if (stage < 1 || stage > lastStage) return "ステップ移動: 命令を終える";
  return "ステップ移動: 第" + std::to_string(stage) + "ステージへ";
}

}  // namespace

std::string MicroOpHoverText(const CMicroOp& op, int32_t lastStage, const CMachine& machine) {
  const MicroOpAction action = DescribeMicroOp(op, machine.registers, machine.flagTable);
  std::vector<std::string> lines;
  lines.push_back("`" + DecodeForDisplay(action.words) + "`");
  // This test comes first so that an operation the checks did not accept gets its own wording, not
  // the plain "does nothing" below.
  if (action.kind == MicroOpKind::None) {
    lines.push_back("チェックで受け付けられていないため、何もしません");
    // Two blanks before the line feed make a hard line break in Markdown; a bare line feed would
    // run the facts together.
    return Joined(lines, "  \n");
  }
  if (action.DoesNothing()) {
    lines.push_back("何もしません");
    return Joined(lines, "  \n");
  }
  std::vector<std::string> reads;
  for (const int32_t index : action.effects.reads) reads.push_back(RegisterName(machine, index));
  std::vector<std::string> writes;
  for (const WriteTarget& target : action.effects.writes) {
    // Targets of other kinds are passed over here, since their index is not looked up as a
    // register.
    if (target.kind == TargetKind::Register) writes.push_back(WrittenRegister(machine, target));
  }
  if (!reads.empty()) lines.push_back("読み出し: " + Joined(reads));
  if (!writes.empty()) lines.push_back("書き込み: " + Joined(writes));
  if (action.usesAlu) {
    lines.push_back("ALU: " + action.alu.name + " (" + std::to_string(action.alu.width) + "ビット)");
    if (action.alu.flags != 0) lines.push_back("フラグ: " + Joined(FlagNames(machine, action.alu.flags)) + " を設定");
  }
  if (action.memory == MemoryAccess::Read) lines.push_back("メモリ: 読み出し (MAR の番地 → MDR)");
  if (action.memory == MemoryAccess::Write) lines.push_back("メモリ: 書き込み (MDR → MAR の番地)");
  for (const std::string& flag : FlagNames(machine, action.flagsSet)) lines.push_back("フラグ: " + flag + " ← 1");
  for (const std::string& flag : FlagNames(machine, action.flagsCleared)) lines.push_back("フラグ: " + flag + " ← 0");
  if (action.jumps) lines.push_back(Jump(action.jumpStage, lastStage));
  if (action.setsHalt) lines.push_back("停止: H ← " + std::to_string(action.haltValue));
  lines.push_back("条件: " + Condition(action.condition, machine));
  return Joined(lines, "  \n");
}
