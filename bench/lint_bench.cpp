// Lint of instructions whose ways through branch at every stage: the time stays
// bounded however many stages there are, as the check's and the run's do.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "isa/checker.h"
#include "isa/instruction.h"
#include "lint/lint.h"
#include "machine/machine.h"
#include "machine/machine_context.h"

namespace {

// `count` stages that each go on two ways, the last of them back to the first:
// no way reaches the end.
std::string Branches(int64_t count) {
  std::string ops = "BRANCHES\n\topcode 00000001\n\tnbyte 1\n\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n";
  for (int64_t stage = 3; stage < 3 + count; ++stage) {
    ops += "\t" + std::to_string(stage) + "&z:-> " + std::to_string(stage + 2) + "\n";
  }
  ops += "\t" + std::to_string(3 + count) + ":AC <- inc\n";
  ops += "\t" + std::to_string(4 + count) + ":-> 3\n";
  return ops;
}

void BM_LintBranchingStages(benchmark::State& state) {
  CMachine machine;
  std::vector<int32_t> written;
  PublishMachineContext(machine, written);
  if (LoadInstructionsFromText(Branches(state.range(0))) != 1 || CheckControlSteps() != 1) {
    state.SkipWithError("the instruction set does not load");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(LintInstructionSet(g_instructions, machine.registers));
  }
  ClearInstructions();
}
BENCHMARK(BM_LintBranchingStages)->Arg(10)->Arg(40)->Arg(44)->Arg(63)->Unit(benchmark::kMillisecond);

}  // namespace
