// Runs through the session: their ends, and edits queued while a run is in progress.
#include <chrono>
#include <thread>

#include "engine/run_follower.h"
#include "session_fixture.h"

namespace {

using SessionRunTest = SessionFixture;

// Waits up to five seconds.
template <class Done>
bool WaitFor(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST_F(SessionRunTest, RunsEndAtTheHaltOrAtTheClockLimit) {
  Load(kHaltProgram);
  ASSERT_TRUE(session->Reset());
  EXPECT_EQ(RunHere({.maxClocks = 1'000'000}).status, RunStatus::Halted);
  EXPECT_EQ(session->Machine().GetRegister("AC"), 8);

  Load(kLoopProgram);
  ASSERT_TRUE(session->Reset());
  const RunResult limited = RunHere({.maxClocks = 1000});
  EXPECT_TRUE(limited.clockLimitReached);
  EXPECT_EQ(limited.status, RunStatus::Stopped);
  EXPECT_GE(session->Machine().clock.Total(), 1000);
}

class CountingFollower : public RunFollower {
 public:
  explicit CountingFollower(bool onlyMemory) : onlyMemory_(onlyMemory) {}
  void AfterInstruction() override { ++calls; }
  bool TakesOnlyMemory() const override { return onlyMemory_; }
  int calls = 0;

 private:
  const bool onlyMemory_;
};

// A follower is called after every instruction, unless every follower of the
// run takes only memory: then after those that wrote it (none of the three
// here) and the first.
TEST_F(SessionRunTest, FollowersAreCalledAfterEveryInstructionUnlessAllTakeOnlyMemory) {
  Load(kHaltProgram);
  struct Case {
    bool firstOnlyMemory, secondOnlyMemory;
    int calls;
  };
  for (const Case c : {Case{false, false, 3}, Case{true, false, 3}, Case{true, true, 1}}) {
    SCOPED_TRACE(testing::Message() << c.firstOnlyMemory << c.secondOnlyMemory);
    CountingFollower first(c.firstOnlyMemory);
    CountingFollower second(c.secondOnlyMemory);
    ASSERT_TRUE(session->Reset());
    ASSERT_EQ(session->BeginRun({&first, &second}), RunStart::Started);
    EXPECT_EQ(FinishRun().status, RunStatus::Halted);
    EXPECT_EQ(first.calls, c.calls);
    EXPECT_EQ(second.calls, c.calls);
  }
}

TEST_F(SessionRunTest, EditsDuringARunWaitForTheGapBetweenInstructions) {
  Load(kLoopProgram);
  ASSERT_TRUE(session->Reset());
  ASSERT_EQ(session->BeginRun(), RunStart::Started);
  // From here on the thread may start at any moment: an edit must wait, or the
  // window would write, and read back, a machine the run may be changing.
  EXPECT_FALSE(session->Requests().WriteRegister("B", 5)) << "before the thread starts";
  RunResult result;
  std::thread run([&] { result = session->Run({.maxClocks = 2'000'000'000}); });
  const bool started = WaitFor([&] { return session->Machine().clock.Total() > 0; });
  const bool deferred = !session->Requests().WriteRegister("X", 0x1234) &&
                        !session->Requests().WriteMemory(0x100, 0xAB);
  const bool ranOn = WaitFor([&] { return session->Machine().clock.Total() > 100'000; });
  session->RequestStop();
  run.join();
  session->EndRun();
  ASSERT_TRUE(started);
  EXPECT_TRUE(deferred);
  EXPECT_TRUE(ranOn);
  EXPECT_EQ(result.status, RunStatus::Stopped);
  EXPECT_FALSE(result.clockLimitReached);
  EXPECT_EQ(session->Machine().GetRegister("X"), 0x1234);
  EXPECT_EQ(session->Machine().memory[0x100], 0xAB);
  EXPECT_EQ(session->Machine().GetRegister("B"), 5);
  EXPECT_TRUE(session->Requests().WriteRegister("B", 6)) << "at once again after the run";
}

TEST_F(SessionRunTest, ARunStartsOnlyWithAProgramWhileIdleAndNotHalted) {
  EXPECT_EQ(session->BeginRun(), RunStart::Refused);
  EXPECT_EQ(messages.errors.size(), 1u);
  EXPECT_FALSE(session->Busy());

  Load(kHaltProgram);
  ASSERT_TRUE(session->Reset());
  ASSERT_EQ(session->BeginRun(), RunStart::Started);
  EXPECT_TRUE(session->Busy());
  EXPECT_EQ(session->BeginRun(), RunStart::Refused);
  EXPECT_FALSE(session->Reset());
  EXPECT_EQ(session->Run({.maxClocks = 1000}).status, RunStatus::Halted);
  session->EndRun();
  EXPECT_FALSE(session->Busy());

  EXPECT_EQ(session->BeginRun(), RunStart::AlreadyHalted);
  EXPECT_FALSE(session->Busy());
  // An instruction in progress finishes first, even with H set.
  ASSERT_TRUE(session->Reset());
  ASSERT_TRUE(session->StepStage());
  session->Machine().halt = 1;
  EXPECT_EQ(session->BeginRun(), RunStart::Started);
  FinishRun({}, true);
}

}  // namespace
