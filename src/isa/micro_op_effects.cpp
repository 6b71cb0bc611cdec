/*
 * Works out what a compiled micro-operation does without running it. Describe switches on the kind
 * and lets an ActionBuilder record reads, writes, ALU use and memory access in one MicroOpAction;
 * DescribeMicroOp returns all of it, EffectsOf just the reads and writes. DescribeStage runs this
 * over a stage in list order, merges the operations whose condition holds and derives the stage
 * that follows. The positions of MAR, MDR and MDRH come from globals, so these must belong to the
 * register table passed in.
 */
#include "isa/micro_op_effects.h"

#include <algorithm>

#include "isa/instruction.h"
#include "machine/alu.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/registers.h"

namespace {

// Both tests are ranges over operation codes and so depend on their order: a new code must be
// placed where its inputs fit. Codes after AluXor up to AluNegate take the left input alone,
// AluPass and AluPassHigh the right one alone.
bool UsesLeftInput(int32_t aluOp) { return aluOp >= AluAdd && aluOp <= AluNegate; }
bool UsesRightInput(int32_t aluOp) { return (aluOp >= AluPass && aluOp <= AluXor) || aluOp == AluPassHigh; }

// MDRW's position: the composite register of the table, or -1.
int32_t PairPosition(const RegisterTable& registers) {
  for (int32_t i = 0; i < registers.Count(); ++i) {
    if (registers.entries[static_cast<size_t>(i)].kind == Composite) return i;
  }
  return -1;
}

// Fills the action it was given by reference, so that action must outlive it. Register positions
// outside the table are dropped here, which lets later code index the table with any register
// position found in the effects.
class ActionBuilder {
 public:
  // Without a flag table, flag positions are taken as they are and no mask is known.
  ActionBuilder(const RegisterTable& registers, const std::vector<FlagEntry>* flagTable, MicroOpAction& action)
      : registers_(registers), flagTable_(flagTable), action_(action) {}

  int32_t Register(int32_t index) const { return registers_.IsValid(index) ? index : -1; }
  int32_t Width(int32_t index) const {
    // The -1 for a missing register is not 8, so the width choices in Alu treat it as 16 bits.
    return registers_.IsValid(index) ? registers_.entries[static_cast<size_t>(index)].width : -1;
  }

  void Read(int32_t index) {
    if (!registers_.IsValid(index)) return;
    if (registers_.entries[static_cast<size_t>(index)].kind == Composite) {
      // The composite itself never enters the reads; its two halves do, so a reader of MDRW is
      // matched with a writer of MDR or MDRH. The halves must not be composites, or Read and
      // ReadPair would call each other without end.
      ReadPair();
      return;
    }
    std::vector<int32_t>& reads = action_.effects.reads;
    if (std::find(reads.begin(), reads.end(), index) == reads.end()) reads.push_back(index);
  }
  void ReadPair() {
    Read(g_mdrhIndex);
    Read(g_mdrIndex);
  }
  void Write(int32_t index, ValueRoute route, uint32_t bytes = kWholeRegister) {
    if (!registers_.IsValid(index)) return;
    action_.effects.writes.push_back({TargetKind::Register, index, bytes});
    // The action has room for one register write. A kind that called Write twice would keep both
    // in effects but just the second in these fields.
    action_.route = route;
    action_.destination = index;
    action_.destinationBytes = bytes;
  }
  // A transfer happens only with both registers in the table.
  void Transfer(int32_t dest, int32_t source, uint32_t sourceBytes, uint32_t destBytes) {
    if (!registers_.IsValid(dest) || !registers_.IsValid(source)) return;
    Read(source);
    Write(dest, ValueRoute::Register, destBytes);
    action_.source = source;
    action_.sourceBytes = sourceBytes;
  }
  void Flag(int32_t index, bool set) {
    uint32_t mask = 0;
    if (flagTable_ != nullptr) {
      // With a table, a position outside it records nothing. Without one, the write below is
      // recorded unchecked with mask 0, so users of EffectsOf must check a flag position before
      // looking it up.
      if (index < 0 || static_cast<size_t>(index) >= flagTable_->size()) return;
      mask = static_cast<uint32_t>((*flagTable_)[static_cast<size_t>(index)].mask);
    }
    action_.effects.writes.push_back({TargetKind::Flag, index, kWholeRegister});
    (set ? action_.flagsSet : action_.flagsCleared) |= mask;
  }

  void Alu(const CMicroOp& op) {
    const bool pair = op.kind == MicroOpKind::AluPair;
    const int32_t dest = Register(op.destIndex);
    const int32_t left = Register(op.leftValue);
    const int32_t right = pair ? PairPosition(registers_) : Register(op.rightValue);
    AluUse& alu = action_.alu;
    action_.usesAlu = true;
    // A code outside the table becomes -1, which keeps the name lookup in range.
    alu.code = op.aluOp >= 0 && op.aluOp < kAluOpCount ? op.aluOp : -1;
    if (alu.code >= 0) alu.name = std::string(AluOperations()[static_cast<size_t>(alu.code)].name);
    // The ALU tells 8 bits from any other width; without a register it works at 16.
    alu.width = (dest >= 0 ? Width(dest) : Width(left)) == 8 ? 8 : 16;
    alu.leftWidth = Width(left) == 8 ? 8 : 16;
    alu.rightWidth = pair ? 16 : Width(right) == 8 ? 8 : 16;
    alu.flags = AluFlagsOf(alu.code);
    if (UsesLeftInput(alu.code) && left >= 0) {
      alu.left = left;
      Read(left);
    }
    if (UsesRightInput(alu.code)) {
      if (pair) {
        // The composite's position is kept as the input, while the reads list MDRH and MDR.
        alu.right = right;
        ReadPair();
      } else if (right >= 0) {
        alu.right = right;
        Read(right);
      }
    }
    // The pair's result is stored whole; otherwise the width rule picks the bytes.
    uint32_t bytes = kWholeRegister;
    if (!pair && op.widthMode == WidthMode::IntoLow) bytes = kLowByte;
    if (!pair && op.widthMode == WidthMode::IntoHigh) bytes = kHighByte;
    // Without a valid destination this records no write, but alu.flags stays set. A comparison
    // therefore still counts as changing flags.
    Write(dest, ValueRoute::Alu, bytes);
  }

 private:
  const RegisterTable& registers_;
  const std::vector<FlagEntry>* flagTable_;
  MicroOpAction& action_;
};

MicroOpAction Describe(const CMicroOp& op, const RegisterTable& registers, const std::vector<FlagEntry>* flagTable) {
  MicroOpAction action;
  action.kind = op.kind;
  action.line = op.line;
  action.condition = {op.condMask, op.condValue, op.condText};
  ActionBuilder build(registers, flagTable, action);
  switch (op.kind) {
    case MicroOpKind::StepJump:
      // Jumps share index 0 whatever stage they name, so two of them in one stage count as writes
      // to the same target.
      action.effects.writes.push_back({TargetKind::Step, 0, kWholeRegister});
      action.jumps = true;
      action.jumpStage = op.leftValue;
      break;
    case MicroOpKind::SetStrobe:
      // Just the strobe "H" has an effect to record; another strobe leaves the action empty.
      if (op.destText == "H") {
        action.effects.writes.push_back({TargetKind::Halt, 0, kWholeRegister});
        action.setsHalt = true;
        action.haltValue = op.leftValue;
      }
      break;
    case MicroOpKind::SetFlag:
      build.Flag(op.destIndex, op.leftValue != 0);
      break;
    case MicroOpKind::MemWrite:
      // The access shows up here and not among the writes, which is why DoesNothing tests memory
      // separately.
      action.memory = MemoryAccess::Write;
      build.Read(g_marIndex);
      build.Read(g_mdrIndex);
      break;
    case MicroOpKind::MemRead:
      action.memory = MemoryAccess::Read;
      build.Read(g_marIndex);
      build.Write(op.destIndex, ValueRoute::Memory);
      break;
    case MicroOpKind::Transfer:
      build.Transfer(op.destIndex, op.leftValue, kWholeRegister, kWholeRegister);
      break;
    case MicroOpKind::FromLowByte:
      build.Transfer(op.destIndex, op.leftValue, kLowByte, kWholeRegister);
      break;
    case MicroOpKind::FromHighByte:
      build.Transfer(op.destIndex, op.leftValue, kHighByte, kWholeRegister);
      break;
    case MicroOpKind::ToLowByte:
      build.Transfer(op.destIndex, op.leftValue, kLowByte, kLowByte);
      break;
    case MicroOpKind::ToHighByte:
      // The source's low byte goes to the destination's high byte: 0x0034 into 0x12FF gives
      // 0x34FF.
      build.Transfer(op.destIndex, op.leftValue, kLowByte, kHighByte);
      break;
    case MicroOpKind::TransferPair:
      // Checked before ReadPair, since otherwise a missing destination would leave two reads with
      // no write.
      if (registers.IsValid(op.destIndex)) {
        build.ReadPair();
        build.Write(op.destIndex, ValueRoute::Register);
        action.source = PairPosition(registers);
        action.sourceBytes = kWholeRegister;
      }
      break;
    case MicroOpKind::IncRegister:
    case MicroOpKind::DecRegister:
      build.Read(op.destIndex);
      build.Write(op.destIndex, op.kind == MicroOpKind::IncRegister ? ValueRoute::Increment : ValueRoute::Decrement);
      break;
    case MicroOpKind::Alu:
    case MicroOpKind::AluPair:
      build.Alu(op);
      break;
    case MicroOpKind::None:
      break;
  }
  action.words = MicroOpWords(op);
  return action;
}

void AddRead(std::vector<int32_t>& reads, int32_t index) {
  if (std::find(reads.begin(), reads.end(), index) == reads.end()) reads.push_back(index);
}

void AddWrite(std::vector<WriteTarget>& writes, const WriteTarget& target) {
  for (WriteTarget& known : writes) {
    if (known.kind == target.kind && known.index == target.index) {
      // Byte writes to one register merge into one entry: 0x00FF and 0xFF00 become 0xFFFF.
      known.bytes |= target.bytes;
      return;
    }
  }
  writes.push_back(target);
}

}  // namespace

uint32_t AluFlagsOf(int32_t aluOp) {
  if (aluOp >= AluAdd && aluOp <= AluShiftRightArith) return kCarryMask | kZeroMask | kSignMask;
  if (aluOp >= AluInc && aluOp <= AluNegate) return kZeroMask | kSignMask;
  return 0;
}

bool MicroOpAction::DoesNothing() const {
  // Reads alone do not count as doing something. FlagsChanged is needed for ALU operations that
  // have no destination.
  return effects.writes.empty() && memory == MemoryAccess::None && FlagsChanged() == 0;
}

MicroOpAction DescribeMicroOp(const CMicroOp& op, const RegisterTable& registers,
                              const std::vector<FlagEntry>& flagTable) {
  return Describe(op, registers, &flagTable);
}

MicroOpEffects EffectsOf(const CMicroOp& op, const RegisterTable& registers) {
  return Describe(op, registers, nullptr).effects;
}

StageAction DescribeStage(const CInstruction& instruction, int32_t stage, uint32_t flags,
                          const RegisterTable& registers, const std::vector<FlagEntry>& flagTable) {
  StageAction out;
  out.stage = stage;
  // A stage number outside the list gives no operations, and the following stage is then judged
  // from stage + 1 alone.
  const bool known = stage >= 0 && static_cast<size_t>(stage) < instruction.stages.size();
  int32_t next = stage + 1;
  if (known) {
    for (const CMicroOp& op : instruction.stages[static_cast<size_t>(stage)]) {
      StageMicroOp entry{DescribeMicroOp(op, registers, flagTable), false};
      // Every condition is tested against the flags from the start of the stage, even if an
      // operation earlier in the list changes them.
      entry.holds = entry.action.condition.HoldsFor(flags);
      if (entry.holds) {
        const MicroOpAction& action = entry.action;
        for (int32_t read : action.effects.reads) AddRead(out.reads, read);
        for (const WriteTarget& write : action.effects.writes) AddWrite(out.writes, write);
        out.flagsChanged |= action.FlagsChanged();
        out.readsMemory = out.readsMemory || action.memory == MemoryAccess::Read;
        out.writesMemory = out.writesMemory || action.memory == MemoryAccess::Write;
        if (action.setsHalt) {
          out.setsHalt = true;
          out.haltValue = action.haltValue;
        }
        // Of several jumps the last one applied wins.
        if (action.jumps) next = action.jumpStage;
      }
      // Operations whose condition fails are listed too, with holds false. The move must stay
      // after the last use of `action`, which refers into entry.
      out.ops.push_back(std::move(entry));
    }
  }
  // A jump to stage 0, or past the last stage, ends the instruction.
  out.nextStage = next > 0 && next <= instruction.maxStage ? next : -1;
  return out;
}

bool CanRunTogether(const CMicroOp& a, const CMicroOp& b) {
  // Two conditions clash when a flag both test must have different values. Z=1 (mask 2, value 2)
  // against Z=0 (mask 2, value 0) leaves bit 2, so false; C=1 against Z=0 shares no mask bit, so
  // true.
  return ((a.condValue ^ b.condValue) & a.condMask & b.condMask) == 0;
}

std::string MicroOpWords(const CMicroOp& op) {
  std::string text;
  const auto add = [&text](const std::string& word) {
    if (word.empty()) return;
    if (!text.empty()) text += ' ';
    text += word;
  };
  // The reader stores "-> 0" as destination "ControlStep" with arrow "<-"; this turns it back into
  // the written form.
  if (op.destClass == OperandClass::Jump || op.destText == "ControlStep") {
    add("->");
    add(op.leftText);
    return text;
  }
  add(op.destText);
  add(op.arrowText);
  add(op.leftText);
  add(op.opText);
  add(op.rightText);
  return text;
}
