#pragma once
// The control-step executor behind CInstruction::ExecuteSteps, with the extras a
// run needs: the run flag seen between stages, and an optional tracer.
#include <atomic>
#include <cstdint>

#include "engine/control_step_trace.h"

class CInstruction;
struct CompiledInstruction;

// Stages one instruction may go through; more means a step jump loops forever.
inline constexpr int32_t kMaxStagesPerInstruction = 10'000'000;
// How many stages pass between looks at the stage bound and the run flag.
inline constexpr int32_t kStageCheckInterval = 4096;

// Runs the control steps of a compiled instruction on the machine context. When
// `runFlag` is given and found clear between stages, the instruction stops.
// Result: clocks, 0 without control steps, -1 when the instruction failed or was stopped.
template <class Tracer>
int32_t ExecuteStages(const CompiledInstruction& instruction, const std::atomic<bool>* runFlag, Tracer& tracer);

extern template int32_t ExecuteStages<NoTrace>(const CompiledInstruction&, const std::atomic<bool>*, NoTrace&);
extern template int32_t ExecuteStages<TraceCollector>(const CompiledInstruction&, const std::atomic<bool>*,
                                                      TraceCollector&);

// Compiles `instruction` into a per-thread buffer that the next call reuses.
const CompiledInstruction& CompileForStep(const CInstruction& instruction);
