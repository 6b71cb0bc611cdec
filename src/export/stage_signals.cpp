/*
 * Translates the described effects of micro-operations into the lists of a StageSignals. Each
 * operation is described once by DescribeMicroOp, and its register load, ALU use, memory write,
 * flags, halt and jump are appended under one shared condition. Nothing is merged or overwritten
 * here, so the order of the calls is the order in which readers of the lists see the effects.
 */
#include "export/stage_signals.h"

#include "machine/machine.h"
#include "machine/registers.h"

namespace {

// These words stand in the left operand's place with no operation text, so an empty opText alone
// does not prove a transfer.
bool IsShorthandWord(const std::string& word) {
  return word == "inc" || word == "dec" || word == "neg" || word == "cmp";
}

bool IsPairAt(const RegisterTable& registers, int32_t index) {
  return registers.IsValid(index) && registers.entries[static_cast<size_t>(index)].kind == Composite;
}

// The ALU, memory and step routes decide by themselves; a plain register route goes on to the byte
// masks below.
LoadSource SourceOf(const MicroOpAction& action) {
  switch (action.route) {
    case ValueRoute::Alu: return LoadSource::Alu;
    case ValueRoute::Memory: return LoadSource::Memory;
    case ValueRoute::Increment: return LoadSource::Increment;
    case ValueRoute::Decrement: return LoadSource::Decrement;
    case ValueRoute::Register:
    case ValueRoute::None: break;
  }
  // A byte of the source into a whole register is that byte; into one byte of
  // the destination it is the source's low byte in that place.
  if (action.destinationBytes != kWholeRegister) return LoadSource::Register;
  if (action.sourceBytes == kLowByte) return LoadSource::LowByte;
  if (action.sourceBytes == kHighByte) return LoadSource::HighByte;
  return LoadSource::Register;
}

}  // namespace

void AddSignals(const CMicroOp& op, const CMachine& machine, StageSignals& signals) {
  const RegisterTable& registers = machine.registers;
  const MicroOpAction action = DescribeMicroOp(op, registers, machine.flagTable);
  const SignalCondition condition{action.condition.mask, action.condition.value};
  if (action.DoesNothing()) return;
  if (action.route != ValueRoute::None) {
    RegisterLoad load;
    load.dest = action.destination;
    load.source = SourceOf(action);
    load.bytes = action.destinationBytes;
    load.condition = condition;
    if (action.route == ValueRoute::Register) {
      load.sourceRegister = action.source;
      // leftText is the source as written, action.source the register really read. MDRW written
      // with MDR read gives true; MDRW read as a whole gives false.
      const int32_t written = registers.Find(op.leftText);
      load.halfOfPair = IsPairAt(registers, written) && !IsPairAt(registers, action.source);
    }
    signals.loads.push_back(load);
  }
  if (action.usesAlu) {
    AluSignal alu;
    alu.function = action.alu.code;
    alu.width = action.alu.width;
    alu.left = action.alu.left;
    alu.right = action.alu.right;
    alu.leftWidth = action.alu.leftWidth;
    alu.rightWidth = action.alu.rightWidth;
    alu.pairInput = op.kind == MicroOpKind::AluPair;
    alu.secondInput = registers.IsValid(op.rightValue) ? op.rightValue : -1;
    // An ALU result that goes to a register is thus listed twice, as a load with source Alu and
    // here; a reader must act on one of them.
    alu.dest = action.route == ValueRoute::Alu ? action.destination : -1;
    alu.transfer = op.opText.empty() && !IsShorthandWord(op.leftText);
    alu.condition = condition;
    signals.alu.push_back(alu);
  }
  if (action.memory == MemoryAccess::Write) signals.memoryWrites.push_back(condition);
  // Set and cleared flags become separate entries, the set ones ahead.
  if (action.flagsSet != 0) signals.flagWrites.push_back({action.flagsSet, true, condition});
  if (action.flagsCleared != 0) signals.flagWrites.push_back({action.flagsCleared, false, condition});
  if (action.setsHalt) signals.haltWrites.push_back({action.haltValue, condition});
  if (action.jumps) signals.jumps.push_back({action.jumpStage, condition});
}

StageSignals SignalsOfStage(const StageList& ops, const CMachine& machine) {
  StageSignals signals;
  for (const CMicroOp& op : ops) AddSignals(op, machine, signals);
  return signals;
}

StageSignals SignalsOfStage(const CInstruction& instruction, int32_t stage, const CMachine& machine) {
  // With three stages, 0 to 2 are read; -1 and 3 both give empty signals.
  if (stage < 0 || static_cast<size_t>(stage) >= instruction.stages.size()) return {};
  return SignalsOfStage(instruction.stages[static_cast<size_t>(stage)], machine);
}
