#pragma once
// A compact executable form of an instruction's control steps, made from its
// compiled micro-operations (which stay the source of truth) right before use.
// Register positions are checked once, widths, flag masks and jump targets
// looked up once. The stages are laid out one after another; the last entry of
// each is marked `endsStage` and knows where the sequence goes on (an empty
// stage is one Nop entry). A conditional micro-operation is preceded by a Cond
// entry, so unconditional ones cost no test.
//
// A stage in which no micro-operation reads a register that an earlier one of
// the same stage wrote behaves the same whether its writes wait for the end of
// the stage or not. Such a stage runs direct: it writes the current values at
// once. The others keep the two-phase update and commit at their end.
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

enum class WidthMode8 : uint8_t { None, IntoLow, IntoHigh };

// Entry positions in CompiledInstruction::ops; kEndOfInstruction where the sequence ends.
inline constexpr uint32_t kEndOfInstruction = 0xFFFFFFFFu;

struct CompiledOp {
  StepCode code = StepCode::Nop;
  bool endsStage = false;
  WidthMode8 widthMode = WidthMode8::None;  // Alu only
  int8_t aluOp = -1;                        // -1 for any code outside the table
  int8_t width = 16;                        // 8 or 16: the ALU tells only 8 from the rest
  int8_t leftWidth = 16;
  int8_t rightWidth = 16;
  int32_t dest = -1;   // register position, or -1
  int32_t left = -1;   // register position, or -1
  int32_t right = -1;  // register position, or -1
  int32_t value = 0;   // Halt: the value written
  uint32_t target = kEndOfInstruction;     // Jump: where it goes
  uint32_t following = kEndOfInstruction;  // where the stage goes on without a jump
  uint32_t mask = 0;                       // SetFlag, ClearFlag
  uint32_t condMask = 0;                   // Cond
  uint32_t condValue = 0;
  uint32_t firstCommit = 0;  // on the stage's end: the registers the stage may write
  uint32_t commitCount = 0;
  int32_t stage = 0;
  const CMicroOp* source = nullptr;  // none for Cond and the entries that open or fill stages
};

struct CompiledInstruction {
  const CInstruction* source = nullptr;
  int32_t lastStage = -1;  // the instruction's maxStage
  int32_t registerCount = 0;
  int32_t mar = -1;
  int32_t mdr = -1;
  int32_t mdrh = -1;
  std::vector<CompiledOp> ops;  // stage 0 first
  std::vector<int32_t> commits;
  std::vector<uint32_t> stageStart;  // the first entry of each stage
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
