// The executor against a plain model of the stage rules: every stage copies all
// values, applies its micro-operations in list order and commits all values.
// Random instructions cover the fast paths (direct stages, conditions, jumps,
// memory outside the range) that the model does not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine_fixture.h"
#include "random_instructions.h"
#include "machine/alu.h"

namespace {

// Holds what an instruction can change, so that the model can run beside the real machine. The
// test gives both the same random start, lets Model::Execute work on a ModelState and ExecuteSteps
// on the machine, and compares everything afterwards. Execute walks the stages and commits them;
// Apply carries out one micro-operation. The model runs first and shares the global flag words
// with the executor, so the test sets them back in between.
struct ModelState {
  std::vector<int32_t> values;
  uint32_t flags = 0;
  uint8_t memory[kMemorySize] = {};
  int32_t halt = 0;
  std::vector<int32_t> written;
  int32_t questions = 0;
};

class Model {
 public:
  Model(const CMachine& machine, bool answerYes) : machine_(machine), answerYes_(answerYes) {}

  // Clocks, or -1 after Yes at a range question.
  int32_t Execute(const CInstruction& instruction, ModelState& s) {
    s.written.clear();
    if (instruction.maxStage < 0) return 0;
    int32_t clocks = 0;
    int32_t stage = 0;
    for (;;) {
      int32_t nextStage = stage + 1;
      // A stage with an empty list still costs a clock.
      ++clocks;
      // Operations read s and write next, so X := AC and AC := X in one stage swap the two values.
      std::vector<int32_t> next = s.values;
      uint32_t nextFlags = s.flags;
      const StageList empty;
      const StageList& list = static_cast<size_t>(stage) < instruction.stages.size() ? instruction.stages[stage] : empty;
      for (const CMicroOp& op : list) {
        // Tests the flags from before the stage; a flag set earlier in the same list has no effect
        // yet.
        if (op.condMask != 0 && (s.flags & op.condMask) != op.condValue) continue;
        // Yes drops this stage's register and flag changes, but memory and halt were written
        // directly and stay, as do earlier stages.
        if (!Apply(op, s, next, nextFlags, nextStage)) return -1;
      }
      s.flags = nextFlags;
      s.values = next;
      // A jump to 0 or below ends the instruction, as does one past maxStage. There is no stage
      // bound here, so an endless loop would never return.
      if (nextStage <= 0 || nextStage > instruction.maxStage) return clocks;
      stage = nextStage;
    }
  }

 private:
  bool Has(int32_t i) const { return i >= 0 && i < machine_.registers.Count(); }
  int32_t Width(int32_t i) const { return Has(i) ? machine_.registers.entries[i].width : -1; }
  int32_t Value(const ModelState& s, int32_t i) const { return Has(i) ? s.values[i] : 0; }
  int32_t Pair(const ModelState& s) const {
    // MDR is not masked: MDRH 1 and MDR 300 give 556. Unsigned arithmetic lets large values wrap.
    return static_cast<int32_t>(static_cast<uint32_t>(Value(s, MDRH)) * 256u + static_cast<uint32_t>(Value(s, MDR)));
  }

  bool Apply(const CMicroOp& op, ModelState& s, std::vector<int32_t>& next, uint32_t& nextFlags, int32_t& nextStage) {
    const int32_t d = op.destIndex;
    const int32_t l = op.leftValue;
    switch (op.kind) {
      case MicroOpKind::StepJump: nextStage = l; break;
      case MicroOpKind::SetStrobe: if (op.destText == "H") s.halt = l; break;
      case MicroOpKind::SetFlag:
        if (d >= 0 && d < 3) {
          const uint32_t mask = 1u << d;
          nextFlags = l != 0 ? nextFlags | mask : nextFlags & ~mask;
        }
        break;
      case MicroOpKind::MemWrite:
      case MicroOpKind::MemRead: {
        const int32_t a = Value(s, MAR);
        // The cast turns negative addresses into huge ones, so one comparison catches both -1 and
        // 512.
        if (static_cast<uint32_t>(a) >= 512u) {
          ++s.questions;
          // After No only this access is skipped; the rest of the stage still runs.
          if (answerYes_) return false;
          break;
        }
        if (op.kind == MicroOpKind::MemWrite) {
          // Takes effect at once, so a later read in the same stage sees the new byte, unlike a
          // register change.
          s.memory[a] = static_cast<uint8_t>(Value(s, MDR) & 0xFF);
          // Newest first, each address once: writes to 5, 9 and 5 again leave 9, 5.
          if (std::find(s.written.begin(), s.written.end(), a) == s.written.end()) s.written.insert(s.written.begin(), a);
        } else if (Has(d)) {
          next[d] = s.memory[a];
        }
        break;
      }
      case MicroOpKind::Transfer: if (Has(d) && Has(l)) next[d] = s.values[l]; break;
      case MicroOpKind::IncRegister: if (Has(d)) next[d] = static_cast<int32_t>(static_cast<uint32_t>(s.values[d]) + 1u); break;
      case MicroOpKind::DecRegister: if (Has(d)) next[d] = static_cast<int32_t>(static_cast<uint32_t>(s.values[d]) - 1u); break;
      // The other bits come from next, not s, so a low-byte and a high-byte move into one register
      // combine within a stage.
      case MicroOpKind::ToLowByte: if (Has(d) && Has(l)) next[d] = (next[d] & ~0xFF) | (s.values[l] & 0xFF); break;
      case MicroOpKind::ToHighByte: if (Has(d) && Has(l)) next[d] = (next[d] & ~0xFF00) | ((s.values[l] & 0xFF) << 8); break;
      case MicroOpKind::FromLowByte: if (Has(d) && Has(l)) next[d] = s.values[l] & 0xFF; break;
      case MicroOpKind::FromHighByte: if (Has(d) && Has(l)) next[d] = (s.values[l] >> 8) & 0xFF; break;
      case MicroOpKind::TransferPair: if (Has(d)) next[d] = Pair(s); break;
      case MicroOpKind::Alu:
      case MicroOpKind::AluPair: {
        const bool pair = op.kind == MicroOpKind::AluPair;
        // Without a destination the left operand sets the width; the result is then dropped but
        // the flags are kept.
        const int32_t width = Has(d) ? Width(d) : Width(l);
        g_flags = s.flags;
        g_nextFlags = nextFlags;
        const int32_t r = AluCompute(width, Value(s, l), op.aluOp, pair ? Pair(s) : Value(s, op.rightValue), Width(l),
                                     pair ? 16 : Width(op.rightValue));
        nextFlags = g_nextFlags;
        if (!Has(d)) break;
        if (pair) next[d] = r;
        else if (op.widthMode == WidthMode::IntoHigh) next[d] = (next[d] & ~0xFF00) | (r & 0xFF00);
        else if (op.widthMode == WidthMode::IntoLow) next[d] = (next[d] & ~0xFF) | (r & 0xFF);
        else next[d] = r;
        break;
      }
      default: break;
    }
    return true;
  }

  const CMachine& machine_;
  bool answerYes_;
};

class ExecutorModelTest : public EngineFixture {};

TEST_F(ExecutorModelTest, RandomInstructionsMatchThePlainStageRules) {
  RandomInstructions random(20261218);
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    ModelState model;
    model.values.resize(10);
    for (int32_t& v : model.values) v = random.Int(0, 9) == 0 ? random.Int(-3, 70000) : random.Int(0, 300);
    // The two addresses just outside memory, so that range questions come up often.
    if (random.Int(0, 4) == 0) model.values[MAR] = random.Int(0, 1) ? -1 : 512;
    for (uint8_t& byte : model.memory) byte = static_cast<uint8_t>(random.Int(0, 255));
    model.flags = static_cast<uint32_t>(random.Int(0, 7));
    const bool yes = random.Int(0, 1) == 1;
    CInstruction& instruction = Define(0, random.Stages(RandomInstructions::Mix::RunShapes));

    machine.registers.values = model.values;
    // Both arrays start equal, as they are between stages; a stale next value could otherwise be
    // committed.
    machine.registers.nextValues = model.values;
    std::copy(std::begin(model.memory), std::end(model.memory), machine.memory);
    machine.halt = 0;
    g_trackWrites = 1;
    messages.answer = yes;
    messages.questions.clear();

    Model reference(machine, yes);
    // A copy, because the starting flags in model are needed again for the executor's run.
    ModelState expected = model;
    const int32_t expectedClocks = reference.Execute(instruction, expected);
    g_flags = model.flags;  // the model's ALU calls went through the flag words
    const int32_t clocks = instruction.ExecuteSteps();

    // Both sides give -1 after Yes, so failed instructions are compared as well, including what
    // they left behind.
    ASSERT_EQ(clocks, expectedClocks);
    ASSERT_EQ(machine.registers.values, expected.values);
    ASSERT_EQ(machine.registers.nextValues, machine.registers.values);
    ASSERT_EQ(g_flags, expected.flags);
    ASSERT_EQ(machine.halt, expected.halt);
    ASSERT_TRUE(std::equal(std::begin(expected.memory), std::end(expected.memory), machine.memory));
    ASSERT_EQ(writtenAddresses, expected.written);
    ASSERT_EQ(static_cast<int32_t>(messages.questions.size()), expected.questions);
  }
}

}  // namespace
