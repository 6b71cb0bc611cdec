// A paced run hands the machine over to the viewer's thread between control
// steps: the viewer reads it while the run thread waits, and closing the
// handover (Stop, the run's end) lets the run go on and drops what was asked.
// Run in the ThreadSanitizer set, where a read outside the handover shows.
#include "session/view_handover.h"

#include <chrono>
#include <deque>
#include <thread>

#include "engine/run_pace.h"
#include "session_fixture.h"

namespace {

using namespace std::chrono_literals;

// Virtual time that passes only by waiting; the run thread alone uses it.
class InstantClock final : public PaceClock {
 public:
  Time Now() override { return now_; }
  void WaitUntil(Time deadline) override { now_ = std::max(now_, deadline); }
  void Wake() override {}

 private:
  Time now_{};
};

// The viewer's queue of posted calls.
class CallQueue {
 public:
  void Post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  // Runs what has been posted; false when nothing had.
  bool RunPosted() {
    std::deque<std::function<void()>> calls;
    {
      std::lock_guard lock(mutex_);
      calls.swap(calls_);
    }
    for (auto& call : calls) call();
    return !calls.empty();
  }
  bool Empty() {
    std::lock_guard lock(mutex_);
    return calls_.empty();
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> calls_;
};

class ViewHandoverTest : public SessionFixture {
 protected:
  // Starts a paced run of at most `clocks` on a thread of its own.
  void StartRun(int64_t clocks, double hz) {
    Load(kLoopProgram);
    ASSERT_TRUE(session->Reset());
    pace = {hz, &clock};
    options.pace = &pace;
    options.maxClocks = clocks;
    ASSERT_EQ(session->BeginRun({&follower}), RunStart::Started);
    runner = std::thread([this] {
      result = session->Run(options);
      ended.store(true);
    });
  }
  void EndRun() {
    runner.join();
    session->EndRun();
  }

  CallQueue queue;
  std::vector<int64_t> shownClocks;
  std::vector<int32_t> shownAc;
  ViewHandover handover{[this](std::function<void()> call) { queue.Post(std::move(call)); },
                        [this] {
                          shownClocks.push_back(session->DisplayClock());
                          shownAc.push_back(session->Machine().GetRegister("AC"));
                        }};
  ViewHandoverFollower follower{handover};
  InstantClock clock;
  RunPace pace;
  RunOptions options;
  RunResult result;
  std::atomic<bool> ended{false};
  std::thread runner;
};

TEST_F(ViewHandoverTest, TheViewerSeesEveryControlStepOfAStagePacedRun) {
  handover.Open();
  StartRun(40, 100);
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (!ended.load() && std::chrono::steady_clock::now() < give_up) {
    if (!queue.RunPosted()) std::this_thread::sleep_for(100us);
  }
  handover.Close();
  EndRun();
  queue.RunPosted();
  EXPECT_TRUE(result.clockLimitReached);
  ASSERT_GE(shownClocks.size(), 40u);
  for (size_t i = 0; i < shownClocks.size(); ++i) EXPECT_EQ(shownClocks[i], static_cast<int64_t>(i) + 1) << i;
  // INC AC counts on: what the viewer read never goes back.
  EXPECT_TRUE(std::is_sorted(shownAc.begin(), shownAc.end()));
  EXPECT_GT(shownAc.back(), 0);
}

TEST_F(ViewHandoverTest, ClosingLetsTheRunGoOnAndDropsWhatWasAsked) {
  handover.Open();
  StartRun(200, 100);
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (queue.Empty() && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(100us);
  ASSERT_FALSE(queue.Empty());  // the run thread waits for its first showing
  handover.Close();
  EndRun();
  EXPECT_TRUE(result.clockLimitReached);
  // The showing asked for is still queued; opened again for another run, it
  // shows nothing, as it would read a machine that no longer waits.
  handover.Open();
  EXPECT_TRUE(queue.RunPosted());
  EXPECT_TRUE(shownClocks.empty());
  handover.Close();
}

TEST_F(ViewHandoverTest, StopDuringAWaitForTheViewerEndsTheRun) {
  handover.Open();
  StartRun(1'000'000, 1000);
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (shownClocks.size() < 3 && std::chrono::steady_clock::now() < give_up) {
    if (!queue.RunPosted()) std::this_thread::sleep_for(100us);
  }
  // As the window does on Stop: the run flag, then the handover.
  session->RequestStop();
  handover.Close();
  EndRun();
  EXPECT_EQ(result.status, RunStatus::Stopped);
  EXPECT_FALSE(result.clockLimitReached);
  EXPECT_GE(shownClocks.size(), 3u);
}

}  // namespace
