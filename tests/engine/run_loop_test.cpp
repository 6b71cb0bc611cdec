/*
 * Programs of one-byte opcodes run through the run controller, and the checks cover why each run
 * ended, how many instructions it completed and what it left in the registers, memory and clock.
 * Load writes opcodes from address 0, then RunNow raises the run flag and enters the loop, which
 * calls the hooks on the same thread; a hook or tracer can ask for a stop or an edit from there.
 * The flag has to be raised before Run, as a stop requested in between ends the run before its
 * first instruction. Tests with several cases reset the machine between them, but breakpoints,
 * hook callbacks and messages outlive that reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/step_executor.h"
#include "run_fixture.h"

namespace {

class RunLoopTest : public RunFixture {};

TEST_F(RunLoopTest, RunsUntilTheHaltFlag) {
  // The NOP behind the HALT shows that the halt ends the run: executed, it would make the
  // instruction count 4 and PC 4.
  Load({kNop, kNop, kHalt, kNop});
  // Set beforehand, so the zero checked at the end can only come from the run.
  g_trackWrites = 1;
  const RunResult result = RunNow();
  EXPECT_EQ(result.status, RunStatus::Halted);
  EXPECT_GE(result.durationMs, 0);
  EXPECT_EQ(hooks.instructions, 3);
  EXPECT_EQ(Reg(PC), 3);
  EXPECT_EQ(machine.clock.Total(), 2 + 2 + 3);
  EXPECT_EQ(g_trackWrites, 0);
}

// The halt flag is tested before the first instruction, unlike a breakpoint, which does not hold
// back the instruction a run starts on.
TEST_F(RunLoopTest, HaltedBeforeTheRunExecutesNothing) {
  Load({kNop});
  machine.halt = 1;
  EXPECT_EQ(RunNow().status, RunStatus::Halted);
  EXPECT_EQ(hooks.instructions, 0);
}

TEST_F(RunLoopTest, BreakpointIsTestedOnThePcAfterEachInstruction) {
  struct Case {
    const char* what;
    std::initializer_list<uint8_t> program;
    int32_t breakpoint;
    int64_t instructions;
  };
  // HALT at 0 sets H and leaves PC at 1, so both end conditions hold and the breakpoint wins. STAY
  // takes PC from 0 to 1 and back, so its breakpoint at 0 is met only after one instruction. Three
  // NOPs bring PC to 3, and the HALT there is not executed.
  const Case cases[] = {
      {"breakpoint comes before the halt test", {kHalt, kNop}, 1, 1},
      {"a run starting on a breakpoint executes that instruction", {kStay}, 0, 1},
      {"breakpoint further on", {kNop, kNop, kNop, kHalt}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetMachineState();
    Load(c.program);
    // Assigned anew for each case because ResetMachineState leaves the breakpoints alone.
    hooks.breakpoints = {c.breakpoint};
    EXPECT_EQ(RunNow().status, RunStatus::Breakpoint);
    EXPECT_EQ(hooks.instructions, c.instructions);
    EXPECT_EQ(Reg(PC), c.breakpoint);
  }
}

TEST_F(RunLoopTest, StopBeforeTheLoopStartsRunsNothing) {
  Load({kNop});
  // Run is called directly here, since RunNow would raise the flag again and cancel the stop.
  runner.SetRunFlag();
  runner.RequestStop();
  EXPECT_EQ(runner.Run(hooks).status, RunStatus::Stopped);
  EXPECT_EQ(hooks.instructions, 0);
}

TEST_F(RunLoopTest, StopEndsTheRunAfterTheCurrentInstruction) {
  Load({kStay});
  hooks.onInstruction = [this] {
    // STAY loops for ever, so only this request ends the run. The count is raised before the
    // callback runs, so 5 includes the instruction just completed.
    if (hooks.instructions == 5) runner.RequestStop();
  };
  EXPECT_EQ(RunNow().status, RunStatus::Stopped);
  EXPECT_EQ(hooks.instructions, 5);
  EXPECT_EQ(machine.clock.Total(), 5 * 3);
}

TEST_F(RunLoopTest, AFailedInstructionEndsTheRunAsStopped) {
  // No instruction is defined for 0xEE. The NOP before it completes and is counted; the failing
  // one never reaches the hook.
  Load({kNop, 0xEE});
  EXPECT_EQ(RunNow().status, RunStatus::Stopped);
  EXPECT_EQ(hooks.instructions, 1);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(messages.errors[0], "アドレス 001 のデータ EE は未知のオペコードです");
}

TEST_F(RunLoopTest, PcLeftNegativeEndsTheRunAsStoppedWithoutMessage) {
  // From address 0 the fetch makes PC 1, and the two decrements take it to 0 and then -1.
  constexpr uint8_t kBack = 0x05;      // PC two below its start: -1 from address 0
  constexpr uint8_t kBackHalt = 0x06;  // the same, and H := 1
  Define(kBack, WithFetch({{Dec(PC)}, {Dec(PC)}}), "BACK");
  Define(kBackHalt, WithFetch({{Dec(PC)}, {Dec(PC), Halt()}}), "BACKH");
  struct Case {
    const char* what;
    uint8_t opcode;
    int32_t halt;
  };
  const Case cases[] = {
      {"a negative PC is not fetched from", kBack, 0},
      {"a negative PC comes before the halt test", kBackHalt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetMachineState();
    // Messages are not part of the machine reset; one left by an earlier case would fail the check
    // below.
    messages.errors.clear();
    Load({c.opcode});
    // A breakpoint on the very PC that results: were it tested first, the run would end as
    // Breakpoint instead of Stopped.
    hooks.breakpoints = {-1};
    EXPECT_EQ(RunNow().status, RunStatus::Stopped);
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_EQ(Reg(PC), -1);
    // In the second case H really is 1 at the end, yet the status is Stopped and not Halted.
    EXPECT_EQ(machine.halt, c.halt);
    EXPECT_EQ(machine.clock.Total(), 4) << "the instruction's clocks count";
    EXPECT_EQ(hooks.instructions, 0) << "the loop is left before the panels and the breakpoint test";
  }
}

TEST_F(RunLoopTest, PcPastMemoryEndsTheRunWithTheRangeMessage) {
  machine.memory[kMemorySize - 1] = kNop;
  // The NOP in the last byte completes and moves PC to kMemorySize; the fetch after it is the one
  // that fails, and its message must contain 0x0200, which is 512.
  SetReg(PC, kMemorySize - 1);
  EXPECT_EQ(RunNow().status, RunStatus::Stopped);
  EXPECT_EQ(hooks.instructions, 1);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_NE(messages.errors[0].find("0x0200"), std::string::npos);
}

TEST_F(RunLoopTest, EndlessStageLoopFailsAtTheStageBound) {
  Load({kNop, kSpin});
  EXPECT_EQ(RunNow().status, RunStatus::Stopped);
  EXPECT_EQ(hooks.instructions, 1);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_NE(messages.errors[0].find("SPIN (OpCode=03)"), std::string::npos);
  // Only the NOP's 2 clocks count; the stages SPIN went through before it failed add none.
  EXPECT_EQ(machine.clock.Total(), 2);
}

// Asks for a stop from inside the endless instruction, as a Stop pressed meanwhile would.
class StopAfterStages : public ControlStepTracer {
 public:
  StopAfterStages(RunController& runner, int64_t stages) : runner_(runner), stages_(stages) {}
  void OnControlStep(const ControlStepRecord&) override {
    // Equality makes the request once, while seen goes on counting, so a test can tell how many
    // stages still ran after it.
    if (++seen == stages_) runner_.RequestStop();
  }
  int64_t seen = 0;

 private:
  RunController& runner_;
  int64_t stages_;
};

TEST_F(RunLoopTest, StopRequestEndsAnEndlessStageLoop) {
  Load({kSpin});
  StopAfterStages tracer(runner, 100);
  RunOptions options;
  options.tracer = &tracer;
  EXPECT_EQ(RunNow(options).status, RunStatus::Stopped);
  EXPECT_TRUE(messages.errors.empty());
  EXPECT_EQ(hooks.instructions, 0);
  // The run flag is not looked at on each stage, so some stages may follow the request, but no
  // more than one check interval of them.
  EXPECT_LE(tracer.seen, 100 + kWorkCheckInterval);
  EXPECT_EQ(machine.clock.Total(), 0) << "a stopped instruction counts no clocks";
}

TEST_F(RunLoopTest, StopRequestIsSeenByWorkDoneNotByStagesPassed) {
  constexpr int32_t kStageSize = 5'000;
  // The jump comes first and counts towards the size: one jump and 4,999 moves make the 5,000
  // micro-operations of a stage that repeats for ever.
  StageList wide{Jump(2)};
  while (static_cast<int32_t>(wide.size()) < kStageSize) wide.push_back(Move(AC, B));
  Define(0x05, WithFetch({wide}), "WIDE");
  Load({0x05});
  StopAfterStages tracer(runner, 100);
  RunOptions options;
  options.tracer = &tracer;
  EXPECT_EQ(RunNow(options).status, RunStatus::Stopped);
  EXPECT_TRUE(messages.errors.empty());
  // The interval is measured in micro-operations, so it spans few stages of this size. An interval
  // of 10,000, say, would allow 100 + 2 + 1 stages; counting stages instead would let thousands
  // pass.
  EXPECT_LE(tracer.seen, 100 + kWorkCheckInterval / kStageSize + 1)
      << "a large stage brings the next look at the run flag nearer";
}

TEST_F(RunLoopTest, ClockLimitEndsTheRunAfterTheInstructionThatReachesIt) {
  struct Case {
    int64_t maxClocks;
    int64_t instructions;
  };
  // Three-clock instructions: a limit reached exactly ends the run there, one
  // passed ends it after the instruction that passed it.
  const Case cases[] = {{6, 2}, {7, 3}, {3, 1}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxClocks);
    ResetMachineState();
    Load({kStay});
    // The clock starts at 1000 to show that the limit counts the clocks of this run. Compared with
    // the total, each limit here would already be passed after one instruction.
    machine.clock.Set(0, 1000);
    RunOptions options;
    options.maxClocks = c.maxClocks;
    const RunResult result = RunNow(options);
    EXPECT_EQ(result.status, RunStatus::Stopped);
    EXPECT_TRUE(result.clockLimitReached);
    EXPECT_EQ(hooks.instructions, c.instructions);
    EXPECT_EQ(machine.clock.Total(), 1000 + 3 * c.instructions);
  }
}

TEST_F(RunLoopTest, AnInstructionThatHaltsAtTheClockLimitEndsTheRunAsHalted) {
  // NOP, NOP, HALT: the halt ends at clock 7, exactly at the limit or past it.
  for (const int64_t maxClocks : {7, 6, 5}) {
    SCOPED_TRACE(maxClocks);
    ResetMachineState();
    // The two NOPs take 4 clocks, below all three limits, so the HALT still runs. It sets H and
    // reaches the limit at once, and the halt decides the status.
    Load({kNop, kNop, kHalt, kNop});
    RunOptions options;
    options.maxClocks = maxClocks;
    const RunResult result = RunNow(options);
    EXPECT_EQ(result.status, RunStatus::Halted);
    EXPECT_FALSE(result.clockLimitReached);
    EXPECT_EQ(machine.clock.Total(), 7);
  }
  // Reached by the instruction before the halt, the limit ends the run.
  ResetMachineState();
  Load({kNop, kNop, kHalt, kNop});
  RunOptions options;
  options.maxClocks = 4;
  const RunResult result = RunNow(options);
  EXPECT_EQ(result.status, RunStatus::Stopped);
  EXPECT_TRUE(result.clockLimitReached);
  EXPECT_EQ(machine.clock.Total(), 4);
}

TEST_F(RunLoopTest, RequestsDuringARunWaitForTheNextInstruction) {
  // COPY reads B in two different stages and returns PC to itself, so AC and the low byte of X
  // would disagree if B changed in the middle of an instruction.
  Load({kCopyB});
  SetReg(B, 1);
  // Both start as true, so the false expected later must come from the requests themselves, which
  // return false when they are put off.
  bool deferredRegister = true;
  bool deferredMemory = true;
  std::vector<int32_t> seenB;
  hooks.onInstruction = [&] {
    seenB.push_back(Reg(B));
    EXPECT_EQ(Reg(AC), Reg(B));
    EXPECT_EQ(Reg(X) & 0xFF, Reg(B));
    // The first call sees B = 1 and asks for 7, which the second instruction copies. The second
    // call asks for 9 and stops, so no instruction sees 9 and seenB stays {1, 7}.
    if (hooks.instructions == 1) {
      deferredRegister = runner.Requests().WriteRegister("B", 7);
      deferredMemory = runner.Requests().WriteMemory(0x100, 0x1AB);
      EXPECT_EQ(Reg(B), 1);
      EXPECT_EQ(machine.memory[0x100], 0);
    }
    if (hooks.instructions == 2) {
      runner.Requests().WriteRegister("B", 9);
      runner.Requests().WriteMemory(0x101, 0x22);
      runner.RequestStop();
    }
  };
  EXPECT_EQ(RunNow().status, RunStatus::Stopped);
  EXPECT_FALSE(deferredRegister);
  EXPECT_FALSE(deferredMemory);
  EXPECT_EQ(seenB, (std::vector<int32_t>{1, 7}));
  // Only the low byte of the requested 0x1AB is stored.
  EXPECT_EQ(machine.memory[0x100], 0xAB);
  EXPECT_EQ(Reg(B), 9) << "requests left at the end of the run are applied then";
  EXPECT_EQ(machine.memory[0x101], 0x22);

  EXPECT_TRUE(runner.Requests().WriteRegister("X", 0x1234)) << "outside a run a request applies at once";
  EXPECT_EQ(Reg(X), 0x1234);
  EXPECT_EQ(machine.registers.nextValues[X], 0x1234);
  // The result tells whether the request was dealt with at once, not whether anything was written:
  // address 512 and an unknown register name give true as well.
  EXPECT_TRUE(runner.Requests().WriteMemory(512, 1));
  EXPECT_TRUE(runner.Requests().WriteRegister("nope", 1));
}

class CallRecordingHooks : public CountingHooks {
 public:
  CallRecordingHooks(const CMachine& machine, Calls calls) : machine_(machine), calls_(calls) {}
  Calls CallsWanted() const override { return calls_; }
  void AfterInstructionWrote(bool memoryWritten) override {
    // Recorded before the call is passed on, because the callback run by AfterInstruction reads
    // told.back() to find where it is.
    told.emplace_back(machine_.registers.values[PC], memoryWritten);
    AfterInstruction();
  }
  std::vector<std::pair<int32_t, bool>> told;  // PC after the instruction, and what the call said

 private:
  const CMachine& machine_;
  const Calls calls_;
};

// Hooks that take only memory are called after each instruction that changed
// memory (a conditional write only when it ran; an edit drained before the
// instruction counts too) and otherwise after every kQuietCallInterval-th
// instruction in a row, told whether memory changed since the call before. The
// first call is always told of a change. The run itself is the run of hooks
// called after every instruction.
TEST_F(RunLoopTest, HooksThatTakeOnlyMemoryAreCalledAfterWritesAndNowAndThen) {
  constexpr uint8_t kPoke = 0x05;     // memory[X] := B
  constexpr uint8_t kPokeIfZ = 0x06;  // the same with Z set (it is clear here)
  Define(kPoke, WithFetch({{Move(MAR, X), Move(MDR, B)}, {MemWrite()}}), "POKE");
  Define(kPokeIfZ, WithFetch({{Move(MAR, X), Move(MDR, B)}, {When(MemWrite(), kZeroMask, kZeroMask)}}),
         "POKEZ");
  constexpr int32_t kQuiet = RunHooks::kQuietCallInterval;
  // One-byte instructions, so PC after one is its address + 1.
  std::vector<uint8_t> program(static_cast<size_t>(2 * kQuiet + 12), kNop);
  program[1] = kPoke;
  program[3] = kPokeIfZ;
  program.back() = kHalt;
  // Keeps the program below the edited byte at 0x100 and the POKE target at 0x120, so neither
  // write changes an opcode.
  ASSERT_LT(program.size(), 0x100u);
  CallRecordingHooks hearing(machine, RunHooks::Calls::AfterWritesAndNowAndThen);
  hearing.onInstruction = [&] {
    // This asks for the edit during the first quiet call. It is applied before the next
    // instruction, which is a NOP, yet brings a call with true at 3 + kQuiet.
    if (hearing.told.back().first == 2 + kQuiet) runner.Requests().WriteMemory(0x100, 0x5A);
  };
  std::vector<uint8_t> memories[2];
  int64_t clocks[2] = {};
  for (const bool hears : {false, true}) {
    ResetMachineState();
    std::copy(program.begin(), program.end(), machine.memory);
    SetReg(X, 0x120);
    SetReg(B, 0x33);
    // The machine reset leaves the flags alone, and a Z left set would let POKEZ write.
    g_flags = 0;
    runner.SetRunFlag();
    if (!hears) hooks.onInstruction = [&] {
      // One-byte instructions from address 0 make the count equal to PC, so both runs ask for the
      // edit at the same point.
      if (hooks.instructions == 2 + kQuiet) runner.Requests().WriteMemory(0x100, 0x5A);
    };
    const RunResult result = hears ? runner.Run(hearing) : runner.Run(hooks);
    EXPECT_EQ(result.status, RunStatus::Halted);
    memories[hears].assign(std::begin(machine.memory), std::end(machine.memory));
    clocks[hears] = machine.clock.Total();
  }
  // POKEZ at address 3 brings no call. It would store the same byte as POKE, so only this list,
  // not the memory, shows that it did not write. After the last entry 9 instructions remain, too
  // few for another quiet call as long as kQuiet is above 9.
  const std::vector<std::pair<int32_t, bool>> expected = {
      {1, true}, {2, true}, {2 + kQuiet, false}, {3 + kQuiet, true}, {3 + 2 * kQuiet, false}};
  EXPECT_EQ(hearing.told, expected);
  EXPECT_EQ(memories[1][0x120], 0x33);
  EXPECT_EQ(memories[1][0x100], 0x5A);
  EXPECT_EQ(memories[0], memories[1]);
  EXPECT_EQ(clocks[0], clocks[1]);
}

// Hooks that hear of writes but want no call (a session's run with nothing to
// follow) are not called after writes either; the run is the same.
TEST_F(RunLoopTest, HooksThatWantNoCallAreNotCalled) {
  constexpr uint8_t kPoke = 0x05;  // memory[X] := B, X := X + 1
  Define(kPoke, WithFetch({{Move(MAR, X), Move(MDR, B)}, {MemWrite(), Inc(X)}}), "POKE");
  const std::initializer_list<uint8_t> program = {kPoke, kNop, kPoke, kPoke, kNop, kHalt};
  CallRecordingHooks silent(machine, RunHooks::Calls::None);
  std::vector<uint8_t> memories[2];
  for (const bool hears : {false, true}) {
    ResetMachineState();
    Load(program);
    SetReg(X, 0x120);
    SetReg(B, 0x33);
    runner.SetRunFlag();
    EXPECT_EQ((hears ? runner.Run(silent) : runner.Run(hooks)).status, RunStatus::Halted);
    memories[hears].assign(std::begin(machine.memory), std::end(machine.memory));
  }
  EXPECT_TRUE(silent.told.empty());
  // X starts at 0x120 and each POKE moves it on by one, so 0x122 is the third one's byte and shows
  // that all the writes took place without a call.
  EXPECT_EQ(memories[1][0x122], 0x33);
  EXPECT_EQ(memories[0], memories[1]);
}

}  // namespace
