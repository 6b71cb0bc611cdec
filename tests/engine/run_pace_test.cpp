// Paced runs on a clock of virtual time: waiting never sleeps, and a Stop
// comes at a chosen moment of that time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "engine/execution_timeline.h"
#include "engine/run_pace.h"
#include "run_fixture.h"

namespace {

using namespace std::chrono_literals;
using Time = PaceClock::Time;

// Time passes only in waits; a wait that reaches `stopAt` stops the run there,
// as a Stop pressed at that moment would.
class VirtualClock : public PaceClock {
 public:
  Time Now() override { return now; }
  void WaitUntil(Time deadline) override {
    ++waits;
    if (woken) {
      woken = false;
      return;
    }
    if (stopAt && deadline >= *stopAt) {
      now = std::max(now, *stopAt);
      stopAt.reset();
      stop();
      woken = false;  // this wait is the one the Stop ends
      return;
    }
    now = std::max(now, deadline);
  }
  void Wake() override { woken = true; }

  Time now{0};
  std::optional<Time> stopAt;
  std::function<void()> stop;
  bool woken = false;
  int64_t waits = 0;
};

// Records the moments the run lets the views refresh.
class PacedHooks : public CountingHooks {
 public:
  void ViewsMayRefresh() override {
    if (onRefresh) onRefresh();
  }
  std::function<void()> onRefresh;
};

class RunPaceTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    clock.stop = [this] { runner.RequestStop(); };
    timeline.Restart();
  }

  RunResult RunAt(double hz, std::optional<Time> stopAt = std::nullopt) {
    clock.stopAt = stopAt;
    pace = {hz, &clock};
    RunOptions options;
    options.maxClocks = kTestClockLimit;
    options.pace = &pace;
    runner.SetRunFlag();
    return timeline.Run(pacedHooks, options);
  }
  RunResult RunAtFullSpeed() {
    runner.SetRunFlag();
    RunOptions options;
    options.maxClocks = kTestClockLimit;
    return timeline.Run(pacedHooks, options);
  }
  // What the views would show at a refresh.
  struct Seen {
    Time at;
    int64_t clocks;
    int32_t nextStage;
  };
  void RecordRefreshes() {
    pacedHooks.onRefresh = [this] {
      refreshes.push_back({clock.now, timeline.DisplayClock(),
                           timeline.Stepper().InProgress() ? timeline.Stepper().NextStage() : 0});
    };
  }

  VirtualClock clock;
  RunPace pace;
  ExecutionTimeline timeline{machine, runner};
  PacedHooks pacedHooks;
  std::vector<Seen> refreshes;
};

TEST_F(RunPaceTest, KeepsTheClockCountAtTheFrequency) {
  struct Case {
    double hz;
    Time span;
  };
  // STAY takes 3 clocks and loops for ever; the run is stopped at the end of the span.
  const Case cases[] = {{1, 20s}, {10, 10s}, {100, 5s}, {1000, 5s}, {100'000, 2s}, {1'000'000, 2s}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    ResetMachineState();
    clock.now = 0s;
    Load({kStay});
    const RunResult result = RunAt(c.hz, c.span);
    EXPECT_EQ(result.status, RunStatus::Stopped);
    EXPECT_FALSE(timeline.Stepper().InProgress());
    EXPECT_EQ(result.durationMs, std::chrono::duration_cast<std::chrono::milliseconds>(c.span).count());
    const double expected = c.hz * std::chrono::duration<double>(c.span).count();
    const double clocks = static_cast<double>(machine.clock.Total());
    // Behind by less than an instruction; ahead by at most an instruction and what runs ahead of time.
    EXPECT_GE(clocks, expected - 3);
    EXPECT_LE(clocks, expected + 3 + c.hz * 0.002 + 1);
  }
}

TEST_F(RunPaceTest, AtAHundredHertzAndBelowEachControlStepHasItsTime) {
  RecordRefreshes();
  Load({kCopyB});  // four stages, back to itself
  RunAt(10, 1050ms);
  ASSERT_EQ(refreshes.size(), 11u);
  for (size_t i = 0; i < refreshes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(refreshes[i].at, Time(100ms) * static_cast<int64_t>(i));
    EXPECT_EQ(refreshes[i].clocks, static_cast<int64_t>(i) + 1);
    EXPECT_EQ(refreshes[i].nextStage, static_cast<int32_t>((i + 1) % 4));
  }
}

TEST_F(RunPaceTest, FasterTheViewsRefreshAtMostEvery40Ms) {
  RecordRefreshes();
  Load({kStay});
  RunAt(10'000, 1s);
  ASSERT_GE(refreshes.size(), 20u);
  for (size_t i = 1; i < refreshes.size(); ++i) EXPECT_GE(refreshes[i].at - refreshes[i - 1].at, Time(40ms));
  for (size_t i = 1; i < refreshes.size(); ++i) EXPECT_GT(refreshes[i].clocks, refreshes[i - 1].clocks);
}

TEST_F(RunPaceTest, StopDuringAWaitRunsTheRestOfTheInstructionAtOnce) {
  for (double hz : {1.0, 1000.0}) {
    SCOPED_TRACE(hz);
    ResetMachineState();
    clock.now = 0s;
    Load({kCopyB});
    SetReg(B, 0x5A);
    // At 1 Hz three stages have run at 2.5 s; the fourth runs at once after the Stop.
    const Time stopAt = hz == 1.0 ? Time(2500ms) : Time(2500us);
    const RunResult result = RunAt(hz, stopAt);
    EXPECT_EQ(result.status, RunStatus::Stopped);
    EXPECT_EQ(clock.now, stopAt);
    EXPECT_FALSE(timeline.Stepper().InProgress());
    EXPECT_EQ(machine.clock.Total() % 4, 0);
    EXPECT_EQ(Reg(X) & 0xFF, 0x5A);
    EXPECT_GE(machine.clock.Total(), 4);
  }
}

TEST_F(RunPaceTest, AStopBeforeTheRunRunsNothing) {
  Load({kNop});
  runner.SetRunFlag();
  runner.RequestStop();
  pace = {10, &clock};
  RunOptions options;
  options.pace = &pace;
  EXPECT_EQ(timeline.Run(pacedHooks, options).status, RunStatus::Stopped);
  EXPECT_EQ(machine.clock.Total(), 0);
}

// Breakpoints, the halt flag, failing instructions and the history end and
// leave a paced run as they do a run at full speed.
TEST_F(RunPaceTest, EndsAsARunAtFullSpeed) {
  constexpr uint8_t kFar = 0x05;  // MAR one below 0, then a read there
  Define(kFar, WithFetch({{Dec(MAR)}, {MemRead()}}), "FAR");
  struct Case {
    const char* what;
    std::initializer_list<uint8_t> program;
    std::set<int32_t> breakpoints;
  };
  const Case cases[] = {
      {"breakpoint", {kNop, kNop, kNop, kHalt}, {3}},
      {"halt", {kNop, kNop, kHalt}, {}},
      {"range question", {kFar, kHalt}, {}},
      {"no instruction for the opcode", {kNop, 0x77}, {}},
  };
  for (double hz : {2.0, 50'000.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(hz));
      pacedHooks.breakpoints = c.breakpoints;
      ResetMachineState();
      Load(c.program);
      timeline.Restart();
      const RunResult full = RunAtFullSpeed();
      const int32_t fullPc = Reg(PC);
      const int64_t fullClocks = machine.clock.Total();
      const HistoryPosition fullPosition = timeline.History().Position();
      const size_t fullQuestions = messages.questions.size();
      const size_t fullErrors = messages.errors.size();
      ASSERT_TRUE(timeline.BackOneInstruction());
      const int32_t backPc = Reg(PC);

      ResetMachineState();
      Load(c.program);
      timeline.Restart();
      clock.now = 0s;
      const RunResult paced = RunAt(hz);
      EXPECT_EQ(paced.status, full.status);
      EXPECT_EQ(paced.failedStages, full.failedStages);
      EXPECT_EQ(paced.failedInStage, full.failedInStage);
      EXPECT_EQ(Reg(PC), fullPc);
      EXPECT_EQ(machine.clock.Total(), fullClocks);
      EXPECT_EQ(timeline.History().Position(), fullPosition);
      EXPECT_EQ(messages.questions.size(), 2 * fullQuestions);
      EXPECT_EQ(messages.errors.size(), 2 * fullErrors);
      ASSERT_TRUE(timeline.BackOneInstruction());
      EXPECT_EQ(Reg(PC), backPc);
      // The run took its stages' time (a failed instruction counts no clocks), less the wait after the last.
      const int64_t stages = fullClocks + (full.failedStages >= 0 ? full.failedStages + 1 : 0);
      EXPECT_LE(clock.now, Time(static_cast<int64_t>(static_cast<double>(stages) / hz * 1e9)));
      messages.questions.clear();
      messages.errors.clear();
    }
  }
}

TEST_F(RunPaceTest, AClockLimitEndsThePacedRunAsItEndsAFullOne) {
  Load({kStay});
  pace = {20, &clock};
  RunOptions options;
  options.maxClocks = 7;
  options.pace = &pace;
  runner.SetRunFlag();
  const RunResult result = timeline.Run(pacedHooks, options);
  EXPECT_EQ(result.status, RunStatus::Stopped);
  EXPECT_TRUE(result.clockLimitReached);
  EXPECT_EQ(machine.clock.Total(), 9);  // the instruction that reaches the limit completes
}

TEST_F(RunPaceTest, EditsDuringAPacedRunWaitForTheNextInstruction) {
  Load({kCopyB});  // AC := B in its third stage, X's low byte := B in its fourth
  int32_t bInFirst = -1;
  int32_t xAfterFirst = -1;
  pacedHooks.onRefresh = [&] {
    if (timeline.DisplayClock() == 2) runner.Requests().WriteRegister("B", 0x33);
    if (timeline.DisplayClock() == 3) bInFirst = Reg(B);
    if (timeline.DisplayClock() == 4) xAfterFirst = Reg(X) & 0xFF;
  };
  RunAt(5, 1500ms);
  EXPECT_EQ(bInFirst, 0);
  EXPECT_EQ(xAfterFirst, 0);
  EXPECT_EQ(Reg(AC), 0x33);
  EXPECT_EQ(Reg(X) & 0xFF, 0x33);
}

}  // namespace

namespace {

// A run thread held up (a message box open for ten seconds) goes on at the
// frequency afterwards instead of making up for the time lost.
TEST_F(RunPaceTest, AfterAHoldUpTheRunGoesOnAtItsPace) {
  for (double hz : {10.0, 10'000.0}) {
    SCOPED_TRACE(hz);
    ResetMachineState();
    clock.now = 0s;
    Load({kStay});
    int64_t clocksAtHoldUp = -1;
    pacedHooks.onRefresh = [&] {
      if (clocksAtHoldUp >= 0 || clock.now < 500ms) return;
      clocksAtHoldUp = timeline.DisplayClock();
      clock.now += 10s;
      clock.stopAt = clock.now + 1s;
    };
    RunAt(hz);
    ASSERT_GE(clocksAtHoldUp, 0);
    const double after = static_cast<double>(machine.clock.Total() - clocksAtHoldUp);
    EXPECT_GE(after, hz - 3);
    EXPECT_LE(after, hz + 3 + hz * 0.002 + 1);
  }
}

}  // namespace
