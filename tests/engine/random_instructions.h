#pragma once
// Random instructions for tests that compare two ways of executing them. Step
// jumps go forward only, so every instruction ends.
#include <random>
#include <vector>

#include "engine_fixture.h"

class RandomInstructions {
 public:
  explicit RandomInstructions(uint32_t seed) : random_(seed) {}

  // Both bounds are included, and lo must not exceed hi.
  int32_t Int(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random_); }

  int32_t Register() {
    const int32_t pick = Int(0, 40);
    // Picks 0 to 35 give registers 0 to 9, 36 gives -1, and 37 to 40 give 11, 12, 13 and 10.
    return pick < 36 ? pick % 10 : pick == 36 ? -1 : 10 + pick % 4;  // now and then none, or outside the table
  }

  CMicroOp Op(int32_t stage, int32_t maxStage) {
    // Repeated entries are weights: Transfer has three chances in twenty, Alu and MemRead two. The
    // index range in the draw below must match the length of this table.
    static constexpr MicroOpKind kKinds[] = {
        MicroOpKind::StepJump,     MicroOpKind::SetStrobe,    MicroOpKind::SetFlag,   MicroOpKind::MemWrite,
        MicroOpKind::MemRead,      MicroOpKind::Transfer,     MicroOpKind::Alu,       MicroOpKind::DecRegister,
        MicroOpKind::IncRegister,  MicroOpKind::ToLowByte,    MicroOpKind::ToHighByte, MicroOpKind::FromLowByte,
        MicroOpKind::FromHighByte, MicroOpKind::TransferPair, MicroOpKind::AluPair,   MicroOpKind::None,
        MicroOpKind::Transfer,     MicroOpKind::Transfer,     MicroOpKind::Alu,       MicroOpKind::MemRead};
    CMicroOp op = MakeOp(kKinds[Int(0, 19)], Register(), Register(), Register());
    switch (op.kind) {
      case MicroOpKind::StepJump:
        // Forward only (or ending), so every instruction terminates.
        op.leftValue = Int(0, 3) == 0 ? Int(-2, 0) : Int(stage + 1, maxStage + 2);
        break;
      case MicroOpKind::SetStrobe:
        op.destText = Int(0, 3) == 0 ? "WR" : "H";
        op.leftValue = Int(0, 2);
        break;
      case MicroOpKind::SetFlag:
        // Flags are 0 to 2; -1 and 3 test that other indexes are ignored.
        op.destIndex = Int(-1, 3);
        op.leftValue = Int(0, 1);
        break;
      case MicroOpKind::MemRead:
        op.destIndex = Int(0, 5) == 0 ? Register() : MDR;
        break;
      case MicroOpKind::Alu:
      case MicroOpKind::AluPair:
        op.aluOp = Int(-1, 18);
        op.widthMode = static_cast<WidthMode>(Int(0, 5));
        break;
      default:
        break;
    }
    if (Int(0, 3) == 0) {
      op.condMask = static_cast<uint32_t>(Int(1, 7));
      // Usually the value is cut down to the mask so that it can match. One time in ten it is not,
      // and mask 1 with value 2 gives a condition that never holds.
      op.condValue = static_cast<uint32_t>(Int(0, 7)) & (Int(0, 9) == 0 ? 7u : op.condMask);
    }
    return op;
  }

  // Any: micro-operations of every kind at random. RunShapes: besides those,
  // now and then the shapes a run compiles in its own way: the usual fetch (or
  // one that differs from it in one micro-operation), and micro-operations in
  // a row with one condition, as lines like "4&nz:" give.
  enum class Mix { Any, RunShapes };

  std::vector<StageList> Stages(Mix mix = Mix::Any) {
    const bool runShapes = mix == Mix::RunShapes;
    const int32_t maxStage = Int(-1, 5);
    std::vector<StageList> stages(static_cast<size_t>(maxStage + 1));
    for (int32_t s = 0; s <= maxStage; ++s) {
      const int32_t count = Int(0, 4);
      StageList& list = stages[static_cast<size_t>(s)];
      for (int32_t i = 0; i < count; ++i) {
        CMicroOp op = Op(s, maxStage);
        if (runShapes && !list.empty() && Int(0, 2) == 0) {
          op.condMask = list.back().condMask;
          op.condValue = list.back().condValue;
        }
        list.push_back(op);
      }
    }
    if (runShapes && maxStage >= 2 && Int(0, 2) == 0) {
      stages[0] = {Move(MAR, PC)};
      stages[1] = {Inc(PC), MemRead()};
      stages[2] = {Move(IR, MDR)};
      if (Int(0, 2) == 0) {
        const int32_t s = Int(0, 2);
        stages[static_cast<size_t>(s)].push_back(Op(s, maxStage));
      }
    }
    return stages;
  }

 private:
  std::mt19937 random_;
};
