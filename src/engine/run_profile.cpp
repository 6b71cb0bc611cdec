/*
 * Holds back the stages of the instruction in progress and books them only when the next one
 * begins or the run ends. An instruction that turns out to have failed can therefore still be
 * dropped whole. Totals build up in the caller's profile, while the index map and the pending
 * stages stay in the collector.
 */
#include "engine/run_profile.h"

#include "isa/instruction.h"
#include "machine/machine_context.h"
#include "machine/registers.h"

void ProfileCollector::BeginInstruction(const CInstruction& instruction) {
  // Starting another instruction means the one before completed.
  CommitPending();
  // The size is read before the push below, so a new instruction maps to the slot it is about to
  // fill.
  auto [entry, added] = indexOf_.try_emplace(&instruction, profile_.instructions.size());
  if (added) {
    InstructionProfile fresh;
    fresh.instruction = &instruction;
    fresh.stageRuns.assign(instruction.stages.size(), 0);
    profile_.instructions.push_back(std::move(fresh));
  }
  // Taken after the push, which may move the vector's elements.
  current_ = &profile_.instructions[entry->second];
  const int32_t pcIndex = g_machine != nullptr ? g_machine->pcIndex : -1;
  address_ = g_registers != nullptr && g_registers->IsValid(pcIndex) ? g_registers->values[static_cast<size_t>(pcIndex)]
                                                                     : 0;
}

void ProfileCollector::CommitPending() {
  if (current_ == nullptr) return;
  const auto clocks = static_cast<int64_t>(stages_.size());
  ++current_->executed;
  current_->clocks += clocks;
  for (int32_t stage : stages_) {
    if (static_cast<size_t>(stage) < current_->stageRuns.size()) ++current_->stageRuns[static_cast<size_t>(stage)];
  }
  // As unsigned, a negative address becomes huge (-1 is 4294967295) and is skipped along with
  // those past the end.
  if (static_cast<uint32_t>(address_) < static_cast<uint32_t>(kMemorySize)) {
    ++profile_.executedAt[static_cast<size_t>(address_)];
    profile_.clocksAt[static_cast<size_t>(address_)] += clocks;
  }
  profile_.totalClocks += clocks;
  current_ = nullptr;
  stages_.clear();
}

void ProfileCollector::Finish(int64_t runClocks) {
  // With 90 clocks booked and 5 stages pending, a run of 95 commits them; a run of 90 means that
  // instruction failed, and they are dropped.
  if (profile_.totalClocks + static_cast<int64_t>(stages_.size()) == runClocks) CommitPending();
  current_ = nullptr;
  stages_.clear();
}
