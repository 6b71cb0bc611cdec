#pragma once
// The control-step executor behind CInstruction::ExecuteSteps, with the extras a
// run needs: the run flag seen between stages, and an optional tracer. Defined
// here so that the run loop compiles it into its own body.
#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "engine/compiled_instruction.h"
#include "engine/control_step_trace.h"
#include "machine/machine.h"
#include "machine/machine_context.h"

class CInstruction;

// Stages one instruction may go through; more means a step jump loops forever.
inline constexpr int32_t kMaxStagesPerInstruction = 10'000'000;
// Micro-operations one instruction may carry out: with large stages the stage
// bound alone would still allow minutes of work.
inline constexpr int64_t kMaxWorkPerInstruction = 100'000'000;

// Compiles `instruction` into a per-thread buffer that the next call reuses.
const CompiledInstruction& CompileForStep(const CInstruction& instruction);

// The rare paths, kept out of the loop: true when the user chose to stop.
bool AskToStopAtAddress(int32_t address);
void RecordWrittenAddress(int32_t address);
void ReportStageLimit(const CompiledInstruction& instruction);
void ReportWorkLimit(const CompiledInstruction& instruction);

// The bounds' bookkeeping at a look, before the stage at `upcoming` runs: the
// work since the last look, that stage's included, was `granted` - `budget`.
// Returns the budget until the next look, or 0 when a bound is reached (its
// message shown) or the run flag is clear.
struct WorkBound {
  int64_t work = 0;
  int32_t granted = kWorkCheckInterval;

  int32_t Next(const CompiledInstruction& instruction, const CompiledOp* upcoming, int32_t clocks,
               int32_t budget, const std::atomic<bool>* runFlag) {
    work += granted - budget;
    if (upcoming->stageWork == kMaxStageWork) work += StageEntries(instruction, upcoming) - kMaxStageWork;
    if (clocks >= kMaxStagesPerInstruction) {
      ReportStageLimit(instruction);
      return 0;
    }
    if (work >= kMaxWorkPerInstruction) {
      ReportWorkLimit(instruction);
      return 0;
    }
    if (runFlag != nullptr && !runFlag->load(std::memory_order_relaxed)) return 0;
    // Every stage costs at least one, so a budget no larger than the stages left
    // runs out by the stage that reaches the stage bound.
    granted = static_cast<int32_t>(std::min<int64_t>(
        {kWorkCheckInterval, kMaxStagesPerInstruction - clocks, kMaxWorkPerInstruction - work}));
    return granted;
  }
};

// Dispatch: with GCC and Clang the code of every entry jumps straight to the
// next entry's (a computed goto at the end of each, rather than a jump back to
// one shared switch); elsewhere, or with QUILLON_SWITCH_DISPATCH defined (to
// test that path), one switch does it.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(QUILLON_SWITCH_DISPATCH)
#define QUILLON_THREADED_DISPATCH 1
#else
#define QUILLON_THREADED_DISPATCH 0
#endif

#if QUILLON_THREADED_DISPATCH
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wgnu-label-as-value"
#endif
#define QUILLON_STEP(name) step_##name:
#define QUILLON_JUMP_TO_ENTRY() goto* kStepTargets[static_cast<size_t>(op->code)]
#else
#define QUILLON_STEP(name) case StepCode::name:
#define QUILLON_JUMP_TO_ENTRY() goto dispatch
#endif
// To the next entry of the stage.
#define QUILLON_DISPATCH()                                                               \
  do {                                                                                   \
    op = cursor++;                                                                       \
    if constexpr (Tracer::kEnabled) {                                                    \
      if (const CMicroOp* source = instruction->sources[op - ops]) tracer.Applied(*source); \
    }                                                                                    \
    QUILLON_JUMP_TO_ENTRY();                                                             \
  } while (false)
// A micro-operation's two entries: in the middle of a stage, and at its end.
#define QUILLON_OP(name, ...)    \
  QUILLON_STEP(name) {           \
    __VA_ARGS__                  \
    QUILLON_DISPATCH();          \
  }                              \
  QUILLON_STEP(name##End) {      \
    __VA_ARGS__                  \
    goto stageEnd;               \
  }
// The destination takes `v` in the next values, and in the current ones too in a direct stage.
#define QUILLON_WRITE(v) next[op->dest] = also[op->dest] = (v)

// After a single instruction: no other follows.
struct SingleInstruction {
  const CompiledInstruction* After(int32_t /*clocks*/) { return nullptr; }
};

// Where an instruction stands between two control steps, so that its stages can
// run a few at a time with the same rules as all at once.
struct StageProgress {
  uint32_t entry = 0;  // the first entry of the stage that runs next; kEndOfInstruction once it has ended
  int32_t clocks = 0;  // stages the instruction has run
  int32_t stopAt = INT32_MAX;  // stop once it has run this many
  // The bounds' count so far, the stage that runs next included.
  WorkBound bound;
  int32_t budget = 0;
};

// A `between` with a StageProgress runs its one instruction from there, and
// leaves there where it stopped.
template <class Between>
concept ResumesStages = requires(Between& between) {
  { between.progress } -> std::same_as<StageProgress&>;
};
// A `between` told of an instruction that failed, with the stages it completed
// and whether it failed inside a stage (Yes at the range question).
template <class Between>
concept HearsOfFailures = requires(Between& between) { between.Failed(int32_t{0}, true); };

// A `between` whose instructions never record the addresses they write (a run,
// which clears g_trackWrites before it starts).
template <class Between>
concept NeverTracksWrites = Between::kNeverTracksWrites;

// A `between` told of every memory write: its MemoryWritten is called at each
// (a run's loop).
template <class Between>
concept HearsOfMemoryWrites = Between::kHearsOfWrites;

// Runs the control steps of a compiled instruction on the machine context, and
// then those of each instruction `between.After(clocks)` returns, until it
// returns nullptr; it is called after every instruction that completed, with
// that instruction's clocks. A run passes its whole loop in as `between`, so the
// executor's state stays in registers from one instruction to the next. With
// `runFlag` (a run), the flag is looked at between stages and an instruction
// stops once it is clear; the run keeps the next values equal to the current
// ones between instructions. Result: the last instruction's clocks, 0 without
// control steps, -1 when an instruction failed or was stopped.
template <class Tracer, class Between>
int32_t ExecuteStages(const CompiledInstruction& first, const std::atomic<bool>* runFlag, Tracer& tracer,
                      Between& between) {
  int32_t* const current = g_registers->values.data();
  int32_t* const next = g_registers->nextValues.data();
  uint8_t* const memory = g_memory;
  const bool trackWrites = !NeverTracksWrites<Between> && g_trackWrites != 0;
  const auto read = [current](int32_t index) { return index >= 0 ? current[index] : 0; };

  const CompiledInstruction* instruction = &first;
  const CompiledOp* ops = nullptr;
  // MDRW is never stored; it is read as MDRH:MDR from the current values.
  const auto readPair = [&read](const CompiledOp& pair) {
    return static_cast<int32_t>(static_cast<uint32_t>(read(pair.high)) * 256u +
                                static_cast<uint32_t>(read(pair.right)));
  };
  // Every write goes to the next values, and a direct stage writes the current
  // ones as well (`also` is `current` then, `next` otherwise).
  int32_t* also = current;
  // The flag words stay in locals; the ALU kernels take and return them by value.
  uint32_t flags = 0;
  uint32_t nextFlags = 0;
  int32_t clocks = 0;
  int32_t budget = 0;  // work left until the next look at the bounds and the run flag
  WorkBound bound;
  const CompiledOp* cursor = nullptr;
  const CompiledOp* op = nullptr;
  const CompiledOp* following = nullptr;  // where this stage goes on, nullptr for the end; a jump changes it
#if QUILLON_THREADED_DISPATCH
#define QUILLON_OP_TARGETS(name) &&step_##name, &&step_##name##End,
#define QUILLON_STEP_TARGET(name) &&step_##name,
  static void* const kStepTargets[] = {QUILLON_OP_CODES(QUILLON_OP_TARGETS) QUILLON_CONTROL_CODES(QUILLON_STEP_TARGET)};
#undef QUILLON_OP_TARGETS
#undef QUILLON_STEP_TARGET
#endif

beginInstruction:
  clocks = 0;
  if constexpr (ResumesStages<Between>) clocks = between.progress.clocks;
  if (trackWrites && g_writtenAddresses != nullptr && clocks == 0) g_writtenAddresses->clear();
  // An instruction with fetch stages has stages (tested first, as it is the usual one).
  if (!instruction->fetch.present && instruction->lastStage < 0) goto instructionDone;
  ops = instruction->ops.data();
  // The next values equal the current ones at every stage boundary. Values set
  // but never committed are dropped here, as the first stage's copy drops them.
  if (runFlag == nullptr) std::copy_n(current, instruction->registerCount, next);
  flags = g_flags;
  nextFlags = flags;
  // The first stage runs once (no jump leads back to it), so only the others are counted.
  bound = WorkBound{};
  budget = bound.granted;
  cursor = ops;
  if constexpr (ResumesStages<Between>) {
    // The bounds count what the stages run before did, as if they ran in this call.
    if (clocks > 0) {
      bound = between.progress.bound;
      budget = between.progress.budget;
    }
    cursor = ops + between.progress.entry;
  }
  following = cursor->following;
  {
    // The fetch stages at once, untraced and not stage by stage. Each is direct
    // (no register is read after a write in its stage), and with a fresh budget
    // no look at the bounds falls between them; an address outside memory
    // takes the entries, which ask.
    constexpr bool kAtOnce = !Tracer::kEnabled && !ResumesStages<Between>;
    const FetchStages& fetch = instruction->fetch;
    if (kAtOnce && fetch.present && static_cast<uint32_t>(current[fetch.from]) < static_cast<uint32_t>(kMemorySize)) {
      // In locals, since the register stores could otherwise change them.
      const int32_t from = fetch.from;
      const int32_t address = fetch.address;
      const int32_t data = fetch.data;
      const int32_t into = fetch.into;
      const int32_t pc = current[from];
      const int32_t byte = memory[pc];
      following = fetch.following;
      budget -= fetch.work;
      next[address] = current[address] = pc;
      next[data] = current[data] = byte;
      next[from] = current[from] = static_cast<int32_t>(static_cast<uint32_t>(pc) + 1u);
      next[into] = current[into] = byte;
      clocks = 2;  // the third is counted with the stage end
      goto stageCommitted;
    }
  }
  if constexpr (Tracer::kEnabled) {
    tracer.BeginInstruction(*instruction->source);
    tracer.BeginStage(0, current, instruction->registerCount);
  }
  QUILLON_DISPATCH();
#if !QUILLON_THREADED_DISPATCH
dispatch:
  switch (op->code) {
#endif
  QUILLON_STEP(Cond) {
    if ((flags & op->operand) == op->condValue) QUILLON_DISPATCH();
    // Skipped, but the last of them may be the entry that ends the stage.
    cursor += op->dest - 1;
    op = cursor++;
    if (EndsStage(op->code)) goto stageEnd;
    QUILLON_DISPATCH();
  }
  QUILLON_STEP(TwoPhase) {
    also = next;
    QUILLON_DISPATCH();
  }
  QUILLON_STEP(CheckAddress) {
    // Yes at the range message must leave the stage uncommitted.
    if (static_cast<uint32_t>(read(op->left)) >= static_cast<uint32_t>(kMemorySize)) also = next;
    QUILLON_DISPATCH();
  }
  QUILLON_OP(Nop, )
  QUILLON_OP(Jump, following = op->target;)
  QUILLON_OP(Halt, *g_halt = static_cast<int32_t>(op->operand);)
  QUILLON_OP(SetFlag, nextFlags |= op->operand;)
  QUILLON_OP(ClearFlag, nextFlags &= ~op->operand;)
  QUILLON_OP(MemWrite, {
    const int32_t address = read(op->left);
    if (static_cast<uint32_t>(address) < static_cast<uint32_t>(kMemorySize)) {
      memory[address] = static_cast<uint8_t>(read(op->right) & 0xFF);
      if (trackWrites) RecordWrittenAddress(address);
      if constexpr (HearsOfMemoryWrites<Between>) between.MemoryWritten();
    } else if (AskToStopAtAddress(address)) {
      goto failedInStage;
    }
  })
  QUILLON_OP(MemRead, {
    const int32_t address = read(op->left);
    if (static_cast<uint32_t>(address) < static_cast<uint32_t>(kMemorySize)) {
      if (op->dest >= 0) QUILLON_WRITE(memory[address]);
    } else if (AskToStopAtAddress(address)) {
      goto failedInStage;
    }
  })
  QUILLON_OP(Move, QUILLON_WRITE(current[op->left]);)
  QUILLON_OP(Inc, QUILLON_WRITE(static_cast<int32_t>(static_cast<uint32_t>(current[op->dest]) + 1u));)
  QUILLON_OP(Dec, QUILLON_WRITE(static_cast<int32_t>(static_cast<uint32_t>(current[op->dest]) - 1u));)
  QUILLON_OP(ToLow, QUILLON_WRITE((next[op->dest] & ~0xFF) | (current[op->left] & 0xFF));)
  QUILLON_OP(ToHigh, QUILLON_WRITE((next[op->dest] & ~0xFF00) | ((current[op->left] & 0xFF) << 8));)
  QUILLON_OP(FromLow, QUILLON_WRITE(current[op->left] & 0xFF);)
  QUILLON_OP(FromHigh, QUILLON_WRITE((current[op->left] >> 8) & 0xFF);)
  QUILLON_OP(MovePair, QUILLON_WRITE(readPair(*op));)
  QUILLON_OP(Alu, {
    const AluOutput alu = op->kernel(read(op->left), read(op->right), flags, nextFlags);
    nextFlags = alu.nextFlags;
    if (op->dest >= 0) QUILLON_WRITE(alu.value);
  })
  QUILLON_OP(AluIntoLow, {
    const AluOutput alu = op->kernel(read(op->left), read(op->right), flags, nextFlags);
    nextFlags = alu.nextFlags;
    if (op->dest >= 0) QUILLON_WRITE((next[op->dest] & ~0xFF) | (alu.value & 0xFF));
  })
  QUILLON_OP(AluIntoHigh, {
    const AluOutput alu = op->kernel(read(op->left), read(op->right), flags, nextFlags);
    nextFlags = alu.nextFlags;
    if (op->dest >= 0) QUILLON_WRITE((next[op->dest] & ~0xFF00) | (alu.value & 0xFF00));
  })
  QUILLON_OP(AluPair, {
    const AluOutput alu = op->kernel(read(op->left), readPair(*op), flags, nextFlags);
    nextFlags = alu.nextFlags;
    if (op->dest >= 0) QUILLON_WRITE(alu.value);
  })
#if !QUILLON_THREADED_DISPATCH
  }
#endif

stageEnd:
  if (also != current) {
    const int32_t* const commits = instruction->commits.data();
    for (const int32_t* index = commits + op->firstCommit; index != commits + op->commitEnd; ++index) {
      current[*index] = next[*index];
    }
    also = current;
  }
stageCommitted:
  ++clocks;
  if constexpr (Tracer::kEnabled) tracer.EndStage(clocks, current, flags, nextFlags);
  flags = nextFlags;
  if constexpr (ResumesStages<Between>) {
    between.progress.entry = following != nullptr ? static_cast<uint32_t>(following - ops) : kEndOfInstruction;
  }
  if (following == nullptr) goto completed;
  cursor = following;
  following = cursor->following;
  if (instruction->mayLook) {
    budget -= cursor->stageWork;
    if (budget <= 0) {
      budget = bound.Next(*instruction, cursor, clocks, budget, runFlag);
      if (budget == 0) goto failed;
    }
  }
  if constexpr (ResumesStages<Between>) {
    if (clocks >= between.progress.stopAt) {
      between.progress.bound = bound;
      between.progress.budget = budget;
      goto completed;
    }
  }
  if constexpr (Tracer::kEnabled) tracer.BeginStage(instruction->stageOf[cursor - ops], current, instruction->registerCount);
  QUILLON_DISPATCH();

completed:
  g_flags = flags;
  g_nextFlags = flags;
instructionDone:
  if constexpr (ResumesStages<Between>) between.progress.clocks = clocks;
  instruction = between.After(clocks);
  if (instruction != nullptr) goto beginInstruction;
  return clocks;

failedInStage:
  if constexpr (HearsOfFailures<Between>) between.Failed(clocks, true);
  goto abandoned;
failed:
  if constexpr (HearsOfFailures<Between>) between.Failed(clocks, false);
abandoned:
  // A stage in progress is abandoned: it leaves nothing for a later commit.
  std::copy_n(current, instruction->registerCount, next);
  g_flags = flags;
  g_nextFlags = flags;
  return -1;
}
#if QUILLON_THREADED_DISPATCH
#pragma GCC diagnostic pop
#endif
#undef QUILLON_WRITE
#undef QUILLON_OP
#undef QUILLON_DISPATCH
#undef QUILLON_JUMP_TO_ENTRY
#undef QUILLON_STEP
#undef QUILLON_THREADED_DISPATCH
