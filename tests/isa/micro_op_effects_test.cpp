// What a micro-operation and a stage do, from micro-operations the checker
// compiled, and against the executor on random stages.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/control_stepper.h"
#include "engine/engine_fixture.h"
#include "engine/random_instructions.h"
#include "isa/checker.h"
#include "isa/instruction.h"
#include "isa/micro_op_effects.h"
#include "isa_fixture.h"

namespace {

// Register names with ".L"/".H" for a byte; "C", "Z", "S" for flags; "halt", "step".
std::string Names(const std::vector<int32_t>& reads, const RegisterTable& registers) {
  // Keeps the order of the list, so comparisons with this text also check the order in which reads
  // are reported.
  std::string text;
  for (int32_t r : reads) text += (text.empty() ? "" : " ") + registers.entries[static_cast<size_t>(r)].name;
  return text;
}

std::string Names(const std::vector<WriteTarget>& writes, const CMachine& machine) {
  std::string text;
  for (const WriteTarget& w : writes) {
    std::string name;
    switch (w.kind) {
      case TargetKind::Register:
        name = machine.registers.entries[static_cast<size_t>(w.index)].name;
        // The suffix appears only when the mask is exactly one byte. A write of both bytes gets
        // the bare name, the same as a whole register.
        if (w.bytes == kLowByte) name += ".L";
        if (w.bytes == kHighByte) name += ".H";
        break;
      case TargetKind::Flag: name = machine.flagTable[static_cast<size_t>(w.index)].name; break;
      case TargetKind::Halt: name = "halt"; break;
      case TargetKind::Step: name = "step"; break;
    }
    text += (text.empty() ? "" : " ") + name;
  }
  return text;
}

constexpr uint32_t kC = kCarryMask, kZ = kZeroMask, kS = kSignMask, kCZS = kC | kZ | kS;

// One micro-operation and its full expected description. reads and writes are in the form Names
// gives, and aluFlags are the flags the ALU operation changes, not those set directly by a step
// such as C <- 1.
struct ActionCase {
  const char* text;
  const char* reads;
  const char* writes;
  ValueRoute route;
  const char* alu;  // name and width ("+/8"), or "" without the ALU
  uint32_t aluFlags;
  MemoryAccess memory;
};

// GoogleTest finds this by argument-dependent lookup and prints the micro-operation for a failing
// parameter instead of the raw bytes of the struct.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.text; }

std::string AluText(const MicroOpAction& action) {
  return action.usesAlu ? action.alu.name + "/" + std::to_string(action.alu.width) : "";
}

class Describe : public IsaFixture, public ::testing::WithParamInterface<ActionCase> {};

// Each case goes through the loader and the checker first, because DescribeMicroOp works on the
// compiled form. The text is a single step at stage 2, hence stages[2][0].
TEST_P(Describe, WhatTheExecutorDoes) {
  const ActionCase& c = GetParam();
  ASSERT_EQ(LoadInstructionsFromText(StageTwoOf(c.text)), 1);
  ASSERT_EQ(CheckControlSteps(), 1);
  ASSERT_TRUE(messages.errors.empty()) << messages.errors[0];
  const CMicroOp& op = g_instructions->stages[2][0];
  const MicroOpAction action = DescribeMicroOp(op, machine.registers, machine.flagTable);
  EXPECT_EQ(Names(action.effects.reads, machine.registers), c.reads);
  EXPECT_EQ(Names(action.effects.writes, machine), c.writes);
  EXPECT_EQ(action.route, c.route);
  EXPECT_EQ(AluText(action), c.alu);
  // alu is read only when usesAlu is set; otherwise both the text and the flags are compared as
  // empty.
  EXPECT_EQ(action.usesAlu ? action.alu.flags : 0u, c.aluFlags);
  EXPECT_EQ(action.memory, c.memory);
  // Lint's view is the same reads and writes.
  const MicroOpEffects effects = EffectsOf(op, machine.registers);
  // EffectsOf gets no flag table, yet must report the same reads in the same order and the same
  // writes.
  EXPECT_EQ(effects.reads, action.effects.reads);
  EXPECT_EQ(Names(effects.writes, machine), c.writes);
}

using R = ValueRoute;
using M = MemoryAccess;

// The space after WR matters: "WR " writes memory and reads MAR and MDR, while "WR" has no effect
// at all. A byte moved into X touches one half, so X <- B writes X.L. Reading MDRW into B needs
// only MDR, but into PC or through the ALU it needs MDRH as well. inc and neg leave the carry
// alone, unlike the two-input operations and shifts.
INSTANTIATE_TEST_SUITE_P(
    Checked, Describe,
    ::testing::Values(
        ActionCase{"MAR <- PC", "PC", "MAR", R::Register, "", 0, M::None},
        ActionCase{"MDR <- mem", "MAR", "MDR", R::Memory, "", 0, M::Read},
        ActionCase{"WR ", "MAR MDR", "", R::None, "", 0, M::Write},
        ActionCase{"WR", "", "", R::None, "", 0, M::None},
        ActionCase{"PC <- inc", "PC", "PC", R::Increment, "", 0, M::None},
        ActionCase{"X <- dec", "X", "X", R::Decrement, "", 0, M::None},
        ActionCase{"X <- B", "B", "X.L", R::Register, "", 0, M::None},
        ActionCase{"X <-H B", "B", "X.H", R::Register, "", 0, M::None},
        ActionCase{"B <-H X", "X", "B", R::Register, "", 0, M::None},
        ActionCase{"B <- MDRW", "MDR", "B", R::Register, "", 0, M::None},
        ActionCase{"PC <- MDRW", "MDRH MDR", "PC", R::Register, "", 0, M::None},
        // A transfer into an accumulator goes through the ALU at the accumulator's width.
        ActionCase{"AC <- B", "B", "AC", R::Alu, "=/8", 0, M::None},
        ActionCase{"AC <- X", "X", "AC", R::Alu, "=/8", 0, M::None},
        ActionCase{"WA <- AC", "AC", "WA", R::Alu, "=/16", 0, M::None},
        ActionCase{"WA <-L AC", "AC", "WA.L", R::Alu, "=/16", 0, M::None},
        ActionCase{"WA <-H AC", "AC", "WA.H", R::Alu, "=h/16", 0, M::None},
        ActionCase{"AC <- MDRW", "MDRH MDR", "AC", R::Alu, "=/8", 0, M::None},
        ActionCase{"AC <- AC + B", "AC B", "AC", R::Alu, "+/8", kCZS, M::None},
        ActionCase{"WA <- WA - MDRW", "WA MDRH MDR", "WA", R::Alu, "-/16", kCZS, M::None},
        ActionCase{"AC <- AC & B", "AC B", "AC", R::Alu, "&/8", kCZS, M::None},
        // Shifts use the left input only, whatever stands on the right.
        ActionCase{"AC <- AC >> B", "AC", "AC", R::Alu, ">>/8", kCZS, M::None},
        ActionCase{"AC <- inc", "AC", "AC", R::Alu, "inc/8", kZ | kS, M::None},
        ActionCase{"WA <- neg", "WA", "WA", R::Alu, "neg/16", kZ | kS, M::None},
        // Without a destination the ALU works at the left input's width and only sets flags.
        ActionCase{"AC - B", "AC B", "", R::None, "-/8", kCZS, M::None},
        ActionCase{"WA - X", "WA X", "", R::None, "-/16", kCZS, M::None},
        ActionCase{"C <- 1", "", "C", R::None, "", 0, M::None},
        ActionCase{"Z <- 0", "", "Z", R::None, "", 0, M::None},
        ActionCase{"H <- 1", "", "halt", R::None, "", 0, M::None},
        ActionCase{"-> 3", "", "step", R::None, "", 0, M::None}));

TEST_F(IsaFixture, FlagJumpAndHaltDetails) {
  // Six steps in one stage, each checked for details that the table above does not compare. They
  // are stored in reverse, so WR is actions[0] and C <- 1 is actions[5].
  ASSERT_EQ(LoadInstructionsFromText(StageTwoOf("C <- 1, Z <- 0, H <- 1, -> 4, X <-H B, WR ")), 1);
  ASSERT_EQ(CheckControlSteps(), 1);
  std::vector<MicroOpAction> actions;
  for (const CMicroOp& op : g_instructions->stages[2]) {
    actions.push_back(DescribeMicroOp(op, machine.registers, machine.flagTable));
  }
  ASSERT_EQ(actions.size(), 6u);  // list order: the last written first
  // The words lose the trailing space, but the action is still the memory write, as DoesNothing
  // confirms.
  EXPECT_EQ(actions[0].words, "WR");
  EXPECT_FALSE(actions[0].DoesNothing());
  // Registers are identified by their index in the register table.
  EXPECT_EQ(actions[1].source, 7);  // B
  EXPECT_EQ(actions[1].sourceBytes, kLowByte);
  EXPECT_EQ(actions[1].destinationBytes, kHighByte);
  EXPECT_TRUE(actions[2].jumps);
  EXPECT_EQ(actions[2].jumpStage, 4);
  EXPECT_TRUE(actions[3].setsHalt);
  EXPECT_EQ(actions[3].haltValue, 1);
  // A flag set to 0 counts as changed just like one set to 1, so FlagsChanged has to include
  // flagsCleared.
  EXPECT_EQ(actions[4].flagsCleared, kZ);
  EXPECT_EQ(actions[4].FlagsChanged(), kZ);
  EXPECT_EQ(actions[5].flagsSet, kC);
}

TEST(AluFlags, AsTheOperationTableHasThem) {
  // Indexed by operation code, so an operation added to the table needs an entry at its place
  // here. The first and the last code change no flags, and the four before the last change Z and S
  // but not C.
  const uint32_t expected[] = {0, kCZS, kCZS, kCZS, kCZS, kCZS, kCZS, kCZS, kCZS, kCZS, kCZS, kCZS, kCZS,
                               kZ | kS, kZ | kS, kZ | kS, kZ | kS, 0};
  for (int32_t code = 0; code < kAluOpCount; ++code) EXPECT_EQ(AluFlagsOf(code), expected[code]) << code;
  // A code below the table yields no flags instead of reading outside it.
  EXPECT_EQ(AluFlagsOf(-1), 0u);
}

struct ConditionCase {
  const char* condition;
  uint32_t flags;
  bool holds;
};

TEST_F(IsaFixture, ConditionsHoldForTheFlagsAtTheStageStart) {
  // Terms joined by & must all hold: nz&s is true for S alone, false for Z with S because of nz,
  // and false for no flags because of s. Flags that the condition does not name are ignored, so nc
  // holds with Z and S set.
  const ConditionCase cases[] = {
      {"z", kZ, true},      {"z", 0, false},         {"nc", kC, false},   {"nc", kZ | kS, true},
      {"nz&s", kS, true},   {"nz&s", kZ | kS, false}, {"nz&s", 0, false}, {"", kCZS, true},
  };
  for (const ConditionCase& c : cases) {
    const std::string text = std::string("T\n\topcode 00011010\n\t2") + (*c.condition ? "&" : "") + c.condition +
                             ":AC <- B\n";
    // The loop loads a set per case within one test, while the fixture clears the list only at the
    // end.
    ClearInstructions();
    ASSERT_EQ(LoadInstructionsFromText(text), 1);
    ASSERT_EQ(CheckControlSteps(), 1);
    const MicroOpAction action = DescribeMicroOp(g_instructions->stages[2][0], machine.registers, machine.flagTable);
    EXPECT_EQ(action.condition.text, c.condition);
    EXPECT_EQ(action.condition.Always(), *c.condition == '\0');
    EXPECT_EQ(action.condition.HoldsFor(c.flags), c.holds) << c.condition << " with " << c.flags;
  }
}

TEST_F(IsaFixture, AStageWithTheFlagsGiven) {
  // Stage 2: a conditional jump, an addition, a conditional halt, two byte writes into X.
  ASSERT_EQ(LoadInstructionsFromText("T\n\topcode 00011010\n\t2:AC <- AC + B, X <- B, X <-H MDR\n"
                                     "\t2&z:-> 5, H <- 1\n\t3:\n\t4:\n\t5:\n"),
            1);
  ASSERT_EQ(CheckControlSteps(), 1);
  const CInstruction& instruction = *g_instructions;

  // The Z flag is set, so the line conditioned on z takes part and all five steps hold.
  const StageAction zero = DescribeStage(instruction, 2, kZ, machine.registers, machine.flagTable);
  ASSERT_EQ(zero.ops.size(), 5u);
  for (const StageMicroOp& op : zero.ops) EXPECT_TRUE(op.holds) << op.action.words;
  // Reads and writes follow the stored order, last written first. H <- 1 and the jump have no
  // reads, so the list starts with MDR from X <-H MDR.
  EXPECT_EQ(Names(zero.reads, machine.registers), "MDR B AC");
  EXPECT_EQ(Names(zero.writes, machine), "halt step X AC");  // X once, both bytes
  EXPECT_EQ(zero.flagsChanged, kCZS);
  EXPECT_TRUE(zero.setsHalt);
  // The jump that holds takes precedence over the following stage, 3.
  EXPECT_EQ(zero.nextStage, 5);

  // The same stage without Z. The steps that do not hold stay in ops, at 0 and 1, but add nothing
  // to the writes, the halt or the next stage.
  const StageAction clear = DescribeStage(instruction, 2, 0, machine.registers, machine.flagTable);
  EXPECT_FALSE(clear.ops[0].holds);
  EXPECT_FALSE(clear.ops[1].holds);
  EXPECT_EQ(clear.ops[0].action.words, "H <- 1");
  EXPECT_EQ(Names(clear.writes, machine), "X AC");
  EXPECT_FALSE(clear.setsHalt);
  // Without a jump that holds, control falls through to the next stage.
  EXPECT_EQ(clear.nextStage, 3);

  // Stage 5 is the last and has no jump, so -1 reports the end of the instruction. Stage 0 was
  // never written, and describing it gives an empty list.
  EXPECT_EQ(DescribeStage(instruction, 5, 0, machine.registers, machine.flagTable).nextStage, -1);
  EXPECT_TRUE(DescribeStage(instruction, 0, 0, machine.registers, machine.flagTable).ops.empty());
}

TEST_F(IsaFixture, JumpsToStageZeroOrPastTheLastEndTheInstruction) {
  // The last stage is 2, so the jump to 7 is past the end and gives -1, as does the jump to 0. The
  // jump from 2 back to 1 is an ordinary one and gives 1.
  ASSERT_EQ(LoadInstructionsFromText("T\n\topcode 00011010\n\t0:-> 0\n\t1:-> 7\n\t2:-> 1\n"), 1);
  ASSERT_EQ(CheckControlSteps(), 1);
  EXPECT_EQ(DescribeStage(*g_instructions, 0, 0, machine.registers, machine.flagTable).nextStage, -1);
  EXPECT_EQ(DescribeStage(*g_instructions, 1, 0, machine.registers, machine.flagTable).nextStage, -1);
  EXPECT_EQ(DescribeStage(*g_instructions, 2, 0, machine.registers, machine.flagTable).nextStage, 1);
}

// The model against the executor, stage by stage, on random instructions from
// random machine states: a register the executor changed is one the stage
// writes, in the bytes it writes; the flags, the halt flag and the next stage
// are the model's. From the first stage's random state every register written
// also changes, unless the micro-operation writing it reads it too (it may
// write the same value).
class ModelAgainstExecutor : public EngineFixture {
 protected:
  void RandomState(std::mt19937& random) {
    for (int32_t& value : machine.registers.values) value = static_cast<int32_t>(random());
    // MAR and PC are drawn again within memory, since the values given to all registers just
    // before can be negative or far too large for an address.
    Reg(MAR) = static_cast<int32_t>(random() % kMemorySize);
    Reg(PC) = static_cast<int32_t>(random() % kMemorySize);
    // Copied after MAR and PC are bounded, so that the current and the next values start out equal
    // for every register.
    machine.registers.nextValues = machine.registers.values;
    for (uint8_t& byte : machine.memory) byte = static_cast<uint8_t>(random());
    // Puts opcode 0 at PC, the opcode under which the test defines its instruction. This has to
    // follow the filling of memory, which would overwrite it.
    machine.memory[Reg(PC)] = 0;
    machine.halt = 0;
  }
};

// Tells whether the bits that differ lie within the written bytes. With the mask 0xFF, 0x1234 to
// 0x1256 differs by 0x62 and passes, while 0x1234 to 0x1334 differs by 0x100 and fails. A
// whole-register write is accepted without looking at the bits.
bool ChangedWithin(int32_t before, int32_t after, uint32_t bytes) {
  const uint32_t changed = static_cast<uint32_t>(before ^ after);
  return bytes == kWholeRegister || (changed & ~bytes) == 0;
}

TEST_F(ModelAgainstExecutor, RegistersFlagsHaltAndNextStage) {
  messages.answer = false;  // No at a range question: the stage goes on
  // A fixed seed makes the run repeatable, and the seed named in a failure message identifies the
  // instruction.
  std::mt19937 random(26);
  int32_t stagesCompared = 0;
  int32_t firstStageWrites = 0;
  for (uint32_t seed = 0; seed < 400; ++seed) {
    RandomInstructions make(seed);
    CInstruction& instruction = Define(0, make.Stages());
    // No stages were generated, so there is nothing to step through.
    if (instruction.maxStage < 0) continue;
    // Chosen once per instruction and used for all four states: the same conditions then hold in
    // the first stage each time, and its writes can be compared across the states.
    const uint32_t startFlags = random() % 8;
    std::vector<int32_t> changedAtFirst(static_cast<size_t>(machine.registers.Count()), 0);
    std::vector<WriteTarget> firstWrites;
    // One random state could already hold the value being written. With four, a register that is
    // really written is very likely to change at least once.
    for (int state = 0; state < 4; ++state) {
      RandomState(random);
      g_flags = startFlags;
      ControlStepper stepper(machine);
      int32_t stage = 0;
      bool first = true;
      do {
        // The model and the copies of registers and flags must be taken before StepStage, which
        // changes the very flags that the stage's conditions depend on.
        const StageAction model = DescribeStage(instruction, stage, g_flags, machine.registers, machine.flagTable);
        const std::vector<int32_t> before = machine.registers.values;
        const uint32_t flagsBefore = g_flags;
        const ControlStepOutcome outcome = stepper.StepStage();
        // An instruction that leaves PC negative is reported as failed, after its stages.
        ASSERT_TRUE(outcome.status == RunStatus::Stepped || (outcome.ended && outcome.pc < 0)) << "seed " << seed;
        ++stagesCompared;
        for (int32_t r = 0; r < machine.registers.Count(); ++r) {
          const int32_t after = Reg(r);
          // An unchanged register proves nothing here, because it may have been written with the
          // value it had. The check after the four states covers that direction.
          if (after == before[static_cast<size_t>(r)]) continue;
          if (first) changedAtFirst[static_cast<size_t>(r)] = 1;
          const auto write = std::find_if(model.writes.begin(), model.writes.end(), [r](const WriteTarget& w) {
            return w.kind == TargetKind::Register && w.index == r;
          });
          ASSERT_NE(write, model.writes.end()) << "seed " << seed << " stage " << stage << " changed " << r;
          EXPECT_TRUE(ChangedWithin(before[static_cast<size_t>(r)], after, write->bytes)) << "seed " << seed;
        }
        // Fails only for a flag that changed without the model saying so. A flag the model lists
        // may keep its value.
        EXPECT_EQ((flagsBefore ^ g_flags) & ~model.flagsChanged, 0u) << "seed " << seed << " stage " << stage;
        EXPECT_EQ(machine.halt, model.setsHalt ? model.haltValue : 0) << "seed " << seed;
        // Reset so that the next stage is again compared from 0 and an earlier halt is not counted
        // twice.
        machine.halt = 0;
        const int32_t next = stepper.InProgress() ? stepper.NextStage() : -1;
        // An ASSERT, because the loop goes on from this stage number: after a disagreement the
        // model would describe a different stage from the one being executed.
        ASSERT_EQ(next, model.nextStage) << "seed " << seed << " stage " << stage;
        if (first) firstWrites = model.writes;
        stage = next;
        first = false;
      } while (stage >= 0);
    }
    // The first stage's model writes with the same flags every time.
    const StageAction firstStage = DescribeStage(instruction, 0, startFlags, machine.registers, machine.flagTable);
    for (const WriteTarget& w : firstWrites) {
      if (w.kind != TargetKind::Register) continue;
      // Looks for a step that holds and both reads and writes the register. AC <- AC & B, for
      // instance, leaves AC as it was whenever B has all of AC's bits set, so no change can be
      // demanded.
      const bool readsItself = std::any_of(firstStage.ops.begin(), firstStage.ops.end(), [&](const StageMicroOp& op) {
        const std::vector<int32_t>& reads = op.action.effects.reads;
        return op.holds && op.action.destination == w.index &&
               std::find(reads.begin(), reads.end(), w.index) != reads.end();
      });
      if (readsItself) continue;
      ++firstStageWrites;
      // The reverse check: a write the model claims must have shown up as a change in at least one
      // of the states.
      EXPECT_TRUE(changedAtFirst[static_cast<size_t>(w.index)]) << "seed " << seed << " never changed " << w.index;
    }
  }
  // Instructions and registers are skipped above, so these minimums make sure that enough
  // comparisons took place for the test to mean something.
  EXPECT_GT(stagesCompared, 2000);
  EXPECT_GT(firstStageWrites, 200);
}

}  // namespace
