// Control steps per second through the whole run loop: request check, halt test,
// instruction cycle, device-panel hook, breakpoint lookup and run-flag test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "assembler/address_index.h"
#include "engine/execution_timeline.h"
#include "engine/machine_commands.h"
#include "engine/run_controller.h"
#include "isa/checker.h"
#include "isa/instruction.h"
#include "machine/machine.h"
#include "machine/machine_context.h"

namespace {

// A fetch that loads IR, then the body; the loop below adds, counts, stores and branches.
constexpr const char* kInstructionSet =
    "ADD AC B\n"
    "\topcode 00000001\n\tnbyte 1\n"
    "\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n"
    "\t3:AC <- AC + B\n"
    "\n"
    "INC B\n"
    "\topcode 00000010\n\tnbyte 1\n"
    "\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n"
    "\t3:B <- inc\n"
    "\n"
    "ST (arg) AC\n"
    "\topcode 00000011\n\tnbyte 2\n"
    "\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n"
    "\t3:MAR <- PC\n\t4:MDR <- mem, PC <- inc\n\t5:MAR <- MDR\n\t6:MDR <- AC\n\t7:WR \n"
    "\n"
    "JNZ arg\n"
    "\topcode 00000100\n\tnbyte 2\n"
    "\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n"
    "\t3:MAR <- PC\n\t4:MDR <- mem, PC <- inc\n\t5&nz:PC <- MDR\n"
    "\n"
    "JMP arg\n"
    "\topcode 00000101\n\tnbyte 2\n"
    "\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n"
    "\t3:MAR <- PC\n\t4:MDR <- mem\n\t5:PC <- MDR\n";

// loop: ADD AC B / INC B / ST ($80) AC / JNZ loop / JMP loop
constexpr uint8_t kProgram[] = {0x01, 0x02, 0x03, 0x80, 0x04, 0x00, 0x05, 0x00};

// What the window does after instructions: the panels read the bytes they
// show when memory changed (and now and then), and the address index of the
// listing is searched for a breakpoint after each.
class PanelHooks : public RunHooks {
 public:
  PanelHooks(const CMachine& machine, const AddressIndex& index) : machine_(machine), index_(index) {}
  void AfterInstruction() override {
    sample_ += machine_.memory[0x80] + machine_.memory[0x81] + machine_.memory[0x82];
    benchmark::DoNotOptimize(sample_);
  }
  void AfterInstructionWrote(bool memoryWritten) override {
    if (memoryWritten) AfterInstruction();
  }
  Calls CallsWanted() const override { return Calls::AfterWritesAndNowAndThen; }
  bool HasBreakpoint(int32_t pc) override {
    const AddressIndexEntry* entry = index_.Find(pc);
    return entry != nullptr && entry->breakpoint > 0;
  }

 private:
  const CMachine& machine_;
  const AddressIndex& index_;
  int32_t sample_ = 0;
};

// The loop program loaded and reset, with the window's hooks.
class LoopBench {
 public:
  LoopBench() : hooks_(machine, index_) {
    PublishMachineContext(machine, written_);
    loaded = LoadInstructionsFromText(kInstructionSet) == 1 && CheckControlSteps() == 1;
    machine.maxOpcode = g_maxOpcode;
    std::copy(std::begin(kProgram), std::end(kProgram), machine.memory);
    ResetMachine(machine);
    // The listing of the loop with a few more rows; breakpoints only where the loop never goes.
    index_.Build({0x00, 0x01, 0x02, 0x04, 0x06, 0x08, 0x20, 0x40, 0x80, 0x81, 0x82});
    for (int32_t address : {0x08, 0x20, 0x40}) index_.Find(address)->breakpoint = 1;
  }
  ~LoopBench() { ClearInstructions(); }

  // Runs for `clocks` clocks, through the timeline when there is one.
  bool Run(int64_t clocks, ExecutionTimeline* timeline) {
    RunOptions options;
    options.maxClocks = clocks;
    runner.SetRunFlag();
    const RunResult result = timeline != nullptr ? timeline->Run(hooks_, options) : runner.Run(hooks_, options);
    return result.clockLimitReached;
  }

  CMachine machine;
  RunController runner{machine};
  bool loaded = false;

 private:
  std::vector<int32_t> written_;
  AddressIndex index_;
  PanelHooks hooks_;
};

// Argument 1 records the run's history, as the window does.
void BM_RunLoop(benchmark::State& state) {
  LoopBench bench;
  if (!bench.loaded) {
    state.SkipWithError("instruction set did not load");
    return;
  }
  ExecutionTimeline timeline(bench.machine, bench.runner);
  timeline.SetRecording(state.range(1) != 0);
  timeline.Restart();
  int64_t steps = 0;
  for (auto _ : state) {
    const int64_t before = bench.machine.clock.Total();
    if (!bench.Run(state.range(0), &timeline)) state.SkipWithError("the loop ended early");
    steps += bench.machine.clock.Total() - before;
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunLoop)->Args({10'000'000, 0})->Args({10'000'000, 1})->Unit(benchmark::kMillisecond);

// One step back, then one stage back, after a run of 10^9 control steps.
void BM_StepBackAfterLongRun(benchmark::State& state) {
  LoopBench bench;
  if (!bench.loaded) {
    state.SkipWithError("instruction set did not load");
    return;
  }
  ExecutionTimeline timeline(bench.machine, bench.runner);
  timeline.Restart();
  if (!bench.Run(1'000'000'000, &timeline)) state.SkipWithError("the loop ended early");
  for (auto _ : state) {
    if (!timeline.BackOneInstruction() || !timeline.BackOneStage()) state.SkipWithError("could not go back");
  }
  state.counters["history MiB"] = static_cast<double>(timeline.History().Bytes()) / (1 << 20);
}
BENCHMARK(BM_StepBackAfterLongRun)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
