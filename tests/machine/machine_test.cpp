/*
 * Tests the state a new machine starts with, the delayed register writes, the two-part clock and
 * the publishing of a machine to the global context. Flags and registers are addressed by their
 * position in a table, and names are resolved to that position. A register write becomes visible
 * at CommitRegisters, so tests that read a value back must commit first.
 */
#include <gtest/gtest.h>

#include <thread>

#include "machine/machine.h"
#include "machine/machine_context.h"

namespace {

TEST(Machine, FlagTableAfterConstruction) {
  CMachine machine;
  ASSERT_EQ(machine.flagTable.size(), 3u);
  EXPECT_EQ(machine.FindFlag("C"), 0);
  EXPECT_EQ(machine.FindFlag("Z"), 1);
  EXPECT_EQ(machine.FindFlag("S"), 2);
  // A flag at index i has the mask 1 << i.
  EXPECT_EQ(machine.flagTable[0].mask, 1);
  EXPECT_EQ(machine.flagTable[1].mask, 2);
  EXPECT_EQ(machine.flagTable[2].mask, 4);
  EXPECT_EQ(machine.FindFlag("c"), -1);
  EXPECT_EQ(machine.carryIndex, 0);
  EXPECT_EQ(machine.zeroIndex, 1);
  EXPECT_EQ(machine.signIndex, 2);
}

TEST(Machine, RegisterTableAfterConstruction) {
  CMachine machine;
  struct Row {
    const char* name;
    int32_t kind;
    int32_t width;
  };
  const Row rows[] = {{"IR", Plain, 8},          {"PC", Plain, 16},  {"MAR", Plain, 16},
                      {"MDR", Plain, 8},         {"MDRH", Plain, 8}, {"MDRW", Composite, 16},
                      {"AC", Accumulator8, 8},   {"B", Plain, 8},    {"WA", Accumulator16, 16},
                      {"X", Plain, 16}};
  ASSERT_EQ(machine.registers.Count(), 10);
  // The order of the rows is part of the check, because pcIndex and the g_…Index globals are
  // positions in this table.
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(machine.registers.entries[i].name, rows[i].name);
    EXPECT_EQ(machine.registers.entries[i].kind, rows[i].kind);
    EXPECT_EQ(machine.registers.entries[i].width, rows[i].width);
    EXPECT_EQ(machine.registers.values[i], 0);
  }
  EXPECT_EQ(machine.pcIndex, 1);
  EXPECT_EQ(machine.halt, 0);
  EXPECT_EQ(machine.clock.Total(), 0);
  for (uint8_t byte : machine.memory) EXPECT_EQ(byte, 0);
}

TEST(Machine, AddRegisterKeepsExistingEntry) {
  CMachine machine;
  // The name PC is taken, so the kind and width passed here are ignored and the count stays at 10.
  machine.AddRegister("PC", 2, 8);
  EXPECT_EQ(machine.registers.Count(), 10);
  EXPECT_EQ(machine.registers.entries[1].kind, Plain);
  EXPECT_EQ(machine.registers.entries[1].width, 16);
}

TEST(Machine, UnknownNamesAreHarmless) {
  CMachine machine;
  // Unknown names read as 0 and writes to them are dropped. Register names are case-sensitive, so
  // "ac" does not reach AC.
  EXPECT_EQ(machine.GetRegister("ZZ"), 0);
  EXPECT_EQ(machine.GetRegister("ac"), 0);
  machine.SetRegister("ZZ", 5);
  machine.CommitRegisters();
  for (int32_t value : machine.registers.values) EXPECT_EQ(value, 0);
}

TEST(Machine, SetRegisterTakesEffectAtCommit) {
  CMachine machine;
  machine.SetRegister("AC", 7);
  EXPECT_EQ(machine.GetRegister("AC"), 0);
  machine.CommitRegisters();
  EXPECT_EQ(machine.GetRegister("AC"), 7);
  // Values are stored unreduced.
  machine.SetRegister("AC", 256);
  machine.CommitRegisters();
  EXPECT_EQ(machine.GetRegister("AC"), 256);
}

TEST(Machine, ClockCarriesAtOneBillion) {
  CMachine machine;
  // The high half counts billions: 999,999,998 + 3 is 1,000,000,001, which leaves 1 in the low
  // half and takes the high half from 4 to 5.
  machine.clock.Set(4, 999'999'998);
  machine.AddClocks(3);
  EXPECT_EQ(machine.clock.Low(), 1);
  EXPECT_EQ(machine.clock.High(), 5);
  machine.clock.Set(0, 999'999'999);
  machine.AddClocks(1);
  EXPECT_EQ(machine.clock.Low(), 0);
  EXPECT_EQ(machine.clock.High(), 1);
  EXPECT_EQ(machine.clock.Total(), 1'000'000'000);
}

TEST(Machine, ClockIsReadAsOneConsistentPair) {
  // The reader must never see a carried high half with an uncarried low half.
  CMachine machine;
  // Starting 1,000,000 below the carry, the 100th addition of 10,000 crosses it. The 2,000,000,000
  // clocks added in all make the high half change twice.
  machine.clock.Set(0, 999'000'000);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 200'000; ++i) machine.AddClocks(10'000);
    done = true;
  });
  int64_t last = 0;
  while (!done) {
    const int64_t now = machine.clock.Total();
    // A torn read would be off by a billion, so the total would jump back in this or the next
    // round.
    EXPECT_GE(now, last);
    last = now;
  }
  // Joining first makes sure that all additions are in the total checked below.
  writer.join();
  EXPECT_EQ(machine.clock.Total(), 999'000'000 + 200'000LL * 10'000);
}

// The context holds pointers to the machine's own members and to the caller's vector, not copies.
TEST(MachineContext, PublishPointsAtTheMachine) {
  CMachine machine;
  std::vector<int32_t> written;
  PublishMachineContext(machine, written);
  EXPECT_EQ(g_machine, &machine);
  EXPECT_EQ(g_registers, &machine.registers);
  EXPECT_EQ(g_memory, machine.memory);
  EXPECT_EQ(g_halt, &machine.halt);
  EXPECT_EQ(g_marIndex, 2);
  EXPECT_EQ(g_mdrIndex, 3);
  EXPECT_EQ(g_mdrhIndex, 4);
  EXPECT_EQ(g_writtenAddresses, &written);
}

}  // namespace
