#include "engine/control_step_trace.h"

#include <algorithm>
#include <functional>

#include "machine/machine.h"
#include "machine/machine_context.h"

void TraceCollector::BeginInstruction(const CInstruction& instruction) {
  instruction_ = &instruction;
  startClock_ = g_machine ? g_machine->clock.Total() : 0;
}

void TraceCollector::BeginStage(int32_t stage, const int32_t* values, int32_t count) {
  stage_ = stage;
  before_.assign(values, values + count);
  applied_.clear();
}

void TraceCollector::EndStage(int32_t clocks, const int32_t* values, uint32_t flagsBefore, uint32_t flagsAfter) {
  // The executor may run a stage's micro-operations out of list order (reads
  // first); they all point into the stage's one list, so their addresses give it back.
  std::sort(applied_.begin(), applied_.end(), std::less<const CMicroOp*>());
  changes_.clear();
  for (size_t i = 0; i < before_.size(); ++i) {
    if (values[i] != before_[i]) changes_.push_back({static_cast<int32_t>(i), before_[i], values[i]});
  }
  ControlStepRecord record;
  record.clock = startClock_ + clocks;
  record.instruction = instruction_;
  record.stage = stage_;
  record.applied = applied_;
  record.changes = changes_;
  record.flagsBefore = flagsBefore;
  record.flagsAfter = flagsAfter;
  tracer_.OnControlStep(record);
}
