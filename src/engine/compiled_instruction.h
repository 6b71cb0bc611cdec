#pragma once
// A compact executable form of an instruction's control steps, made from its
// compiled micro-operations (which stay the source of truth) right before use.
// Register positions are checked once, widths, flag masks and jump targets
// looked up once, ALU operations bound to a kernel. The stages are laid out one
// after another; the code of the last entry of each says that it ends the
// stage, and the first entry knows where the sequence goes on (an empty stage
// is one Nop entry). Conditional micro-operations are preceded by a Cond
// entry, one for each run of them with the same condition, so unconditional
// ones cost no test.
//
// A stage in which no micro-operation reads a register that an earlier one of
// the same stage wrote behaves the same whether its writes wait for the end of
// the stage or not. Such a stage runs direct: it writes the current values at
// once. The others keep the two-phase update and commit at their end.
//
// A memory access with MAR outside memory asks whether to stop, and stopping
// must leave the stage without effect on the registers. A direct stage in which
// no register is written before its last memory access needs no precaution for
// that; the others first look at MAR (CheckAddress).
#include <array>
#include <cstdint>
#include <vector>

#include "machine/alu_kernels.h"
#include "isa/micro_op.h"

class CInstruction;
class CMachine;

// The entry kinds, in lists so that the executor's dispatch table follows the
// enumeration's order. Each micro-operation kind has two codes, the second
// (named ...End) for the entry that ends its stage, so that no entry needs a
// test of its own for that.
//
// Nop does nothing: no kind, a strobe other than "H", or a position outside the
// tables. The ALU entries differ in what they store: the whole result, only its
// low or its high byte, or (AluPair, with MDRW as the right input) the whole.
#define QUILLON_OP_CODES(X)                                                                   \
  X(Nop) X(Jump) X(Halt) X(SetFlag) X(ClearFlag) X(MemWrite) X(MemRead) X(Move) X(Inc) X(Dec) \
  X(ToLow) X(ToHigh) X(FromLow) X(FromHigh) X(MovePair) X(Alu) X(AluIntoLow) X(AluIntoHigh) X(AluPair)
// Entries that never end a stage. Cond skips the next entries (as many as its
// `dest`: micro-operations in a row with one condition) unless the flags at the
// stage start match. TwoPhase opens a stage that must hold its writes back;
// CheckAddress opens a direct stage in which a register is written before a
// memory access, which MAR outside memory makes two-phase.
#define QUILLON_CONTROL_CODES(X) X(Cond) X(TwoPhase) X(CheckAddress)

enum class StepCode : uint8_t {
#define QUILLON_OP_CODE_NAMES(name) name, name##End,
  QUILLON_OP_CODES(QUILLON_OP_CODE_NAMES)
#undef QUILLON_OP_CODE_NAMES
#define QUILLON_CONTROL_CODE_NAME(name) name,
  QUILLON_CONTROL_CODES(QUILLON_CONTROL_CODE_NAME)
#undef QUILLON_CONTROL_CODE_NAME
};

inline constexpr bool EndsStage(StepCode code) {
  return code < StepCode::Cond && (static_cast<uint8_t>(code) & 1u) != 0;
}
// A micro-operation's code as it is in the middle of a stage, and as it is at the end.
inline constexpr StepCode MidStage(StepCode code) {
  return code < StepCode::Cond ? static_cast<StepCode>(static_cast<uint8_t>(code) & ~1u) : code;
}
inline constexpr StepCode AtStageEnd(StepCode code) { return static_cast<StepCode>(static_cast<uint8_t>(code) | 1u); }

// The most a stage's first entry records as its stage's number of entries.
inline constexpr uint16_t kMaxStageWork = 0xFFFF;

// How much work (entries of the executable form, each stage at least one) passes
// between looks at the two bounds and the run flag: well under a millisecond, so
// a Stop is seen quickly however large the stages are. No more than the largest
// CompiledOp::stageWork, so that a stage counted at that value is always followed
// by a look, which counts it exactly.
inline constexpr int32_t kWorkCheckInterval = kMaxStageWork;

// Entry positions in CompiledInstruction::ops; kEndOfInstruction where the sequence ends.
inline constexpr uint32_t kEndOfInstruction = 0xFFFFFFFFu;

// The fields the executor reads come first; the rest of what an entry came
// from lives beside the entries in CompiledInstruction.
struct CompiledOp {
  StepCode code = StepCode::Nop;
  // A stage's first entry: the entries of the stage, at most kMaxStageWork (it
  // fills what would otherwise be padding).
  uint16_t stageWork = 1;
  // Register positions, or -1. Memory accesses and CheckAddress read MAR as
  // `left` and MemWrite MDR as `right`; MDRW is read as `high`:`right`.
  int32_t dest = -1;
  int32_t left = -1;
  int32_t right = -1;
  int32_t high = -1;
  uint32_t operand = 0;    // Jump: the entry it goes to; Halt: the value written; SetFlag, ClearFlag, Cond: the mask
  uint32_t condValue = 0;  // Cond
  uint32_t firstCommit = 0;  // on the stage's end: the registers the stage may write
  uint32_t commitEnd = 0;
  AluKernel kernel = nullptr;  // the ALU entries
  // Pointers into the instruction's entries, so that going on to a stage costs
  // no address arithmetic; nullptr where the instruction ends.
  const CompiledOp* following = nullptr;  // a stage's first entry: where the stage goes on without a jump
  const CompiledOp* target = nullptr;     // Jump: the entry it goes to
};

// The three stages that begin nearly every instruction, A <- P; D <- mem, P <- inc;
// I <- D (MAR, PC, MDR and IR in a usual set), recognised so that a run can do
// them at once instead of entry by entry.
struct FetchStages {
  bool present = false;
  int32_t from = -1;     // P
  int32_t address = -1;  // A, the memory address register
  int32_t data = -1;     // D
  int32_t into = -1;     // I
  int32_t work = 0;      // what the bounds count for the second and third stages
  const CompiledOp* following = nullptr;  // where the instruction goes on after them, as CompiledOp::following
};

// Not copied: its entries point at each other.
struct CompiledInstruction {
  CompiledInstruction() = default;
  CompiledInstruction(const CompiledInstruction&) = delete;
  CompiledInstruction& operator=(const CompiledInstruction&) = delete;
  CompiledInstruction(CompiledInstruction&&) noexcept = default;
  CompiledInstruction& operator=(CompiledInstruction&&) noexcept = default;

  const CInstruction* source = nullptr;
  int32_t lastStage = -1;  // the instruction's maxStage
  int32_t registerCount = 0;
  int32_t mar = -1;
  int32_t mdr = -1;
  int32_t mdrh = -1;
  std::vector<CompiledOp> ops;  // stage 0 first
  std::vector<int32_t> commits;
  std::vector<uint32_t> stageStart;  // the first entry of each stage
  // Beside each entry, for tracing: its micro-operation (none for Cond and the
  // entries that open or fill stages) and its stage.
  std::vector<const CMicroOp*> sources;
  std::vector<int32_t> stageOf;
  FetchStages fetch;
  // False when no jump leads back and all entries together come to less than
  // kWorkCheckInterval: the work between looks then never runs out, so the
  // executor need not count it.
  bool mayLook = true;
};

// The entries of the stage that starts at `first`, however many.
uint32_t StageEntries(const CompiledInstruction& instruction, const CompiledOp* first);

// The instruction's fetch stages, when its first three stages are exactly those.
FetchStages FindFetchStages(const CompiledInstruction& instruction);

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
