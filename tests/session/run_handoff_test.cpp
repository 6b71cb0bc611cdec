// The hand-off between a run thread and the window, without Qt: the test plays
// the window's part. It queues register and memory edits during the run, reads
// the clock as the frequency display does, has Stop pressed from another thread,
// and takes the run's end as a posted report; the hooks read what the panels read
// after every instruction. Repeated with varied timing, so that an ordering fault
// between the threads shows, and in the ThreadSanitizer set.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "session_fixture.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 5s;

// The window's message queue: the run thread posts, the window thread takes.
class PostedReports {
 public:
  void Post(const RunResult& result) {
    {
      std::lock_guard lock(mutex_);
      reports_.push_back(result);
    }
    posted_.notify_one();
  }
  std::optional<RunResult> Take() {
    std::unique_lock lock(mutex_);
    if (!posted_.wait_for(lock, kPatience, [this] { return !reports_.empty(); })) return std::nullopt;
    const RunResult result = reports_.front();
    reports_.pop_front();
    return result;
  }
  bool Empty() {
    std::lock_guard lock(mutex_);
    return reports_.empty();
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<RunResult> reports_;
};

// What the panels do after every instruction, on the run thread: read the bytes
// and registers they show. The edits are numbered 1, 2, ..., so what they see
// must never go back.
class PanelHooks : public RunFollower {
 public:
  explicit PanelHooks(CMachine& machine) : machine_(machine) {}
  void AfterInstruction() override {
    const int32_t shownByte = machine_.memory[kShownAddress];
    const int32_t shownRegister = machine_.GetRegister("X");
    if (shownByte < lastByte_ || shownRegister < lastRegister_) wentBack = true;
    lastByte_ = shownByte;
    lastRegister_ = shownRegister;
    instructions.fetch_add(1, std::memory_order_relaxed);
  }

  static constexpr int32_t kShownAddress = 0x1F0;
  std::atomic<int64_t> instructions{0};
  bool wentBack = false;  // read by the window after the report only

 private:
  CMachine& machine_;
  int32_t lastByte_ = 0;
  int32_t lastRegister_ = 0;
};

template <class Done>
bool WaitFor(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

using RunHandoffTest = SessionFixture;

TEST_F(RunHandoffTest, EditsStopAndTheRunEndReportArriveInOrder) {
  Load(kLoopProgram);
  CMachine& machine = session->Machine();
  std::mt19937 random(18);
  constexpr int kRuns = 150;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(session->Reset());
    ASSERT_TRUE(session->Requests().WriteRegister("X", 0)) << "no run yet: at once";
    ASSERT_TRUE(session->Requests().WriteMemory(PanelHooks::kShownAddress, 0));
    PanelHooks hooks(machine);
    PostedReports reports;
    const int edits = std::uniform_int_distribution<int>(1, 40)(random);
    const int stopAfter = std::uniform_int_distribution<int>(0, edits)(random);

    // Start: busy, run flag set before the thread, as the Run button does.
    ASSERT_EQ(session->BeginRun({&hooks}), RunStart::Started);
    std::thread runThread([&] { reports.Post(session->Run({.maxClocks = 2'000'000'000})); });
    ASSERT_TRUE(WaitFor([&] { return hooks.instructions.load() > 0; }));

    // Stop comes from a thread of its own, somewhere among the edits.
    std::atomic<int> queued{0};
    std::thread stopper([&] {
      WaitFor([&] { return queued.load() >= stopAfter; });
      session->RequestStop();
    });
    int64_t lastClock = 0;
    bool clockWentBack = false;
    for (int edit = 1; edit <= edits; ++edit) {
      // Deferred during the run, at once after its end: either way applied in order.
      session->Requests().WriteRegister("X", edit);
      session->Requests().WriteMemory(PanelHooks::kShownAddress, edit);
      queued.store(edit);
      const int64_t clock = machine.clock.Total();  // the once-a-second frequency reading
      if (clock < lastClock) clockWentBack = true;
      lastClock = clock;
      if (edit % 8 == 0) std::this_thread::sleep_for(20us);
    }
    stopper.join();

    // The run-end report, handled on the window thread.
    const std::optional<RunResult> report = reports.Take();
    runThread.join();
    ASSERT_TRUE(report.has_value()) << "the run did not end after Stop";
    session->EndRun();
    EXPECT_EQ(report->status, RunStatus::Stopped);
    EXPECT_FALSE(report->clockLimitReached);
    EXPECT_GE(report->durationMs, 0);
    EXPECT_TRUE(reports.Empty()) << "one report per run";
    EXPECT_FALSE(hooks.wentBack) << "an edit was applied out of order";
    EXPECT_FALSE(clockWentBack);
    EXPECT_EQ(machine.GetRegister("X"), edits) << "an edit was lost";
    EXPECT_EQ(machine.memory[PanelHooks::kShownAddress], edits) << "an edit was lost";
    EXPECT_EQ(machine.registers.nextValues, machine.registers.values);
    EXPECT_TRUE(session->Requests().WriteRegister("X", 0)) << "after the report edits apply at once";
    if (HasFailure()) break;
  }
  EXPECT_TRUE(messages.errors.empty());
}

}  // namespace
