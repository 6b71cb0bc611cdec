#pragma once
// A small instruction set and hooks for tests of the run loop.
#include <atomic>
#include <functional>
#include <limits>
#include <set>

#include "engine/control_step_trace.h"
#include "engine/run_controller.h"
#include "engine_fixture.h"
#include "machine/alu.h"

enum TestOpcode : uint8_t {
  kNop = 0x00,    // fetch only: 2 clocks
  kHalt = 0x01,   // H := 1: 3 clocks
  kStay = 0x02,   // PC back to itself: 3 clocks
  kSpin = 0x03,   // stage 2 jumps to itself for ever
  kCopyB = 0x04,  // AC := B in stage 2, X low byte := B in stage 3, PC back to itself
};

class CountingHooks : public RunHooks {
 public:
  void AfterInstruction() override {
    instructions.fetch_add(1, std::memory_order_relaxed);
    if (onInstruction) onInstruction();
  }
  bool HasBreakpoint(int32_t pc) override { return breakpoints.count(pc) > 0; }

  std::atomic<int64_t> instructions{0};
  std::set<int32_t> breakpoints;
  std::function<void()> onInstruction;  // runs on the run thread
};

class RunFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Define(kNop, WithFetch({}), "NOP");
    Define(kHalt, WithFetch({{Halt()}}), "HALT");
    Define(kStay, WithFetch({{Dec(PC)}}), "STAY");
    Define(kSpin, WithFetch({{Jump(2)}}), "SPIN");
    Define(kCopyB, WithFetch({{Dec(PC), Alu(AC, B, AluPass, B)}, {MakeOp(MicroOpKind::ToLowByte, X, B)}}), "COPY");
  }

  void Load(std::initializer_list<uint8_t> bytes) {
    int32_t address = 0;
    for (uint8_t byte : bytes) machine.memory[address++] = byte;
  }

  void ResetMachineState() {
    for (int32_t i = 0; i < machine.registers.Count(); ++i) SetReg(i, 0);
    machine.halt = 0;
    machine.clock.Reset();
    for (uint8_t& byte : machine.memory) byte = 0;
    hooks.instructions = 0;
  }

  // A run without a limit of its own still ends: a fault in the loop fails the
  // test instead of hanging it.
  RunResult RunNow(RunOptions options = {}) {
    if (options.maxClocks == std::numeric_limits<int64_t>::max()) options.maxClocks = kTestClockLimit;
    runner.SetRunFlag();
    return runner.Run(hooks, options);
  }

  static constexpr int64_t kTestClockLimit = 10'000'000;

  RunController runner{machine};
  CountingHooks hooks;
};
