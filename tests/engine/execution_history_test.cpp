// Going back: the machine after a step back must be the one that was there,
// whatever mix of control steps, Steps, runs, edits and answers led past it.
#include <gtest/gtest.h>

#include <map>

#include "engine/execution_timeline.h"
#include "engine/machine_checkpoint.h"
#include "random_instructions.h"
#include "run_fixture.h"

namespace {

constexpr uint8_t kRead = 0x06;  // fetch; MAR := X; a read there and B + 1
constexpr uint8_t kCopyAc = 0x07;  // fetch; X := AC

class HistoryTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    Define(kRead, WithFetch({{Move(MAR, X)}, {MemRead(), Inc(B)}}), "READ");
    Define(kCopyAc, WithFetch({{Move(X, AC)}}), "COPY");
  }

  struct Seen {
    MachineCheckpoint state;
    int64_t displayClock = 0;
  };
  Seen Now() const {
    Seen seen;
    CaptureMachine(machine, seen.state);
    seen.displayClock = timeline.DisplayClock();
    return seen;
  }
  RunResult RunFor(int64_t clocks) {
    runner.SetRunFlag();
    RunOptions options;
    options.maxClocks = clocks;
    return timeline.Run(hooks, options);
  }
  void Fill(uint8_t opcode) {
    for (uint8_t& byte : machine.memory) byte = opcode;
  }

  ExecutionTimeline timeline{machine, runner, {size_t{64} << 20, 3}};
};

// Random instruction sets and commands; the state after every command is noted
// by its position, and walking back stage by stage must meet each one again.
TEST_F(HistoryTest, WalkingBackMeetsEveryStateAgain) {
  RandomInstructions random(6174);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const bool byInstruction = round % 2 == 1;
    owned.clear();
    g_opcodeTable.assign(1, nullptr);
    const int32_t opcodes = random.Int(1, 4);
    for (int32_t opcode = 0; opcode < opcodes; ++opcode) {
      std::vector<StageList> stages = random.Stages();
      if (stages.empty()) stages.emplace_back();  // a run of instructions without clocks would never reach its limit
      Define(static_cast<uint16_t>(opcode), std::move(stages));
    }
    ResetMachineState();
    for (uint8_t& byte : machine.memory) byte = static_cast<uint8_t>(random.Int(0, opcodes - 1));
    SetReg(MAR, random.Int(0, 3) == 0 ? 600 : 5);
    timeline.Restart();

    std::map<HistoryPosition, Seen> seen;
    seen[timeline.History().Position()] = Now();
    for (int command = 0; command < 40; ++command) {
      messages.answer = random.Int(0, 2) == 0;
      switch (random.Int(0, 5)) {
        case 0: case 1: timeline.StepStage(); break;
        case 2: timeline.Step(); break;
        case 3: RunFor(random.Int(1, 30)); break;
        case 4: runner.Requests().WriteRegister(random.Int(0, 1) ? "AC" : "MAR", random.Int(0, 700)); break;
        default: runner.Requests().WriteMemory(random.Int(0, 511), random.Int(0, 255)); break;
      }
      seen[timeline.History().Position()] = Now();
    }
    const size_t questions = messages.questions.size();
    size_t met = 0;
    for (int back = 0; back < 10'000 && timeline.CanGoBack(); ++back) {
      ASSERT_TRUE(byInstruction ? timeline.BackOneInstruction() : timeline.BackOneStage());
      const auto it = seen.find(timeline.History().Position());
      if (it == seen.end()) continue;
      const Seen now = Now();
      ASSERT_TRUE(SameMachineState(now.state, it->second.state)) << "back " << back;
      ASSERT_EQ(now.displayClock, it->second.displayClock);
      ++met;
    }
    EXPECT_FALSE(timeline.CanGoBack());
    EXPECT_EQ(timeline.History().Position(), HistoryPosition{});
    EXPECT_EQ(messages.questions.size(), questions) << "a replay asked the user";
    if (!byInstruction) {
      EXPECT_EQ(met, seen.size() - 1);
    }
  }
}

TEST_F(HistoryTest, ReplaysTheAnswersGivenToTheRangeQuestion) {
  Fill(kRead);
  SetReg(X, 600);
  timeline.Restart();
  messages.answer = false;  // No: the read is skipped
  RunFor(40);
  messages.answer = true;  // Yes: the instruction fails in its last stage
  EXPECT_EQ(timeline.Step().status, RunStatus::StepFailed);
  messages.answer = false;
  timeline.Step();
  ASSERT_EQ(Reg(PC), 12);
  ASSERT_EQ(Reg(B), 11);
  ASSERT_EQ(messages.questions.size(), 12u);

  struct Expect {
    bool byStage;
    int32_t pc, b, nextStage;
    int64_t clock;
  };
  const Expect walk[] = {
      {false, 11, 10, -1, 40},  // the start of the last instruction
      {true, 11, 10, 3, 43},    // before the stage that failed: its stage 3 runs next
      {true, 11, 10, 2, 42},
      {false, 10, 10, -1, 40},  // past the failure
      {true, 10, 9, 3, 39},     // into the run's last instruction
  };
  for (const Expect& e : walk) {
    ASSERT_TRUE(e.byStage ? timeline.BackOneStage() : timeline.BackOneInstruction());
    EXPECT_EQ(Reg(PC), e.pc);
    EXPECT_EQ(Reg(B), e.b);
    EXPECT_EQ(timeline.Stepper().NextStage(), e.nextStage);
    EXPECT_EQ(timeline.DisplayClock(), e.clock);
  }
  EXPECT_EQ(messages.questions.size(), 12u);
}

TEST_F(HistoryTest, GoingBackOverAnEditUndoesIt) {
  Fill(kCopyAc);
  timeline.Restart();
  timeline.Step();
  runner.Requests().WriteRegister("AC", 5);
  timeline.Step();
  runner.Requests().WriteMemory(0x100, 9);
  timeline.StepStage();
  runner.Requests().WriteRegister("AC", 7);  // between two control steps
  timeline.StepStage();
  timeline.StepStage();
  ASSERT_EQ(Reg(X), 7);

  struct Expect {
    bool byStage;
    int32_t ac, x, memory;
  };
  const Expect walk[] = {
      {true, 7, 5, 9},   // before the stage that copied
      {true, 7, 5, 9},   // the edit came before the stage that followed it
      {true, 5, 5, 9},   // before the instruction: the memory edit came before it
      {false, 5, 0, kCopyAc},  // the instruction before, after the edit before it
      {false, 0, 0, kCopyAc},
  };
  for (const Expect& e : walk) {
    ASSERT_TRUE(e.byStage ? timeline.BackOneStage() : timeline.BackOneInstruction());
    EXPECT_EQ(Reg(AC), e.ac);
    EXPECT_EQ(Reg(X), e.x);
    EXPECT_EQ(machine.memory[0x100], e.memory);
  }
  EXPECT_FALSE(timeline.CanGoBack());
}

TEST_F(HistoryTest, AnEditDuringARunIsReplayedWhereItCameIn) {
  Fill(kCopyAc);
  timeline.Restart();
  hooks.onInstruction = [this] {
    if (hooks.instructions == 3) runner.Requests().WriteRegister("AC", 42);
  };
  RunFor(6 * 3);
  hooks.onInstruction = nullptr;
  ASSERT_EQ(Reg(X), 42);
  for (int i = 0; i < 2; ++i) timeline.BackOneInstruction();
  EXPECT_EQ(Reg(X), 42);  // instruction 4 copied the edit
  timeline.BackOneInstruction();
  EXPECT_EQ(Reg(AC), 42);
  EXPECT_EQ(Reg(X), 0);
  timeline.BackOneInstruction();
  EXPECT_EQ(Reg(AC), 0);
}

TEST_F(HistoryTest, StaysWithinItsBoundAndStillGoesBack) {
  ExecutionTimeline bounded(machine, runner, {64 * 1024, 4});
  Load({kStay});
  bounded.Restart();
  runner.SetRunFlag();
  RunOptions options;
  options.maxClocks = 3 * 300'000;
  bounded.Run(hooks, options);
  EXPECT_LE(bounded.History().Bytes(), 64u * 1024u);
  EXPECT_GT(bounded.History().CheckpointCount(), 10u);
  EXPECT_EQ(bounded.History().Position().instructions, 300'000);
  ASSERT_TRUE(bounded.BackOneInstruction());
  EXPECT_EQ(machine.clock.Total(), 3 * 299'999);
  ASSERT_TRUE(bounded.BackOneStage());
  EXPECT_EQ(bounded.DisplayClock(), 3 * 299'998 + 2);
}

}  // namespace
