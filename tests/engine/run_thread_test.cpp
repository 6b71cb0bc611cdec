/*
 * Runs the loop on a second thread while the test thread sends stop requests and writes, and
 * checks that these take effect between instructions or, for a stop, also inside an endless one.
 * Start raises the flag and launches the thread, WaitFor spins until the run has reached a certain
 * point, and join comes before the result and machine state are examined. The hooks run on the run
 * thread, so they can compare registers between two instructions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "run_fixture.h"

namespace {

class RunThreadTest : public RunFixture {
 protected:
  // Starts the run on its own thread, the way the window does.
  void Start(RunOptions options = {}) {
    if (options.maxClocks == std::numeric_limits<int64_t>::max()) options.maxClocks = kTestClockLimit;
    // Raised before the thread exists, so that a stop requested right after Start cannot be
    // overwritten by a late start.
    runner.SetRunFlag();
    thread = std::thread([this, options] { result = runner.Run(hooks, options); });
  }
  template <class Condition>
  static void WaitFor(Condition condition) {
    while (!condition()) std::this_thread::yield();
  }

  // Must be joined before the fixture is destroyed; destroying a joinable std::thread terminates
  // the program.
  std::thread thread;
  // Written by the run thread and therefore read after join.
  RunResult result;
};

TEST_F(RunThreadTest, StopFromAnotherThreadLetsTheInstructionComplete) {
  Load({kStay});
  Start();
  WaitFor([this] { return hooks.instructions.load() >= 100; });
  runner.RequestStop();
  thread.join();
  EXPECT_EQ(result.status, RunStatus::Stopped);
  EXPECT_EQ(Reg(PC), 0);
  // An exact multiple of three shows that the last instruction was completed and counted.
  EXPECT_EQ(machine.clock.Total(), 3 * hooks.instructions.load());
  EXPECT_TRUE(messages.errors.empty());
}

class EnteredTracer : public ControlStepTracer {
 public:
  void OnControlStep(const ControlStepRecord&) override { entered.store(true); }
  std::atomic<bool> entered{false};
};

TEST_F(RunThreadTest, StopFromAnotherThreadEndsAnEndlessStageLoop) {
  Load({kSpin});
  EnteredTracer tracer;
  RunOptions options;
  options.tracer = &tracer;
  Start(options);
  // Waits until a stage has been traced, so the stop falls inside the endless instruction and not
  // before the loop.
  WaitFor([&] { return tracer.entered.load(); });
  runner.RequestStop();
  thread.join();
  EXPECT_EQ(result.status, RunStatus::Stopped);
  EXPECT_TRUE(messages.errors.empty()) << "stopped by the request, not by the stage bound";
  EXPECT_EQ(hooks.instructions, 0);
}

TEST_F(RunThreadTest, RegisterWritesTakeEffectBetweenInstructions) {
  Load({kCopyB});
  constexpr int32_t kLast = 60;
  // Changed on the run thread and read after join, so it needs no atomic.
  int64_t torn = 0;
  hooks.onInstruction = [&] {
    // AC and X take B in different stages: a write inside the instruction would part them.
    if (Reg(AC) != Reg(B) || (Reg(X) & 0xFF) != Reg(B)) ++torn;
    // Stops on the last value, since several writes may arrive between two callbacks and earlier
    // values can go unseen.
    if (Reg(B) == kLast) runner.RequestStop();
  };
  Start();
  for (int32_t value = 1; value <= kLast; ++value) {
    runner.Requests().WriteRegister("B", value);
    // The pauses spread the writes over many instructions.
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  thread.join();
  EXPECT_EQ(result.status, RunStatus::Stopped);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(Reg(B), kLast);
  EXPECT_EQ(Reg(AC), kLast);
}

TEST_F(RunThreadTest, MemoryWritesTakeEffectBetweenInstructions) {
  // Reads the byte at X twice, in stages 3 and 5, and stays at its own address:
  // a write inside the instruction would give AC and MDR different bytes.
  constexpr uint8_t kReadTwice = 0x05;
  // MAR is set anew on every pass because the fetch overwrites it with PC. Dec(PC) undoes the
  // advance of the fetch.
  Define(kReadTwice, WithFetch({{Dec(PC), Move(MAR, X)}, {MemRead()}, {Move(AC, MDR)}, {MemRead()}}), "READ2");
  Load({kReadTwice});
  SetReg(X, 0x100);
  constexpr int32_t kLast = 60;
  int64_t torn = 0;
  hooks.onInstruction = [&] {
    if ((Reg(AC) & 0xFF) != (Reg(MDR) & 0xFF)) ++torn;
    if ((Reg(MDR) & 0xFF) == kLast) runner.RequestStop();
  };
  Start();
  for (int32_t value = 1; value <= kLast; ++value) {
    runner.Requests().WriteMemory(0x100, value);
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  thread.join();
  EXPECT_EQ(result.status, RunStatus::Stopped);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(machine.memory[0x100], kLast);
  EXPECT_EQ(Reg(AC) & 0xFF, kLast);
}

}  // namespace
