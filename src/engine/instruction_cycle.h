#pragma once
// The instruction cycle behind CMachine::ExecuteInstruction, with the run flag
// and tracer of the executor passed through.
#include <atomic>
#include <cstdint>

#include "engine/control_step_trace.h"

class CMachine;
class CompiledInstructionSet;

// Fetches the opcode at PC, runs its instruction and counts its clocks. A run
// passes the instruction set it compiled at its start; without one the
// instruction is looked up and compiled for this cycle alone.
// Result: PC after the instruction, or -1 when the cycle failed or was stopped.
template <class Tracer>
int32_t RunInstructionCycle(CMachine& machine, const CompiledInstructionSet* compiledSet,
                            const std::atomic<bool>* runFlag, Tracer& tracer);

extern template int32_t RunInstructionCycle<NoTrace>(CMachine&, const CompiledInstructionSet*,
                                                     const std::atomic<bool>*, NoTrace&);
extern template int32_t RunInstructionCycle<TraceCollector>(CMachine&, const CompiledInstructionSet*,
                                                            const std::atomic<bool>*, TraceCollector&);
