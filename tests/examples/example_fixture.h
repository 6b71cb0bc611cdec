#pragma once
// The example instruction set, loaded and checked, and a way to take a program
// from assembly through Reset to its halt the way the run thread does.
#include <string>
#include <utility>
#include <vector>

#include "assembler/assembler.h"
#include "engine/machine_commands.h"
#include "engine/run_controller.h"
#include "isa/checker.h"
#include "isa/instruction.h"
#include "support/core_fixture.h"

// Built by appending: GCC 12 warns falsely (array-bounds) on the concatenated
// temporaries of a literal this long.
inline std::string ExamplePath(const std::string& name) {
  std::string path = QUILLON_EXAMPLES_DIR;
  path += '/';
  path += name;
  return path;
}

class NoDevices : public RunHooks {
 public:
  void AfterInstruction() override {}
  bool HasBreakpoint(int32_t) override { return false; }
};

// Registers by name and memory bytes by address that a run must leave behind.
struct FinalState {
  std::vector<std::pair<const char*, int32_t>> registers;
  std::vector<std::pair<int32_t, int32_t>> memory;
  int32_t flags = -1;  // S:Z:C as a flag word; -1 leaves the flags unchecked
  int64_t clocks = -1;  // -1 leaves the clock count unchecked
};

class ExampleFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ASSERT_EQ(LoadInstructions(ExamplePath("kvt3.ops")), 1);
    ASSERT_EQ(CheckControlSteps(), 1);
    machine.maxOpcode = g_maxOpcode;
    ASSERT_TRUE(messages.errors.empty()) << messages.errors.front();
  }
  void TearDown() override {
    ClearInstructions();
    CoreFixture::TearDown();
  }

  // Reset, then the run loop until the halt; fails the test on anything else.
  RunResult RunToHalt(int64_t maxClocks = 100'000'000) {
    EXPECT_EQ(assembled, 1);
    ResetMachine(machine);
    RunController controller(machine);
    NoDevices devices;
    controller.SetRunFlag();
    RunOptions options;
    options.maxClocks = maxClocks;
    const RunResult result = controller.Run(devices, options);
    EXPECT_EQ(result.status, RunStatus::Halted);
    EXPECT_FALSE(result.clockLimitReached);
    return result;
  }

  void ExpectState(const FinalState& expected) {
    for (const auto& [name, value] : expected.registers) EXPECT_EQ(machine.GetRegister(name), value) << name;
    for (const auto& [address, value] : expected.memory) {
      EXPECT_EQ(machine.memory[address], value) << "address " << address;
    }
    if (expected.clocks >= 0) {
      EXPECT_EQ(machine.clock.Total(), expected.clocks);
    }
    if (expected.flags >= 0) {
      EXPECT_EQ(g_flags, static_cast<uint32_t>(expected.flags)) << "S:Z:C";
    }
    EXPECT_TRUE(messages.errors.empty()) << messages.errors.front();
    EXPECT_TRUE(messages.questions.empty());
  }

  CAssembler assembler;
  int32_t assembled = 0;
};
