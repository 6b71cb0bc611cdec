/*
 * Holds the executor's message and write-tracking helpers, and the entry that runs one instruction
 * outside a run.
 */
#include "engine/step_executor.h"

#include <vector>

#include "engine/engine_messages.h"
#include "isa/instruction.h"
#include "machine/messages.h"

bool AskToStopAtAddress(int32_t address) { return AskYesNoMessage(MemoryRangeMessage(address)); }

void RecordWrittenAddress(int32_t address) {
  if (g_writtenAddresses == nullptr) return;
  std::vector<int32_t>& list = *g_writtenAddresses;
  // A new address goes to the front; one already listed keeps its place, so writes to 5, 6, 5
  // leave 6, 5.
  if (std::find(list.begin(), list.end(), address) == list.end()) list.insert(list.begin(), address);
}

void ReportStageLimit(const CompiledInstruction& instruction) {
  ShowErrorMessage(StageLimitMessage(*instruction.source, kMaxStagesPerInstruction));
}

void ReportWorkLimit(const CompiledInstruction& instruction) {
  ShowErrorMessage(WorkLimitMessage(*instruction.source, kMaxWorkPerInstruction));
}

const CompiledInstruction& CompileForStep(const CInstruction& instruction) {
  thread_local CompiledInstruction compiled;
  CompileInstruction(instruction, compiled);
  return compiled;
}

int32_t CInstruction::ExecuteSteps() {
  NoTrace none;
  SingleInstruction once;
  // The null run flag makes ExecuteStages first copy the current values over the next ones, and no
  // stop request is looked for.
  return ExecuteStages(CompileForStep(*this), nullptr, none, once);
}
