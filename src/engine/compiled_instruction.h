#pragma once
// A compact executable form of an instruction's control steps, made from its
// compiled micro-operations (which stay the source of truth) right before use.
// Register positions are checked once, widths and flag masks looked up once, and
// the stages are laid out one after another, the last entry of each marked
// `endsStage` (an empty stage is one Nop entry). A conditional micro-operation
// is preceded by a Cond entry, so unconditional ones cost no test.
//
// A stage in which no micro-operation reads a register that an earlier one of
// the same stage wrote behaves the same whether its writes wait for the end of
// the stage or not. Such a stage runs direct: it writes the current values at
// once. The others keep the two-phase update and commit at EndStage.
#include <array>
#include <cstdint>
#include <vector>

#include "isa/micro_op.h"

class CInstruction;
class CMachine;

enum class StepCode : uint8_t {
  Nop,  // does nothing: no kind, a strobe other than "H", or a position outside the tables
  Jump,
  Halt,
  SetFlag,
  ClearFlag,
  MemWrite,
  MemRead,
  Move,
  Inc,
  Dec,
  ToLow,
  ToHigh,
  FromLow,
  FromHigh,
  MovePair,
  Alu,
  AluPair,
  Cond,          // skips the next entry unless the flags at the stage start match
  TwoPhase,      // opens a stage that must hold its writes back
  CheckAddress,  // opens a direct stage with memory access: MAR outside memory makes it two-phase
};

struct CompiledOp {
  StepCode code = StepCode::Nop;
  bool endsStage = false;
  WidthMode widthMode = WidthMode::None;  // Alu only
  int32_t dest = -1;                      // register position, or -1
  int32_t left = -1;                      // register position, or -1
  int32_t right = -1;                     // register position, or -1
  int32_t value = 0;                      // Jump: target stage; Halt: the value written
  uint32_t mask = 0;                      // SetFlag, ClearFlag
  int32_t aluOp = -1;
  int32_t width = -1;
  int32_t leftWidth = -1;
  int32_t rightWidth = -1;
  uint32_t condMask = 0;  // Cond
  uint32_t condValue = 0;
  uint32_t firstCommit = 0;  // on the entry that ends a stage: the registers it may write
  uint32_t commitCount = 0;
  const CMicroOp* source = nullptr;  // none for Cond and the entries that open stages
};

struct CompiledInstruction {
  const CInstruction* source = nullptr;
  int32_t lastStage = -1;  // the instruction's maxStage
  int32_t registerCount = 0;
  int32_t mar = -1;
  int32_t mdr = -1;
  int32_t mdrh = -1;
  std::vector<CompiledOp> ops;
  std::vector<uint32_t> stageStart;  // per stored stage; later stages are empty ones
  std::vector<int32_t> commits;
  CompiledOp emptyStage{StepCode::Nop, true};

  const CompiledOp* Stage(int32_t stage) const {
    return static_cast<size_t>(stage) < stageStart.size() ? ops.data() + stageStart[static_cast<size_t>(stage)]
                                                          : &emptyStage;
  }
};

// Compiles against the machine context; `out` keeps its capacity for reuse.
void CompileInstruction(const CInstruction& instruction, CompiledInstruction& out);

// The executable form of every instruction an opcode byte can reach, taken once
// per run: the instruction set cannot change while a run is in progress.
class CompiledInstructionSet {
 public:
  // Opcodes up to the machine's maxOpcode, bounded by the current opcode table.
  void Build(const CMachine& machine);
  const CompiledInstruction* For(uint8_t opcode) const { return byOpcode_[opcode]; }

 private:
  std::vector<CompiledInstruction> instructions_;
  std::array<const CompiledInstruction*, 256> byOpcode_{};
};
