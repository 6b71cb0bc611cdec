/*
 * Times one ALU addition whose result feeds the next, making a chain of dependent calls.
 */
#include <benchmark/benchmark.h>

#include "machine/alu.h"
#include "machine/machine_context.h"

static void BM_AluAdd16(benchmark::State& state) {
  int32_t value = 0;
  for (auto _ : state) {
    value = AluCompute(16, value, AluAdd, 0x1234, 16, 8);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_AluAdd16);
