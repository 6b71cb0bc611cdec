// A Stop that ends an instruction part way is the one thing a replay cannot
// work out for itself; the history must have it on record.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/execution_timeline.h"
#include "run_fixture.h"

namespace {

class HistoryThreadTest : public RunFixture {
 protected:
  ExecutionTimeline timeline{machine, runner};
};

TEST_F(HistoryThreadTest, AStopInsideAnInstructionIsReplayedWhereItCame) {
  Load({kNop, kSpin});
  timeline.Restart();
  runner.SetRunFlag();
  RunResult result;
  std::thread run([&] { result = timeline.Run(hooks); });
  while (hooks.instructions.load() < 1) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  runner.RequestStop();
  run.join();
  EXPECT_EQ(result.status, RunStatus::Stopped);
  ASSERT_GT(result.failedStages, 2);
  const int64_t clock = machine.clock.Total();

  ASSERT_TRUE(timeline.BackOneStage());
  EXPECT_EQ(timeline.Stepper().StagesRun(), result.failedStages - 1);
  EXPECT_EQ(timeline.Stepper().NextStage(), 2);
  EXPECT_EQ(timeline.DisplayClock(), clock + result.failedStages - 1);
  ASSERT_TRUE(timeline.BackOneInstruction());
  EXPECT_EQ(Reg(PC), 1);
  EXPECT_FALSE(timeline.Stepper().InProgress());
  EXPECT_EQ(machine.clock.Total(), clock);
}

}  // namespace
