// Going back: the machine after a step back must be the one that was there,
// whatever mix of control steps, Steps, runs, edits and answers led past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/execution_timeline.h"
#include "engine/machine_checkpoint.h"
#include "engine/step_executor.h"
#include "random_instructions.h"
#include "run_fixture.h"

namespace {

constexpr uint8_t kRead = 0x06;  // fetch; MAR := X; a read there and B + 1
constexpr uint8_t kCopyAc = 0x07;  // fetch; X := AC
constexpr uint8_t kCount = 0x08;   // fetch; AC + 1 in a stage that jumps to itself for ever
constexpr uint8_t kReadFirst = 0x09;  // a read at MAR and PC + 1, in stage 0

class HistoryTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    Define(kRead, WithFetch({{Move(MAR, X)}, {MemRead(), Inc(B)}}), "READ");
    Define(kCopyAc, WithFetch({{Move(X, AC)}}), "COPY");
    Define(kCount, WithFetch({{Inc(AC), Jump(2)}}), "COUNT");
    Define(kReadFirst, {{MemRead(), Inc(PC)}}, "READ0");
  }

  struct Seen {
    MachineCheckpoint state;
    int64_t displayClock = 0;
  };
  Seen Now(const ExecutionTimeline& from) const {
    Seen seen;
    CaptureMachine(machine, seen.state);
    seen.displayClock = from.DisplayClock();
    return seen;
  }
  Seen Now() const { return Now(timeline); }
  RunResult RunFor(int64_t clocks) {
    runner.SetRunFlag();
    RunOptions options;
    options.maxClocks = clocks;
    return timeline.Run(hooks, options);
  }
  void Fill(uint8_t opcode) {
    for (uint8_t& byte : machine.memory) byte = opcode;
  }

  // Walks back to the start of history; every position met that was noted
  // must show the state noted there. Returns how many were met.
  size_t WalkBack(ExecutionTimeline& walked, const std::map<HistoryPosition, Seen>& seen, bool byInstruction) {
    size_t met = 0;
    for (int back = 0; back < 100'000 && walked.CanGoBack(); ++back) {
      EXPECT_TRUE(byInstruction ? walked.BackOneInstruction() : walked.BackOneStage());
      const HistoryPosition at = walked.History().Position();
      const auto it = seen.find(at);
      if (it == seen.end()) continue;
      const Seen now = Now(walked);
      EXPECT_TRUE(SameMachineState(now.state, it->second.state)) << "at " << at.instructions << "." << at.stages;
      EXPECT_EQ(now.displayClock, it->second.displayClock) << "at " << at.instructions << "." << at.stages;
      ++met;
    }
    return met;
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

// The stage bound ends an instruction between two stages; going back over it
// must replay exactly the stages that ran, no more.
TEST_F(HistoryTest, AFailureBetweenStagesIsReplayedExactly) {
  Load({kCount});  // NOPs everywhere else
  timeline.Restart();
  const RunResult run = RunFor(int64_t{4} * kMaxStagesPerInstruction);
  ASSERT_EQ(run.status, RunStatus::Stopped);
  ASSERT_FALSE(run.failedInStage);
  ASSERT_EQ(messages.errors.size(), 1u);
  ASSERT_GT(Reg(AC), 1000);
  runner.Requests().WriteRegister("PC", 0x100);
  const Seen failed = Now();
  ASSERT_EQ(timeline.Step().status, RunStatus::Stepped);
  ASSERT_TRUE(timeline.BackOneInstruction());
  EXPECT_EQ(Reg(AC), failed.state.values[AC]);
  EXPECT_TRUE(SameMachineState(Now().state, failed.state));
  EXPECT_EQ(timeline.DisplayClock(), failed.displayClock);
  EXPECT_EQ(messages.errors.size(), 1u) << "a replay showed a message";
}

// Yes at the range question in stage 0 during a run fails the instruction
// before any stage has run; No on the Steps after it skips the read.
TEST_F(HistoryTest, AnInstructionThatFailsInItsFirstStageDuringARunIsRecorded) {
  for (const bool byInstruction : {true, false}) {
    SCOPED_TRACE(byInstruction ? "by instruction" : "by stage");
    ResetMachineState();
    Fill(kReadFirst);
    SetReg(MAR, 600);
    timeline.Restart();
    std::map<HistoryPosition, Seen> seen;
    seen[timeline.History().Position()] = Now();
    messages.answer = true;
    const RunResult run = RunFor(100);
    ASSERT_EQ(run.failedStages, 0);
    ASSERT_TRUE(run.failedInStage);
    seen[timeline.History().Position()] = Now();
    messages.answer = false;
    for (int step = 0; step < 2; ++step) {
      ASSERT_EQ(timeline.Step().status, RunStatus::Stepped);
      seen[timeline.History().Position()] = Now();
    }
    ASSERT_EQ(Reg(PC), 2);
    ASSERT_EQ(seen.size(), 4u) << "the failed instruction counts as one";
    EXPECT_EQ(WalkBack(timeline, seen, byInstruction), seen.size() - 1);
    EXPECT_EQ(timeline.History().Position(), HistoryPosition{});
  }
}

// Edits count against the bound as checkpoints do. When the oldest part goes,
// the edits made at the instruction where history now begins must stay: its
// checkpoint was taken before them.
TEST_F(HistoryTest, EditsCountAgainstTheBoundAndTheNewBeginningKeepsItsEdits) {
  constexpr size_t kBound = 16 * 1024;
  ExecutionTimeline bounded(machine, runner, {kBound, 256});
  Fill(kStay);
  bounded.Restart();
  std::map<HistoryPosition, Seen> seen;
  size_t largest = 0;
  for (int32_t i = 1; i <= 3000; ++i) {
    bounded.Step();
    runner.Requests().WriteRegister("AC", i);
    seen[bounded.History().Position()] = Now(bounded);
    largest = std::max(largest, bounded.History().Bytes());
  }
  EXPECT_LE(largest, kBound);
  const size_t met = WalkBack(bounded, seen, true);
  const int64_t begin = bounded.History().Position().instructions;
  EXPECT_GT(begin, 0) << "3,000 edits do not fit in the bound";
  EXPECT_EQ(met, static_cast<size_t>(3000 - begin));
  EXPECT_EQ(Reg(AC), begin) << "the edit of the instruction where history begins";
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
