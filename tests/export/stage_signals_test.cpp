// The stage signal model against the executor: one stage of an instruction, run
// by the control stepper on a machine whose registers all hold different bytes,
// must change every register, the memory byte, the halt flag, the flags and the
// next stage exactly as the model's signals say. A model that names the wrong
// source, ALU operation, width or byte shows as a register that differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "decoder_fixture.h"
#include "engine/control_stepper.h"
#include "export/stage_signals.h"
#include "machine/alu.h"
#include "random_ops.h"

namespace {

bool Holds(const SignalCondition& condition, uint32_t flags) {
  return (flags & condition.mask) == condition.value;
}

class StageSignalsTest : public DecoderFixture {
 protected:
  int32_t At(const char* name) const { return machine.registers.Find(name); }
  int32_t Width(int32_t index) const { return machine.registers.entries[static_cast<size_t>(index)].width; }
  bool IsPair(int32_t index) const { return machine.registers.entries[static_cast<size_t>(index)].kind == Composite; }

  // Every register a byte of its own, MAR and PC inside memory and apart.
  void SetDistinctValues(RandomOps& random, uint8_t opcode) {
    std::vector<int32_t> bytes(255);
    std::iota(bytes.begin(), bytes.end(), 1);
    std::shuffle(bytes.begin(), bytes.end(), std::mt19937(static_cast<uint32_t>(random.Int(0, 1 << 30))));
    size_t next = 0;
    for (int32_t i = 0; i < machine.registers.Count(); ++i) {
      if (IsPair(i)) continue;
      int32_t value = bytes[next++];
      if (Width(i) == 16) value |= bytes[next++] << 8;
      machine.registers.values[static_cast<size_t>(i)] = value;
    }
    int32_t& pc = machine.registers.values[static_cast<size_t>(At("PC"))];
    int32_t& mar = machine.registers.values[static_cast<size_t>(At("MAR"))];
    pc &= 0x1FF;
    mar = (mar & 0x1FF) == pc ? (pc ^ 0x100) : (mar & 0x1FF);
    machine.registers.nextValues = machine.registers.values;
    for (uint8_t& byte : machine.memory) byte = static_cast<uint8_t>(random.Int(0, 255));
    machine.memory[static_cast<size_t>(pc)] = opcode;
    machine.halt = 0;
    g_flags = static_cast<uint32_t>(random.Int(0, 7));
  }

  int32_t Read(const std::vector<int32_t>& values, int32_t index) const {
    if (!IsPair(index)) return values[static_cast<size_t>(index)];
    return values[static_cast<size_t>(At("MDRH"))] * 256 + values[static_cast<size_t>(At("MDR"))];
  }

  int32_t Compute(const AluSignal& alu, const std::vector<int32_t>& values) const {
    const int32_t left = alu.left >= 0 ? Read(values, alu.left) : 0;
    const int32_t right = alu.right >= 0 ? Read(values, alu.right) : 0;
    return AluCompute(alu.width, left, alu.function, right, alu.leftWidth, alu.rightWidth);
  }

  static void Store(int32_t& target, int32_t value, uint32_t bytes) {
    if (bytes == kWholeRegister) {
      target = value;
    } else {
      target = static_cast<int32_t>((static_cast<uint32_t>(target) & ~bytes) | (static_cast<uint32_t>(value) & bytes));
    }
  }

  // Runs stage `stage` of `instruction` alone (the others emptied) and compares.
  void CheckStage(CInstruction& instruction, int32_t stage, RandomOps& random) {
    SCOPED_TRACE(instruction.name + ", stage " + std::to_string(stage));
    const StageSignals signals = SignalsOfStage(instruction, stage, machine);
    const std::vector<StageList> kept = instruction.stages;
    for (size_t s = 0; s < instruction.stages.size(); ++s) {
      if (static_cast<int32_t>(s) != stage) instruction.stages[s].clear();
    }
    SetDistinctValues(random, static_cast<uint8_t>(instruction.opcode));
    const std::vector<int32_t> before = machine.registers.values;
    const uint32_t flags = g_flags;
    const int32_t mar = before[static_cast<size_t>(At("MAR"))];
    const int32_t mdr = before[static_cast<size_t>(At("MDR"))];
    // A read and a write of memory in one stage: let either order read the same byte.
    if (!signals.memoryWrites.empty()) machine.memory[static_cast<size_t>(mar)] = static_cast<uint8_t>(mdr & 0xFF);
    const uint8_t memoryBefore = machine.memory[static_cast<size_t>(mar)];

    std::vector<int32_t> expected = before;
    uint8_t memoryAfter = memoryBefore;
    int32_t halt = 0;
    int32_t nextStage = stage + 1;
    g_nextFlags = flags;
    std::vector<int32_t> results;
    for (const AluSignal& alu : signals.alu) results.push_back(Holds(alu.condition, flags) ? Compute(alu, before) : 0);
    uint32_t expectedFlags = g_nextFlags;
    for (const FlagWrite& write : signals.flagWrites) {
      if (!Holds(write.condition, flags)) continue;
      expectedFlags = write.set ? (expectedFlags | write.mask) : (expectedFlags & ~write.mask);
    }
    for (const RegisterLoad& load : signals.loads) {
      if (!Holds(load.condition, flags)) continue;
      int32_t& target = expected[static_cast<size_t>(load.dest)];
      switch (load.source) {
        case LoadSource::Register: {
          const int32_t value = Read(before, load.sourceRegister);
          Store(target, load.bytes == 0xFF00u ? (value & 0xFF) << 8 : value, load.bytes);
          break;
        }
        case LoadSource::LowByte: target = Read(before, load.sourceRegister) & 0xFF; break;
        case LoadSource::HighByte: target = (Read(before, load.sourceRegister) >> 8) & 0xFF; break;
        case LoadSource::Memory: target = memoryBefore; break;
        case LoadSource::Increment: target = before[static_cast<size_t>(load.dest)] + 1; break;
        case LoadSource::Decrement: target = before[static_cast<size_t>(load.dest)] - 1; break;
        case LoadSource::Alu: {
          const auto alu = std::find_if(signals.alu.begin(), signals.alu.end(),
                                        [&](const AluSignal& use) { return use.dest == load.dest; });
          ASSERT_NE(alu, signals.alu.end());
          Store(target, results[static_cast<size_t>(alu - signals.alu.begin())], load.bytes);
          break;
        }
      }
    }
    for (const SignalCondition& write : signals.memoryWrites) {
      if (Holds(write, flags)) memoryAfter = static_cast<uint8_t>(mdr & 0xFF);
    }
    for (const ValueWrite& write : signals.haltWrites) {
      if (Holds(write.condition, flags)) halt = write.value;
    }
    for (const ValueWrite& jump : signals.jumps) {
      if (Holds(jump.condition, flags)) nextStage = jump.value;
    }
    g_flags = flags;

    ControlStepper stepper(machine);
    for (int32_t s = 0; s <= stage; ++s) stepper.StepStage();
    instruction.stages = kept;

    for (int32_t i = 0; i < machine.registers.Count(); ++i) {
      if (IsPair(i)) continue;
      EXPECT_EQ(machine.registers.values[static_cast<size_t>(i)], expected[static_cast<size_t>(i)])
          << machine.registers.entries[static_cast<size_t>(i)].name;
    }
    EXPECT_EQ(machine.memory[static_cast<size_t>(mar)], memoryAfter);
    EXPECT_EQ(machine.halt, halt);
    // The ALU's flags and a flag written in the same stage depend on their order.
    if (signals.alu.empty() || signals.flagWrites.empty()) {
      EXPECT_EQ(g_flags, expectedFlags);
    }
    const bool ends = nextStage <= 0 || nextStage > instruction.maxStage;
    EXPECT_EQ(stepper.InProgress(), !ends);
    if (!ends) {
      EXPECT_EQ(stepper.NextStage(), nextStage);
    }
  }

  void CheckEveryStage(RandomOps& random) {
    machine.maxOpcode = g_maxOpcode;
    for (CInstruction* inst = g_instructions; inst != nullptr; inst = inst->next) {
      if (!inst->aliasName.empty()) continue;
      for (int32_t stage = 0; stage <= inst->maxStage; ++stage) CheckStage(*inst, stage, random);
    }
  }
};

TEST_F(StageSignalsTest, EveryStageOfTheExampleSetChangesTheMachineAsItsSignalsSay) {
  ASSERT_EQ(LoadInstructions(QUILLON_EXAMPLES_DIR "/kvt3.ops"), 1);
  ASSERT_EQ(CheckControlSteps(), 1);
  ASSERT_TRUE(messages.errors.empty()) << messages.errors.front();
  RandomOps random(31);
  CheckEveryStage(random);
}

TEST_F(StageSignalsTest, EveryStageOfRandomSetsChangesTheMachineAsItsSignalsSay) {
  for (uint32_t seed = 0; seed < 50; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomOps random(seed);
    const std::string ops = random.InstructionSet(random.Int(4, 12));
    LoadSet(ops);
    CheckEveryStage(random);
    ClearInstructions();
  }
}

// What the model names, for the forms whose meaning is easy to get wrong.
TEST_F(StageSignalsTest, SignalsNameTheSourceTheExecutorUses) {
  LoadSet("T\n\topcode 1\n\t3:B <-H MDRW, X <-H AC, WA <-H AC\n\t4&nz:AC <- AC + MDRW, PC <- inc, -> 0\n");
  const CInstruction& inst = *g_instructions;
  const StageSignals three = SignalsOfStage(inst, 3, machine);
  ASSERT_EQ(three.loads.size(), 3u);
  // List order is the reverse of the text.
  EXPECT_EQ(three.loads[0].source, LoadSource::Alu);
  EXPECT_EQ(three.loads[0].bytes, 0xFF00u);
  EXPECT_EQ(three.alu.at(0).function, AluPassHigh);
  EXPECT_TRUE(three.alu.at(0).transfer);
  EXPECT_EQ(three.loads[1].source, LoadSource::Register);
  EXPECT_EQ(three.loads[1].bytes, 0xFF00u);
  EXPECT_EQ(three.loads[2].sourceRegister, At("MDRH"));
  EXPECT_TRUE(three.loads[2].halfOfPair);

  const StageSignals four = SignalsOfStage(inst, 4, machine);
  ASSERT_EQ(four.alu.size(), 1u);
  EXPECT_EQ(four.alu[0].right, At("MDRW"));
  EXPECT_EQ(four.alu[0].width, 8);
  EXPECT_FALSE(four.alu[0].transfer);
  EXPECT_EQ(four.alu[0].condition.mask, 2u);
  EXPECT_EQ(four.alu[0].condition.value, 0u);
  ASSERT_EQ(four.jumps.size(), 1u);
  EXPECT_EQ(four.jumps[0].value, 0);
}

}  // namespace
