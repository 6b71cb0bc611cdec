#pragma once
// The control-step executor behind CInstruction::ExecuteSteps, with the extras a
// run needs: the run flag seen between stages, and an optional tracer. Defined
// here so that the run loop compiles it into its own body.
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "engine/compiled_instruction.h"
#include "engine/control_step_trace.h"
#include "machine/alu.h"
#include "machine/machine.h"
#include "machine/machine_context.h"

class CInstruction;

#if defined(__GNUC__)
#define QUILLON_UNREACHABLE() __builtin_unreachable()
#elif defined(_MSC_VER)
#define QUILLON_UNREACHABLE() __assume(0)
#else
#define QUILLON_UNREACHABLE() break
#endif

// Stages one instruction may go through; more means a step jump loops forever.
inline constexpr int32_t kMaxStagesPerInstruction = 10'000'000;
// How many stages pass between looks at the stage bound and the run flag.
inline constexpr int32_t kStageCheckInterval = 4096;

// Compiles `instruction` into a per-thread buffer that the next call reuses.
const CompiledInstruction& CompileForStep(const CInstruction& instruction);

// The rare paths, kept out of the loop: true when the user chose to stop.
bool AskToStopAtAddress(int32_t address);
void RecordWrittenAddress(int32_t address);
void ReportStageLimit(const CompiledInstruction& instruction);

// Runs the control steps of a compiled instruction on the machine context. With
// `runFlag` (a run), the flag is looked at between stages and the instruction
// stops once it is clear; the run keeps the next values equal to the current
// ones between instructions. Result: clocks, 0 without control steps, -1 when the
// instruction failed or was stopped.
template <class Tracer>
int32_t ExecuteStages(const CompiledInstruction& instruction, const std::atomic<bool>* runFlag, Tracer& tracer) {
  if (g_trackWrites != 0 && g_writtenAddresses != nullptr) g_writtenAddresses->clear();
  if (instruction.lastStage < 0) return 0;

  int32_t* const current = g_registers->values.data();
  int32_t* const next = g_registers->nextValues.data();
  const int32_t count = instruction.registerCount;
  uint8_t* const memory = g_memory;
  const bool trackWrites = g_trackWrites != 0;
  const auto read = [current](int32_t index) { return index >= 0 ? current[index] : 0; };
  const CompiledOp* const ops = instruction.ops.data();
  const int32_t* const commits = instruction.commits.data();

  // The next values equal the current ones at every stage boundary. Values set
  // but never committed are dropped here, as the first stage's copy drops them.
  // Every write goes to the next values, and a direct stage writes the current
  // ones as well (`also` is `current` then, `next` otherwise).
  if (runFlag == nullptr) std::copy_n(current, count, next);
  int32_t* also = current;
  uint32_t flags = g_flags;
  uint32_t nextFlags = flags;
  int32_t clocks = 0;
  int32_t checkpoint = kStageCheckInterval;
  int32_t result = -1;
  const CompiledOp* cursor = ops;
  uint32_t following = cursor->following;  // where this stage goes on; a jump changes it
  if constexpr (Tracer::kEnabled) {
    tracer.BeginInstruction(*instruction.source);
    tracer.BeginStage(0, current, count);
  }

  for (;;) {
    const CompiledOp* op = cursor++;
    if constexpr (Tracer::kEnabled) {
      if (op->source != nullptr) tracer.Applied(*op->source);
    }
    const int32_t d = op->dest;
    switch (op->code) {
      case StepCode::Nop:
        break;
      case StepCode::Cond:
        if ((flags & op->condMask) == op->condValue) continue;
        op = cursor++;  // skipped, but it may be the entry that ends the stage
        break;
      case StepCode::Jump:
        following = op->target;
        break;
      case StepCode::Halt:
        *g_halt = op->value;
        break;
      case StepCode::SetFlag:
        nextFlags |= op->mask;
        break;
      case StepCode::ClearFlag:
        nextFlags &= ~op->mask;
        break;
      case StepCode::TwoPhase:
        also = next;
        continue;
      case StepCode::CheckAddress:
        // Yes at the range message must leave the stage uncommitted.
        if (static_cast<uint32_t>(read(instruction.mar)) >= static_cast<uint32_t>(kMemorySize)) also = next;
        continue;
      case StepCode::MemWrite:
      case StepCode::MemRead: {
        const int32_t address = read(instruction.mar);
        if (static_cast<uint32_t>(address) >= static_cast<uint32_t>(kMemorySize)) {
          if (AskToStopAtAddress(address)) goto finished;
          break;
        }
        if (op->code == StepCode::MemWrite) {
          memory[address] = static_cast<uint8_t>(read(instruction.mdr) & 0xFF);
          if (trackWrites) RecordWrittenAddress(address);
        } else if (d >= 0) {
          next[d] = also[d] = memory[address];
        }
        break;
      }
      case StepCode::Move:
        next[d] = also[d] = current[op->left];
        break;
      case StepCode::Inc:
        next[d] = also[d] = static_cast<int32_t>(static_cast<uint32_t>(current[d]) + 1u);
        break;
      case StepCode::Dec:
        next[d] = also[d] = static_cast<int32_t>(static_cast<uint32_t>(current[d]) - 1u);
        break;
      case StepCode::ToLow:
        next[d] = also[d] = (next[d] & ~0xFF) | (current[op->left] & 0xFF);
        break;
      case StepCode::ToHigh:
        next[d] = also[d] = (next[d] & ~0xFF00) | ((current[op->left] & 0xFF) << 8);
        break;
      case StepCode::FromLow:
        next[d] = also[d] = current[op->left] & 0xFF;
        break;
      case StepCode::FromHigh:
        next[d] = also[d] = (current[op->left] >> 8) & 0xFF;
        break;
      case StepCode::MovePair:
      case StepCode::Alu:
      case StepCode::AluPair: {
        // MDRW is never stored; it is read as MDRH:MDR from the current values.
        const int32_t pair = static_cast<int32_t>(static_cast<uint32_t>(read(instruction.mdrh)) * 256u +
                                                  static_cast<uint32_t>(read(instruction.mdr)));
        if (op->code == StepCode::MovePair) {
          next[d] = also[d] = pair;
          break;
        }
        const bool whole = op->code == StepCode::AluPair;
        g_flags = flags;  // the carry input
        g_nextFlags = nextFlags;
        const int32_t value = AluCompute(op->width, read(op->left), op->aluOp, whole ? pair : read(op->right),
                                         op->leftWidth, op->rightWidth);
        nextFlags = g_nextFlags;
        if (d < 0) break;
        if (!whole && op->widthMode == WidthMode8::IntoHigh) {
          next[d] = also[d] = (next[d] & ~0xFF00) | (value & 0xFF00);
        } else if (!whole && op->widthMode == WidthMode8::IntoLow) {
          next[d] = also[d] = (next[d] & ~0xFF) | (value & 0xFF);
        } else {
          next[d] = also[d] = value;
        }
        break;
      }
      default:
        QUILLON_UNREACHABLE();  // the compiler emits no other code; saves the range test of the dispatch
    }
    if (!op->endsStage) continue;

    if (also != current) {
      const int32_t* const commitEnd = commits + op->firstCommit + op->commitCount;
      for (const int32_t* index = commits + op->firstCommit; index != commitEnd; ++index) {
        current[*index] = next[*index];
      }
      also = current;
    }
    ++clocks;
    if constexpr (Tracer::kEnabled) tracer.EndStage(clocks, current, flags, nextFlags);
    flags = nextFlags;
    if (following == kEndOfInstruction) {
      result = clocks;
      break;
    }
    cursor = ops + following;
    following = cursor->following;
    if (clocks == checkpoint) {
      if (clocks >= kMaxStagesPerInstruction) {
        ReportStageLimit(instruction);
        break;
      }
      if (runFlag != nullptr && !runFlag->load(std::memory_order_relaxed)) break;
      checkpoint = std::min(checkpoint + kStageCheckInterval, kMaxStagesPerInstruction);
    }
    if constexpr (Tracer::kEnabled) tracer.BeginStage(cursor->stage, current, count);
  }
finished:
  // A stage in progress is abandoned: it leaves nothing for a later commit.
  if (result < 0) std::copy_n(current, count, next);
  g_flags = flags;
  g_nextFlags = flags;
  return result;
}

#undef QUILLON_UNREACHABLE
