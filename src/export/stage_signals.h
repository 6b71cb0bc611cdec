#pragma once
// What one stage of an instruction asks of the data path, as the executor carries
// it out: the registers loaded and from what, what the ALU computes, the memory
// write, the flags and the halt strobe written, and the step jumps. Read off the
// micro-operation model (DescribeMicroOp), each list in the stage's list order,
// so a later entry wins as a later micro-operation does. The testbench takes its
// expected control signals from here, not from the decoder's own translation.
#include <cstdint>
#include <vector>

#include "isa/instruction.h"
#include "isa/micro_op_effects.h"

class CMachine;

struct SignalCondition {
  uint32_t mask = 0;  // flag bits tested, C = 1, Z = 2, S = 4; 0: unconditional
  uint32_t value = 0;
};

enum class LoadSource : uint8_t {
  Register,   // the source register's value (MDRW: MDRH:MDR), into the bytes loaded
  LowByte,    // the source register's low byte
  HighByte,   // the source register's high byte
  Memory,     // the memory byte at MAR
  Alu,        // the ALU's result
  Increment,  // the destination plus one
  Decrement,  // the destination minus one
};

struct RegisterLoad {
  int32_t dest = -1;
  LoadSource source = LoadSource::Register;
  int32_t sourceRegister = -1;  // Register, LowByte, HighByte
  // The source was written as MDRW, of which only one half (sourceRegister) is taken.
  bool halfOfPair = false;
  // The destination bytes that change: whole, low or high. A Register source goes
  // into the high byte as its low byte; the ALU's result keeps its byte places.
  uint32_t bytes = kWholeRegister;
  SignalCondition condition;
};

struct AluSignal {
  int32_t function = -1;  // AluOpCode
  int32_t width = 16;     // 8 or 16: the destination's width, or the left input's for flags only
  // The registers the operation takes its inputs from, -1 for an input it ignores.
  int32_t left = -1;
  int32_t right = -1;  // MDRW: the pair MDRH:MDR
  int32_t leftWidth = 16;
  int32_t rightWidth = 16;
  // The register wired to the right input, also when the operation ignores it.
  int32_t secondInput = -1;
  bool pairInput = false;  // the right input is MDRW
  int32_t dest = -1;       // -1: only the flags change
  // Written as a transfer into an accumulator, without an operation word.
  bool transfer = false;
  SignalCondition condition;
};

struct FlagWrite {
  uint32_t mask = 0;  // the flag's bit
  bool set = false;
  SignalCondition condition;
};

struct ValueWrite {
  int32_t value = 0;  // halt strobe: the value; step jump: the stage
  SignalCondition condition;
};

struct StageSignals {
  std::vector<RegisterLoad> loads;
  std::vector<AluSignal> alu;
  std::vector<SignalCondition> memoryWrites;
  std::vector<FlagWrite> flagWrites;
  std::vector<ValueWrite> haltWrites;
  std::vector<ValueWrite> jumps;
};

// Adds the signals of one micro-operation to those of its stage.
void AddSignals(const CMicroOp& op, const CMachine& machine, StageSignals& signals);

// The signals of the micro-operations `ops` of one stage.
StageSignals SignalsOfStage(const StageList& ops, const CMachine& machine);

// Stage `stage` of `instruction`; empty for a stage it does not have (an alias has none).
StageSignals SignalsOfStage(const CInstruction& instruction, int32_t stage, const CMachine& machine);
