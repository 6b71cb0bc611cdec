#include "export/stage_signals.h"

#include "isa/micro_op_effects.h"
#include "machine/machine_context.h"
#include "machine/registers.h"

namespace {

bool IsShorthandWord(const std::string& word) {
  return word == "inc" || word == "dec" || word == "neg" || word == "cmp";
}

int32_t WidthAt(const RegisterTable& registers, int32_t index) {
  return registers.IsValid(index) ? registers.entries[static_cast<size_t>(index)].width : -1;
}

bool IsPairWord(const RegisterTable& registers, const std::string& word) {
  const int32_t index = registers.Find(word);
  return registers.IsValid(index) && registers.entries[static_cast<size_t>(index)].kind == Composite;
}

int32_t PairIndex(const RegisterTable& registers) {
  for (int32_t i = 0; i < registers.Count(); ++i) {
    if (registers.entries[static_cast<size_t>(i)].kind == Composite) return i;
  }
  return -1;
}

// Where a register write of `op` takes its value from.
RegisterLoad LoadOf(const CMicroOp& op, const WriteTarget& target, const RegisterTable& registers) {
  RegisterLoad load;
  load.dest = target.index;
  load.bytes = target.bytes;
  load.condition = {op.condMask, op.condValue};
  load.sourceRegister = op.leftValue;
  switch (op.kind) {
    case MicroOpKind::Transfer:
      load.halfOfPair = IsPairWord(registers, op.leftText);
      break;
    case MicroOpKind::TransferPair: load.sourceRegister = PairIndex(registers); break;
    case MicroOpKind::FromLowByte: load.source = LoadSource::LowByte; break;
    case MicroOpKind::FromHighByte: load.source = LoadSource::HighByte; break;
    case MicroOpKind::MemRead: load.source = LoadSource::Memory; break;
    case MicroOpKind::IncRegister: load.source = LoadSource::Increment; break;
    case MicroOpKind::DecRegister: load.source = LoadSource::Decrement; break;
    case MicroOpKind::Alu:
    case MicroOpKind::AluPair: load.source = LoadSource::Alu; break;
    default: break;
  }
  if (load.source != LoadSource::Register && load.source != LoadSource::LowByte &&
      load.source != LoadSource::HighByte) {
    load.sourceRegister = -1;
  }
  return load;
}

AluUse AluOf(const CMicroOp& op, const RegisterTable& registers) {
  AluUse alu;
  alu.function = op.aluOp;
  alu.left = op.leftValue;
  alu.right = op.kind == MicroOpKind::AluPair ? PairIndex(registers) : op.rightValue;
  alu.dest = op.destIndex;
  alu.width = WidthAt(registers, op.destIndex >= 0 ? op.destIndex : op.leftValue);
  alu.transfer = op.opText.empty() && !IsShorthandWord(op.leftText);
  alu.condition = {op.condMask, op.condValue};
  return alu;
}

}  // namespace

void AddSignals(const CMicroOp& op, const RegisterTable& registers, StageSignals& signals) {
  const SignalCondition condition{op.condMask, op.condValue};
  if (op.kind == MicroOpKind::MemWrite) signals.memoryWrites.push_back(condition);
  const MicroOpEffects effects = EffectsOf(op, registers);
  if ((op.kind == MicroOpKind::Alu || op.kind == MicroOpKind::AluPair) && !effects.reads.empty()) {
    signals.alu.push_back(AluOf(op, registers));
  }
  for (const WriteTarget& target : effects.writes) {
    switch (target.kind) {
      case TargetKind::Register: signals.loads.push_back(LoadOf(op, target, registers)); break;
      case TargetKind::Flag: signals.flagWrites.push_back({target.index, op.leftValue != 0, condition}); break;
      case TargetKind::Halt: signals.haltWrites.push_back({op.leftValue, condition}); break;
      case TargetKind::Step: signals.jumps.push_back({op.leftValue, condition}); break;
    }
  }
}

StageSignals SignalsOfStage(const StageList& ops, const RegisterTable& registers) {
  StageSignals signals;
  for (const CMicroOp& op : ops) AddSignals(op, registers, signals);
  return signals;
}

StageSignals SignalsOfStage(const CInstruction& instruction, int32_t stage, const RegisterTable& registers) {
  if (stage < 0 || static_cast<size_t>(stage) >= instruction.stages.size()) return {};
  return SignalsOfStage(instruction.stages[static_cast<size_t>(stage)], registers);
}
