/*
 * Works out everything the data-path picture needs as plain data, reading the machine and the
 * stepper without changing them. BuildDataPathModel fills in the registers, MAR's byte and the
 * flags, then hands the model to DescribeNextStage. That order matters: the stage's reads and
 * writes are marked on register entries already present, and the arrow texts take the memory
 * address from the model. ArrowOf turns one micro-operation's action into one arrow.
 */
#include "session/data_path_model.h"

#include <algorithm>
#include <cstdio>

#include "engine/control_stepper.h"
#include "isa/instruction.h"
#include "isa/micro_op_effects.h"
#include "machine/machine.h"
#include "session/microprogram_rows.h"
#include "text/display_text.h"

namespace {

constexpr const char* kArrow = " → ";

// `digits` is a minimum, padded with zeros: 10 with two digits gives "0A". The cast makes a
// negative value print as its eight-digit bit pattern, so callers cut or range-check first.
std::string Hex(int32_t value, int32_t digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", static_cast<int>(digits), static_cast<unsigned>(value));
  return text;
}

// Any width below 16 keeps eight bits, any other sixteen: -1 becomes 0xFF or 0xFFFF.
int32_t Cut(int32_t value, int32_t width) { return width >= 16 ? value & 0xFFFF : value & 0xFF; }

// An index outside the table, such as -1 for no register, reads as "0", so a transfer text still
// has both ends.
std::string NameOf(const RegisterTable& registers, int32_t index) {
  return registers.IsValid(index) ? registers.entries[static_cast<size_t>(index)].name : std::string("0");
}

std::string FlagName(const std::vector<FlagEntry>& flagTable, uint32_t bit) {
  for (const FlagEntry& flag : flagTable) {
    if (static_cast<uint32_t>(flag.mask) == bit) return flag.name;
  }
  return "?";
}

std::string FlagNames(const std::vector<FlagEntry>& flagTable, uint32_t bits) {
  std::string names;
  // Bits 1, 2 and 4 are tried in that order, whatever the table's order, and higher bits are
  // ignored. Bits 5 gives the names for 1 and 4 with a space between.
  for (uint32_t bit = 1; bit <= 4; bit <<= 1) {
    if ((bits & bit) == 0) continue;
    if (!names.empty()) names += ' ';
    names += FlagName(flagTable, bit);
  }
  return names;
}

std::string Joined(const RegisterTable& registers, const std::vector<int32_t>& indices) {
  std::string text;
  for (const int32_t index : indices) {
    if (!text.empty()) text += ", ";
    text += NameOf(registers, index);
  }
  return text.empty() ? "0" : text;
}

// Reads `mar` and `marInMemory`, so both must be set before the first arrow is made.
std::string MemoryAt(const DataPathModel& model) {
  return model.marInMemory ? "メモリ[" + Hex(model.mar, 3) + "]" : "メモリ[範囲外]";
}

// The inputs the ALU takes from registers, the pair's right input as MDRW.
std::vector<int32_t> AluInputs(const AluUse& alu) {
  std::vector<int32_t> inputs;
  if (alu.left >= 0) inputs.push_back(alu.left);
  if (alu.right >= 0) inputs.push_back(alu.right);
  return inputs;
}

// The switch words a plain value transfer; the chain after it then replaces that with the first
// effect that applies, in the order ALU, memory write, flags, halt, jump. An action with several
// of these is worded by the earliest.
DataPathArrow ArrowOf(const MicroOpAction& action, const CMachine& machine, const DataPathModel& model) {
  const RegisterTable& registers = machine.registers;
  DataPathArrow arrow;
  arrow.condition = DecodeForDisplay(action.condition.text);
  arrow.sources = action.effects.reads;
  const std::string destination = NameOf(registers, action.destination);
  if (action.destination >= 0) arrow.destination = action.destination;
  switch (action.route) {
    case ValueRoute::Register:
      arrow.text = NameOf(registers, action.source) + kArrow + destination;
      break;
    case ValueRoute::Alu:
      break;  // below, with an ALU use without destination
    case ValueRoute::Memory:
      arrow.fromMemory = true;
      arrow.text = MemoryAt(model) + kArrow + destination;
      break;
    case ValueRoute::Increment:
    case ValueRoute::Decrement:
      // A counting register is its own source, whatever the effects list as read: for PC the text
      // becomes "PC + 1 → PC".
      arrow.sources = {action.destination};
      arrow.count = action.route == ValueRoute::Increment ? 1 : -1;
      arrow.text = destination + (action.route == ValueRoute::Increment ? " + 1" : " - 1") + kArrow + destination;
      break;
    case ValueRoute::None:
      break;
  }
  if (action.usesAlu) {
    arrow.viaAlu = true;
    arrow.sources = AluInputs(action.alu);
    arrow.alu = (action.alu.name.empty() ? std::string("?") : DecodeForDisplay(action.alu.name)) + " " +
                std::to_string(action.alu.width) + "bit";
    std::string target = destination;
    // An operation that stores no result, such as a comparison, ends at the flags. With a
    // destination the arrow ends there, and the flags it touches are only appended to the text.
    if (action.destination < 0) {
      arrow.to = DataPathEnd::Flags;
      target = "フラグ";
    }
    arrow.text = Joined(registers, arrow.sources) + kArrow + "ALU(" + arrow.alu + ")" + kArrow + target;
    const std::string flags = FlagNames(machine.flagTable, action.alu.flags);
    if (!flags.empty() && action.destination >= 0) arrow.text += ", " + flags;
  } else if (action.memory == MemoryAccess::Write) {
    arrow.to = DataPathEnd::Memory;
    // MAR only says where.
    const int32_t mar = registers.Find("MAR");
    // Erasing by value keeps the other sources in order. With AC and MAR read and MAR at 400, the
    // text becomes "AC → メモリ[190]".
    std::erase(arrow.sources, mar);
    arrow.text = Joined(registers, arrow.sources) + kArrow + MemoryAt(model);
  } else if (action.flagsSet != 0 || action.flagsCleared != 0) {
    arrow.to = DataPathEnd::Flags;
    arrow.sources.clear();
    const std::string set = FlagNames(machine.flagTable, action.flagsSet);
    const std::string cleared = FlagNames(machine.flagTable, action.flagsCleared);
    // Cleared flags are named only when no set flag was, so clearing the flag C alone reads "0 →
    // C".
    arrow.text = set.empty() ? "0" + std::string(kArrow) + cleared : "1" + std::string(kArrow) + set;
  } else if (action.setsHalt) {
    arrow.to = DataPathEnd::Halt;
    arrow.sources.clear();
    arrow.text = std::to_string(action.haltValue) + kArrow + "H";
  } else if (action.jumps) {
    arrow.to = DataPathEnd::Stage;
    arrow.sources.clear();
    arrow.text = "ステージ" + std::string(kArrow) + std::to_string(action.jumpStage);
  }
  // Whatever no branch could word falls back to the micro-operation's own words.
  if (arrow.text.empty()) arrow.text = DecodeForDisplay(action.words);
  return arrow;
}

// The member pointer lets one loop set either `read` or `written`. The pair has no entry of its
// own in the model, so its index marks both halves: with the pair at 7 and the halves at 5 and 6,
// index 7 marks 5 and 6.
void MarkRegister(DataPathModel& model, int32_t index, bool DataPathRegister::*mark, int32_t pairIndex,
                  int32_t lowIndex, int32_t highIndex) {
  for (DataPathRegister& shown : model.registers) {
    const bool inPair = index == pairIndex && (shown.index == lowIndex || shown.index == highIndex);
    if (shown.index == index || inPair) shown.*mark = true;
  }
}

void DescribeNextStage(DataPathModel& model, const CMachine& machine, const ControlStepper& stepper,
                       uint32_t flags) {
  const NextStageRef next = FindNextStage(machine, stepper);
  model.inProgress = next.inProgress;
  // Without an instruction `known` stays false and the arrows stay empty; the registers and memory
  // already filled in remain usable.
  if (next.instruction == nullptr) return;
  model.known = true;
  model.pattern = DecodeForDisplay(next.instruction->name);
  model.stage = next.stage;
  const StageAction stage =
      DescribeStage(*next.instruction, next.stage, flags, machine.registers, machine.flagTable);
  model.nextStage = stage.nextStage;
  model.memoryRead = stage.readsMemory;
  model.memoryWritten = stage.writesMemory;
  model.flagsChanged = stage.flagsChanged;
  model.haltStrobe = stage.setsHalt;
  const int32_t pair = machine.registers.Find("MDRW");
  const int32_t low = machine.registers.Find("MDR");
  const int32_t high = machine.registers.Find("MDRH");
  for (const int32_t read : stage.reads) MarkRegister(model, read, &DataPathRegister::read, pair, low, high);
  for (const WriteTarget& write : stage.writes) {
    if (write.kind == TargetKind::Register) {
      MarkRegister(model, write.index, &DataPathRegister::written, pair, low, high);
    }
  }
  // The lists run from the last micro-operation written to the first.
  for (auto op = stage.ops.rbegin(); op != stage.ops.rend(); ++op) {
    if (op->action.DoesNothing()) continue;
    DataPathArrow arrow = ArrowOf(op->action, machine, model);
    arrow.holds = op->holds;
    // Arrows whose condition fails are still listed, but count neither as ALU uses nor as a jump.
    if (arrow.holds && arrow.viaAlu) ++model.aluUses;
    if (arrow.holds && op->action.jumps) model.jumps = true;
    model.arrows.push_back(std::move(arrow));
  }
}

}  // namespace

// An absent name gives 0, the same as a register holding 0; use Find where the difference matters.
int32_t DataPathModel::ValueOf(const std::string& name) const {
  const DataPathRegister* shown = Find(name);
  return shown != nullptr ? shown->value : 0;
}

// The pointer leads into `registers`, so it lasts only until that vector is changed or the model
// is gone.
const DataPathRegister* DataPathModel::Find(const std::string& name) const {
  const auto found = std::find_if(registers.begin(), registers.end(),
                                  [&name](const DataPathRegister& shown) { return shown.name == name; });
  return found != registers.end() ? &*found : nullptr;
}

// Uncut and with the composite's slot included, so that positions match the table indices
// BuildDataPathModel compares by.
std::vector<int32_t> RegisterValues(const CMachine& machine) { return machine.registers.values; }

DataPathModel BuildDataPathModel(const CMachine& machine, const ControlStepper& stepper, uint32_t flags,
                                 const std::vector<int32_t>& before) {
  DataPathModel model;
  const RegisterTable& table = machine.registers;
  for (int32_t index = 0; index < table.Count(); ++index) {
    const RegisterEntry& entry = table.entries[static_cast<size_t>(index)];
    // Leaving an entry out shifts the later ones, so a position in the model's list is not a table
    // index; `index` keeps the latter.
    if (entry.kind == Composite) continue;
    DataPathRegister shown;
    shown.index = index;
    shown.name = entry.name;
    shown.width = entry.width;
    const int32_t value = table.values[static_cast<size_t>(index)];
    shown.value = Cut(value, entry.width);
    shown.hex = Hex(shown.value, entry.width >= 16 ? 4 : 2);
    // Compares the raw values, as RegisterValues returns them. The size check lets `before` be
    // empty or shorter than the table.
    shown.changed = static_cast<size_t>(index) < before.size() && before[static_cast<size_t>(index)] != value;
    model.registers.push_back(std::move(shown));
  }
  // Each half is masked to eight bits before joining: MDRH 0x12 and MDR 0x34 give "1234".
  model.pairHex = Hex(((model.ValueOf("MDRH") & 0xFF) << 8) | (model.ValueOf("MDR") & 0xFF), 4);
  const int32_t marIndex = table.Find("MAR");
  model.mar = marIndex >= 0 ? table.values[static_cast<size_t>(marIndex)] : 0;
  // MAR is taken uncut, so this range check is what keeps the memory index below in bounds.
  model.marInMemory = model.mar >= 0 && model.mar < kMemorySize;
  if (model.marInMemory) model.memoryByte = machine.memory[model.mar];
  model.flags = flags;
  model.halt = machine.halt;
  DescribeNextStage(model, machine, stepper, flags);
  return model;
}
