/*
 * Reset and single step, both acting directly on the machine and on the global flags and write
 * tracking of its context.
 */
#include "engine/machine_commands.h"

#include "engine/control_step_trace.h"
#include "engine/instruction_cycle.h"
#include "machine/machine.h"
#include "machine/machine_context.h"

RunStatus ResetMachine(CMachine& machine) {
  for (const char* name : {"PC", "X", "WA", "AC", "B"}) machine.SetRegister(name, 0);
  machine.halt = 0;
  machine.clock.Reset();
  // SetRegister leaves its value pending until this commit.
  machine.CommitRegisters();
  g_flags = 0;
  return RunStatus::Reset;
}

StepResult StepMachine(CMachine& machine, ControlStepTracer* tracer) {
  if (machine.halt != 0) return {RunStatus::AlreadyHalted, -1};
  g_trackWrites = 1;
  int32_t pc;
  if (tracer != nullptr) {
    TraceCollector collector(*tracer);
    pc = RunInstructionCycle(machine, nullptr, nullptr, collector);
  } else {
    pc = machine.ExecuteInstruction();
  }
  // An instruction that completes but leaves PC negative also counts as StepFailed.
  return {pc < 0 ? RunStatus::StepFailed : RunStatus::Stepped, pc};
}
