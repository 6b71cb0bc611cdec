// What the run thread pays per instruction for the two panels' hooks: the LED
// panel's recording and the dot-matrix panel's accumulate, the latter both
// on a scan that repeats its bits (the common case) and on changing bits.
#include <benchmark/benchmark.h>

#include <array>

#include "devices/led_panel_model.h"
#include "devices/matrix_panel_model.h"

namespace {

void BM_LedRecord(benchmark::State& state) {
  std::array<uint8_t, 512> memory{};
  LedPanelModel model;
  model.SetAddress1(0x1C0);
  model.SetAddress0(0x1C1);
  model.SetBitRowAddress(0x1C2);
  uint8_t i = 0;
  for (auto _ : state) {
    memory[0x1C0] = ++i;
    model.Record(memory.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LedRecord);

void BM_MatrixAccumulateRepeatedBits(benchmark::State& state) {
  std::array<uint8_t, 512> memory{};
  MatrixPanelModel model;
  model.SetDataAddress(0x1FE);
  model.SetColumnAddress(0x1FF);
  memory[0x1FE] = 0xBE;
  uint8_t i = 0;
  for (auto _ : state) {
    memory[0x1FF] = static_cast<uint8_t>(++i & 0x0F);
    model.Accumulate(memory.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MatrixAccumulateRepeatedBits);

void BM_MatrixAccumulateNewBits(benchmark::State& state) {
  std::array<uint8_t, 512> memory{};
  MatrixPanelModel model;
  model.SetDataAddress(0x1FE);
  model.SetColumnAddress(0x1FF);
  uint8_t i = 0;
  for (auto _ : state) {
    memory[0x1FE] = static_cast<uint8_t>(1 << (++i & 7));
    model.Accumulate(memory.data());
    // Cleared every time, so every OR adds a bit (a tick after each instruction).
    if ((i & 7) == 7) benchmark::DoNotOptimize(model.TakeAccumulated());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MatrixAccumulateNewBits);

}  // namespace
