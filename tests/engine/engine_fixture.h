/*
 * Builds micro-operations in code and registers them as instructions the engine can run. The small
 * builders fill single operations, a braced list of them forms a stage, WithFetch puts the common
 * fetch in front, and Define enters the result in the global opcode table. That table holds plain
 * pointers while the fixture owns the instructions, so set-up and tear-down empty it around each
 * test.
 */
#pragma once
// Instructions built by hand, micro-operation by micro-operation, so the engine
// is tested without the reader and checker in between.
#include <memory>
#include <utility>
#include <vector>

#include "isa/instruction.h"
#include "support/core_fixture.h"

// Register positions of the constructed machine.
enum Reg : int32_t { IR = 0, PC, MAR, MDR, MDRH, MDRW, AC, B, WA, X };

// An operand left at -1 is not given. The kind decides what left means: Move passes a register
// position there, Jump a stage number.
inline CMicroOp MakeOp(MicroOpKind kind, int32_t dest = -1, int32_t left = -1, int32_t right = -1) {
  CMicroOp op;
  op.kind = kind;
  op.destIndex = dest;
  op.leftValue = left;
  op.rightValue = right;
  return op;
}
inline CMicroOp Jump(int32_t stage) {
  CMicroOp op = MakeOp(MicroOpKind::StepJump, -1, stage);
  op.destText = "ControlStep";
  return op;
}
inline CMicroOp Strobe(const char* word, int32_t value) {
  CMicroOp op = MakeOp(MicroOpKind::SetStrobe, -1, value);
  op.destText = word;
  return op;
}
inline CMicroOp Halt() { return Strobe("H", 1); }
inline CMicroOp SetFlag(int32_t flagIndex, int32_t value) { return MakeOp(MicroOpKind::SetFlag, flagIndex, value); }
inline CMicroOp Move(int32_t dest, int32_t source) { return MakeOp(MicroOpKind::Transfer, dest, source); }
inline CMicroOp Inc(int32_t reg) { return MakeOp(MicroOpKind::IncRegister, reg); }
inline CMicroOp Dec(int32_t reg) { return MakeOp(MicroOpKind::DecRegister, reg); }
// Names no address: it comes from MAR, which an earlier stage must have loaded.
inline CMicroOp MemRead() { return MakeOp(MicroOpKind::MemRead, MDR); }
inline CMicroOp MemWrite() { return MakeOp(MicroOpKind::MemWrite); }
inline CMicroOp Alu(int32_t dest, int32_t left, int32_t aluOp, int32_t right, WidthMode mode = WidthMode::Whole) {
  CMicroOp op = MakeOp(MicroOpKind::Alu, dest, left, right);
  op.aluOp = aluOp;
  op.widthMode = mode;
  return op;
}
inline CMicroOp When(CMicroOp op, uint32_t mask, uint32_t value) {
  op.condMask = mask;
  op.condValue = value;
  return op;
}

// The fetch every test program uses: IR := memory[PC], PC := PC + 1, in stages 0 and 1.
inline std::vector<StageList> WithFetch(std::vector<StageList> body) {
  // The body starts at stage 2, and jump targets must count the fetch: Jump(4) reaches the body's
  // third stage.
  std::vector<StageList> stages;
  stages.push_back({Move(MAR, PC)});
  stages.push_back({Inc(PC), MemRead()});
  for (StageList& stage : body) stages.push_back(std::move(stage));
  return stages;
}

class EngineFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    g_opcodeTable.assign(1, nullptr);
    g_maxOpcode = 0;
  }
  void TearDown() override {
    // Emptied before the fixture's members go, so the global table does not outlive the
    // instructions it points to.
    g_opcodeTable.clear();
    g_maxOpcode = 0;
    CoreFixture::TearDown();
  }

  // Puts an instruction with these stages (in list order) into the opcode table.
  CInstruction& Define(uint16_t opcode, std::vector<StageList> stages, const char* name = "TEST") {
    auto instruction = std::make_unique<CInstruction>();
    instruction->name = name;
    instruction->opcode = opcode;
    // The index of the last stage, not a count: 3 stages give 2, and an empty list gives -1. It is
    // read before the list is moved away.
    instruction->maxStage = static_cast<int32_t>(stages.size()) - 1;
    instruction->stages = std::move(stages);
    if (opcode > g_maxOpcode) g_maxOpcode = opcode;
    // The table grows to the highest opcode so far, with null for the gaps: opcode 5 alone gives
    // six entries.
    g_opcodeTable.resize(static_cast<size_t>(g_maxOpcode) + 1, nullptr);
    g_opcodeTable[opcode] = instruction.get();
    machine.maxOpcode = g_maxOpcode;
    // Moving the pointer leaves the instruction where it is, so the table entry and the returned
    // reference hold until owned is cleared.
    owned.push_back(std::move(instruction));
    return *owned.back();
  }

  int32_t& Reg(int32_t index) { return machine.registers.values[static_cast<size_t>(index)]; }
  // Writes the pending value as well; otherwise a later commit could bring back the old one.
  void SetReg(int32_t index, int32_t value) {
    machine.registers.values[static_cast<size_t>(index)] = value;
    machine.registers.nextValues[static_cast<size_t>(index)] = value;
  }

  std::vector<std::unique_ptr<CInstruction>> owned;
};
