// Paced runs on the system's clock: how close the clock count keeps to the
// frequency over five seconds of wall time, and how soon a Stop ends a run at
// 1 Hz. Figures, not pass or fail: see the counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "engine/execution_timeline.h"
#include "engine/machine_commands.h"
#include "engine/run_controller.h"
#include "engine/run_pace.h"
#include "isa/checker.h"
#include "isa/instruction.h"
#include "machine/machine.h"
#include "machine/machine_context.h"

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

// One instruction of four control steps that jumps back to itself; memory is all zeros.
constexpr const char* kInstructionSet =
    "LOOP\n\topcode 00000000\n\tnbyte 1\n"
    "\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n\t3:PC <- dec\n";

class NoHooks : public RunHooks {
 public:
  void AfterInstruction() override {}
  bool HasBreakpoint(int32_t) override { return false; }
};

class PacedBench {
 public:
  PacedBench() {
    PublishMachineContext(machine, written_);
    loaded = LoadInstructionsFromText(kInstructionSet) == 1 && CheckControlSteps() == 1;
    machine.maxOpcode = g_maxOpcode;
    ResetMachine(machine);
  }
  ~PacedBench() {
    ClearInstructions();
    WithdrawMachineContext();
  }
  PacedBench(const PacedBench&) = delete;
  PacedBench& operator=(const PacedBench&) = delete;

  // Runs at `hz` until Stop after `after`; the clocks run, and the time from the Stop to the run's end.
  struct Outcome {
    int64_t clocks = 0;
    double seconds = 0;
    double stopMs = 0;
  };
  Outcome RunFor(double hz, std::chrono::nanoseconds after) {
    ResetMachine(machine);
    const RunPace pace{hz, &clock_};
    RunOptions options;
    options.pace = &pace;
    controller_.SetRunFlag();
    const SteadyTime start = std::chrono::steady_clock::now();
    SteadyTime end;
    std::thread run([&] {
      timeline_.Run(hooks_, options);
      end = std::chrono::steady_clock::now();
    });
    std::this_thread::sleep_until(start + after);
    const SteadyTime stop = std::chrono::steady_clock::now();
    controller_.RequestStop();
    run.join();
    return {machine.clock.Total(), std::chrono::duration<double>(stop - start).count(),
            std::chrono::duration<double, std::milli>(end - stop).count()};
  }

  CMachine machine;
  bool loaded = false;

 private:
  std::vector<int32_t> written_;
  SteadyPaceClock clock_;  // outlives every Stop
  RunController controller_{machine};
  ExecutionTimeline timeline_{machine, controller_};
  NoHooks hooks_;
};

// Five seconds at the frequency given: the clocks and their error against it.
void BM_PacedRunForFiveSeconds(benchmark::State& state) {
  PacedBench bench;
  const double hz = static_cast<double>(state.range(0));
  PacedBench::Outcome outcome;
  for (auto _ : state) outcome = bench.RunFor(hz, std::chrono::seconds(5));
  if (!bench.loaded) state.SkipWithError("the instruction set did not load");
  state.counters["clocks"] = static_cast<double>(outcome.clocks);
  state.counters["expected"] = hz * outcome.seconds;
  state.counters["error_pct"] = (static_cast<double>(outcome.clocks) / (hz * outcome.seconds) - 1) * 100;
}
BENCHMARK(BM_PacedRunForFiveSeconds)->Arg(1000)->Arg(1'000'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Twenty Stops at 1 Hz, at moments spread over the second between two control steps.
void BM_StopAtOneHertz(benchmark::State& state) {
  PacedBench bench;
  std::mt19937 random(26);
  std::vector<double> stops;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      const auto after = std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 1450)(random));
      stops.push_back(bench.RunFor(1, after).stopMs);
    }
  }
  if (!bench.loaded) state.SkipWithError("the instruction set did not load");
  std::sort(stops.begin(), stops.end());
  state.counters["worst_ms"] = stops.back();
  state.counters["median_ms"] = stops[stops.size() / 2];
}
BENCHMARK(BM_StopAtOneHertz)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
