// The panels' hand-over between the run thread and the window thread's timer,
// with real threads (ThreadSanitizer runs these).
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "devices/led_panel_model.h"
#include "devices/matrix_panel_model.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeLimit = std::chrono::seconds(20);

constexpr int32_t kData = 0x1FE;
constexpr int32_t kColumn = 0x1FF;

// Phase after phase, the run thread lights every one of the 128 LEDs once, each
// in an accumulate of its own, while the timer thread takes and clears without
// pause. Between phases the run thread waits for one take that starts after its
// last write; the union of the takes of a phase must then be all 128 LEDs.
TEST(PanelThreads, NoAccumulatedBitIsLostToTheTimersTakeAndClear) {
  MatrixPanelModel model;
  model.SetDataAddress(kData);
  model.SetColumnAddress(kColumn);
  constexpr int kPhases = 400;
  std::atomic<int> finishedPhase{-1};  // written by the run thread
  std::atomic<int> checkedPhase{-1};   // written by the timer thread
  std::atomic<bool> timeUp{false};
  const Clock::time_point deadline = Clock::now() + kTimeLimit;

  std::array<int, kPhases> complete{};
  std::thread timer([&] {
    MatrixPanelModel::Columns seen{};
    for (int phase = 0; phase < kPhases && !timeUp.load();) {
      const bool last = finishedPhase.load(std::memory_order_acquire) == phase;
      const MatrixPanelModel::Columns taken = model.TakeAccumulated();
      for (int c = 0; c < MatrixPanelModel::kColumns; ++c) seen[c] |= taken[c];
      if (!last) continue;
      complete[phase] = 1;
      for (uint8_t column : seen) complete[phase] &= column == 0xFF ? 1 : 0;
      seen = {};
      checkedPhase.store(phase, std::memory_order_release);
      ++phase;
    }
  });

  std::array<uint8_t, 512> memory{};
  for (int phase = 0; phase < kPhases; ++phase) {
    for (int bit = 0; bit < MatrixPanelModel::kRows; ++bit) {
      for (int c = 0; c < MatrixPanelModel::kColumns; ++c) {
        memory[kColumn] = static_cast<uint8_t>(c | 0x30);
        memory[kData] = static_cast<uint8_t>(1 << bit);
        model.Accumulate(memory.data());
      }
    }
    finishedPhase.store(phase, std::memory_order_release);
    while (checkedPhase.load(std::memory_order_acquire) < phase) {
      if (Clock::now() > deadline) timeUp.store(true);
      if (timeUp.load()) break;
      std::this_thread::yield();
    }
    if (timeUp.load()) break;
  }
  timer.join();
  ASSERT_FALSE(timeUp.load());
  int lost = 0;
  for (int phase = 0; phase < kPhases; ++phase) lost += complete[phase] == 1 ? 0 : 1;
  EXPECT_EQ(lost, 0) << "phases with a lost LED";
}

// The run thread records after every instruction while the window thread
// selects, switches the mode and moves the addresses; at the end the selection
// follows the last memory bytes.
TEST(PanelThreads, LedRecordingAndSelectionShareNoFrameState) {
  LedPanelModel model;
  model.MarkShown();
  model.SetAddress1(0x1C0);
  model.SetAddress0(0x1C1);
  model.SetBitRowAddress(0x1C2);
  std::atomic<bool> stop{false};
  std::array<uint8_t, 512> memory{};
  std::thread run([&] {
    for (uint32_t i = 0; !stop.load(std::memory_order_relaxed); ++i) {
      memory[0x1C0 + i % 3] = static_cast<uint8_t>(i);
      model.Record(memory.data());
    }
    memory[0x1C0] = 0x06;
    memory[0x1C1] = 0x5B;
    memory[0x1C2] = 0x81;
    model.Record(memory.data());
  });
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(200);
  for (int i = 0; Clock::now() < end; ++i) {
    model.Select();
    if (i % 50 == 0) {
      model.SetMode(i % 100 == 0 ? LedPanelModel::DigitMode::Data : LedPanelModel::DigitMode::Pattern);
      model.SetAddress0(0x1C1 - (i / 50) % 2);
    }
  }
  stop.store(true);
  run.join();
  model.SetMode(LedPanelModel::DigitMode::Pattern);
  model.SetAddress0(0x1C1);
  model.Record(memory.data());
  model.Select();
  EXPECT_EQ(model.LeftDigit(), 0x06);
  EXPECT_EQ(model.RightDigit(), 0x5B);
  EXPECT_EQ(model.LitLeds(), 0x81);
}

}  // namespace
