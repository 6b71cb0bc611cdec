#include "engine/step_executor.h"

#include <algorithm>

#include "engine/compiled_instruction.h"
#include "engine/engine_messages.h"
#include "isa/instruction.h"
#include "machine/alu.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"

namespace {

bool StopAtAddress(int32_t address) { return AskYesNoMessage(MemoryRangeMessage(address)); }

void RecordWrite(int32_t address) {
  if (g_writtenAddresses == nullptr) return;
  std::vector<int32_t>& list = *g_writtenAddresses;
  if (std::find(list.begin(), list.end(), address) == list.end()) list.insert(list.begin(), address);
}

int32_t AddWrapping(int32_t value, int32_t delta) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(delta));
}

}  // namespace

template <class Tracer>
int32_t ExecuteStages(const CompiledInstruction& instruction, const std::atomic<bool>* runFlag, Tracer& tracer) {
  if (g_trackWrites != 0 && g_writtenAddresses != nullptr) g_writtenAddresses->clear();
  if (instruction.lastStage < 0) return 0;

  int32_t* const current = g_registers->values.data();
  int32_t* const next = g_registers->nextValues.data();
  const int32_t count = instruction.registerCount;
  uint8_t* const memory = g_memory;
  int32_t* const halt = g_halt;
  const bool trackWrites = g_trackWrites != 0;
  const auto read = [current](int32_t index) { return index >= 0 ? current[index] : 0; };
  const int32_t* const commits = instruction.commits.data();
  const int32_t lastStage = instruction.lastStage;

  // The next values equal the current ones at every stage boundary. Values set
  // but never committed are dropped here, as the first stage's copy drops them;
  // a run does this once at its start. Every write goes to the next values, and
  // a direct stage writes the current ones as well (`also` is `current` then).
  if (runFlag == nullptr) std::copy_n(current, count, next);
  int32_t* also = current;
  uint32_t flags = g_flags;
  uint32_t nextFlags = flags;
  int32_t stage = 0;
  int32_t clocks = 0;
  int32_t checkpoint = kStageCheckInterval;
  int32_t jumpTarget = 0;
  bool jumped = false;
  int32_t result = -1;
  const CompiledOp* cursor = instruction.Stage(0);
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
        op = cursor++;  // skipped, but it may be the one that ends the stage
        break;
      case StepCode::Jump:
        jumpTarget = op->value;
        jumped = true;
        break;
      case StepCode::Halt:
        *halt = op->value;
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
          if (StopAtAddress(address)) goto finished;
          break;
        }
        if (op->code == StepCode::MemWrite) {
          memory[address] = static_cast<uint8_t>(read(instruction.mdr) & 0xFF);
          if (trackWrites) RecordWrite(address);
        } else if (d >= 0) {
          next[d] = also[d] = memory[address];
        }
        break;
      }
      case StepCode::Move:
        next[d] = also[d] = current[op->left];
        break;
      case StepCode::Inc:
        next[d] = also[d] = AddWrapping(current[d], 1);
        break;
      case StepCode::Dec:
        next[d] = also[d] = AddWrapping(current[d], -1);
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
        g_nextFlags = nextFlags;
        const int32_t value = AluCompute(op->width, read(op->left), op->aluOp, whole ? pair : read(op->right),
                                         op->leftWidth, op->rightWidth);
        nextFlags = g_nextFlags;
        if (d < 0) break;
        if (!whole && op->widthMode == WidthMode::IntoHigh) {
          next[d] = also[d] = (next[d] & ~0xFF00) | (value & 0xFF00);
        } else if (!whole && op->widthMode == WidthMode::IntoLow) {
          next[d] = also[d] = (next[d] & ~0xFF) | (value & 0xFF);
        } else {
          next[d] = also[d] = value;
        }
        break;
      }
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
    g_flags = flags;
    stage = jumped ? jumpTarget : stage + 1;
    jumped = false;
    // A negative target is no stage number: it ends the instruction like running past the end.
    if (stage <= 0 || stage > lastStage) {
      result = clocks;
      break;
    }
    if (clocks == checkpoint) {
      if (clocks >= kMaxStagesPerInstruction) {
        ShowErrorMessage(StageLimitMessage(*instruction.source, kMaxStagesPerInstruction));
        break;
      }
      if (runFlag != nullptr && !runFlag->load(std::memory_order_relaxed)) break;
      checkpoint = std::min(checkpoint + kStageCheckInterval, kMaxStagesPerInstruction);
    }
    cursor = instruction.Stage(stage);
    if constexpr (Tracer::kEnabled) tracer.BeginStage(stage, current, count);
  }
finished:
  // An abandoned stage leaves nothing behind for a later commit.
  if (result < 0) std::copy_n(current, count, next);
  g_nextFlags = g_flags;
  return result;
}

template int32_t ExecuteStages<NoTrace>(const CompiledInstruction&, const std::atomic<bool>*, NoTrace&);
template int32_t ExecuteStages<TraceCollector>(const CompiledInstruction&, const std::atomic<bool>*,
                                               TraceCollector&);

const CompiledInstruction& CompileForStep(const CInstruction& instruction) {
  thread_local CompiledInstruction compiled;
  CompileInstruction(instruction, compiled);
  return compiled;
}

int32_t CInstruction::ExecuteSteps() {
  NoTrace none;
  return ExecuteStages(CompileForStep(*this), nullptr, none);
}
