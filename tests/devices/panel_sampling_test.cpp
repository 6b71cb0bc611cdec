// The run's sampling of both panels' models: told that memory did not change,
// it skips what would repeat the last sampling, and what the panels show stays
// what sampling after every instruction shows.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "devices/panel_sampling.h"

namespace {

// A window thread's view of the two panels: what the LED panel selects and
// the matrix's tick takes.
struct Panels {
  Panels() {
    led.MarkShown();
    matrix.MarkShown();
  }
  LedPanelModel led;
  MatrixPanelModel matrix;
};

// Random instructions (some write one of the watched bytes or another),
// address changes and the window thread's selections and takings, applied
// alike to panels sampled after every instruction and to panels sampled by
// PanelSampling, told of each write.
TEST(PanelSamplingTest, SkippingWhenMemoryStaysShowsWhatSamplingEveryInstructionShows) {
  std::mt19937 random(20270102);
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  constexpr std::array<int32_t, 7> kAddresses = {0x1C0, 0x1C1, 0x1C2, 0x1FE, 0x1FF, 0x010, -1};
  std::array<uint8_t, 512> memory{};
  Panels every;
  Panels sampled;
  const auto setAddresses = [&](int which, int32_t address) {
    for (Panels* panels : {&every, &sampled}) {
      switch (which) {
        case 0: panels->led.SetAddress1(address); break;
        case 1: panels->led.SetAddress0(address); break;
        case 2: panels->led.SetBitRowAddress(address); break;
        case 3: panels->matrix.SetDataAddress(address); break;
        default: panels->matrix.SetColumnAddress(address); break;
      }
    }
  };
  for (int which = 0; which < 5; ++which) setAddresses(which, kAddresses[static_cast<size_t>(which)]);
  // Joined with the addresses set, as a run finds them.
  PanelSampling sampling;
  ASSERT_TRUE(sampling.JoinLed(sampled.led, memory.data()));
  ASSERT_TRUE(sampling.JoinMatrix(sampled.matrix, memory.data()));
  ASSERT_FALSE(sampling.JoinLed(every.led, memory.data())) << "one model of each kind";
  bool first = true;
  for (int event = 0; event < 20000; ++event) {
    SCOPED_TRACE(event);
    const int kind = pick(100);
    if (event % 5000 == 2500) {
      // No address left: the LED panel's recording records that too.
      for (int which = 0; which < 5; ++which) setAddresses(which, -1);
    } else if (kind < 3) {
      setAddresses(pick(5), kAddresses[static_cast<size_t>(pick(7))]);
    } else if (kind < 6) {
      ASSERT_EQ(every.led.Select(), sampled.led.Select());
      ASSERT_EQ(every.led.LeftDigit(), sampled.led.LeftDigit());
      ASSERT_EQ(every.led.RightDigit(), sampled.led.RightDigit());
      ASSERT_EQ(every.led.LitLeds(), sampled.led.LitLeds());
    } else if (kind < 9) {
      ASSERT_EQ(every.matrix.TakeAccumulated(), sampled.matrix.TakeAccumulated());
    } else {
      // An instruction: a third of them write memory.
      const bool writes = kind < 40;
      if (writes) {
        const int32_t address = kAddresses[static_cast<size_t>(pick(6))];
        memory[static_cast<size_t>(address)] = static_cast<uint8_t>(pick(4) == 0 ? 0 : random());
      }
      every.led.Record(memory.data());
      every.matrix.Accumulate(memory.data());
      sampling.AfterInstruction(writes || first);
      first = false;
    }
  }
}

}  // namespace
