// Stop from another thread wakes a paced run that waits on the system's clock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/execution_timeline.h"
#include "engine/run_pace.h"
#include "run_fixture.h"

namespace {

class WaitingHooks : public CountingHooks {
 public:
  void ViewsMayRefresh() override { refreshes.fetch_add(1); }
  std::atomic<int64_t> refreshes{0};
};

class RunPaceThreadTest : public RunFixture {
 protected:
  RunResult RunUntilStopped(double hz) {
    RunPace pace{hz, &clock};
    RunOptions options;
    options.pace = &pace;
    runner.SetRunFlag();
    RunResult result;
    std::thread run([&] { result = timeline.Run(waitingHooks, options); });
    while (waitingHooks.refreshes.load() == 0) std::this_thread::yield();
    runner.RequestStop();
    run.join();
    return result;
  }

  SteadyPaceClock clock;
  ExecutionTimeline timeline{machine, runner};
  WaitingHooks waitingHooks;
};

// A control step every 1000 s: a Stop that did not wake the wait would hold
// the test until its time limit.
TEST_F(RunPaceThreadTest, StopWakesTheWaitBetweenControlSteps) {
  Load({kCopyB});
  const RunResult result = RunUntilStopped(0.001);
  EXPECT_EQ(result.status, RunStatus::Stopped);
  EXPECT_FALSE(timeline.Stepper().InProgress());
  EXPECT_EQ(machine.clock.Total(), 4);  // the instruction was finished
}

TEST_F(RunPaceThreadTest, StopEndsARunPacedBetweenInstructions) {
  Load({kStay});
  const RunResult result = RunUntilStopped(1000);
  EXPECT_EQ(result.status, RunStatus::Stopped);
  EXPECT_EQ(machine.clock.Total() % 3, 0);
  EXPECT_TRUE(messages.errors.empty());
}

}  // namespace
