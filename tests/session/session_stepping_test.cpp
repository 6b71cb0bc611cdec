// Control steps and going back through the session: what an instruction in
// progress means to Step, Run, Reset and the files, and the refusals.
#include <functional>

#include "engine/control_step_trace.h"
#include "session_fixture.h"

namespace {

using SessionSteppingTest = SessionFixture;

// Counts the control steps of a traced Step, which shows that the tracer was called once for each
// stage of the instruction.
class CountingTracer : public ControlStepTracer {
 public:
  void OnControlStep(const ControlStepRecord&) override { ++steps; }
  int steps = 0;
};

TEST_F(SessionSteppingTest, RefusedWithoutAProgramAndWhileBusy) {
  EXPECT_FALSE(session->StepStage());
  EXPECT_EQ(messages.errors.size(), 1u);
  EXPECT_FALSE(session->BackOneInstruction());
  EXPECT_FALSE(session->BackOneStage());

  Load(kHaltProgram);
  ASSERT_TRUE(session->Reset());
  // Leaves one stage to go back over, so that the refusals below come from the run having begun
  // and not from an empty history.
  ASSERT_TRUE(session->StepStage());
  EXPECT_TRUE(session->CanGoBack());
  ASSERT_EQ(session->BeginRun(), RunStart::Started);
  EXPECT_FALSE(session->StepStage());
  EXPECT_FALSE(session->Step());
  EXPECT_FALSE(session->CanGoBack());
  EXPECT_FALSE(session->BackOneStage());
  EXPECT_FALSE(session->Reset());
  // None of the refused calls moved the stepper: it still stands after the one stage run before
  // BeginRun.
  EXPECT_EQ(session->Stepper().StagesRun(), 1);
  // The run must be finished here, as BeginRun has already made the session busy.
  FinishRun({}, true);
}

TEST_F(SessionSteppingTest, StepAndRunFinishTheInstructionInProgress) {
  Load(kHaltProgram);
  ASSERT_TRUE(session->Reset());
  session->StepStage();
  session->StepStage();
  EXPECT_EQ(session->CurrentRow(), 2);  // LD's row, while PC has moved on
  // The display clock includes the stages of an unfinished instruction, while the machine's total
  // grows only when the instruction completes: 2 against 0 here.
  EXPECT_EQ(session->DisplayClock(), 2);
  EXPECT_EQ(session->Machine().clock.Total(), 0);

  // Step runs just the remaining stages of LD and does not go on into INC. The total of 6 clocks
  // is that of the whole LD, with the two stages already run counted once.
  const std::optional<StepResult> step = session->Step();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->status, RunStatus::Stepped);
  EXPECT_EQ(step->pc, 2);
  EXPECT_EQ(session->Machine().GetRegister("AC"), 7);
  EXPECT_EQ(session->Machine().clock.Total(), 6);

  session->StepStage();  // INC begins
  EXPECT_EQ(RunHere({.maxClocks = 1000}).status, RunStatus::Halted);
  EXPECT_EQ(session->Machine().GetRegister("AC"), 8);
  // LD took 6 clocks, INC 4 and HALT 4. The INC stage stepped by hand before the run is neither
  // lost nor counted twice.
  EXPECT_EQ(session->Machine().clock.Total(), 6 + 4 + 4);
}

TEST_F(SessionSteppingTest, ARunThatFinishesAnInstructionStopsAtTheBreakpointOfThePcItLeaves) {
  Load(kHaltProgram);
  ASSERT_TRUE(session->Reset());
  session->StepStage();  // into LD, which leaves PC at INC
  // LD takes two bytes, so INC is at address 2.
  AddressIndexEntry* const entry = session->Assembler().FindAddress(2);
  ASSERT_NE(entry, nullptr);
  entry->breakpoint = 1;
  const RunResult result = RunHere({.maxClocks = 1000});
  EXPECT_EQ(result.status, RunStatus::Breakpoint);
  EXPECT_EQ(session->Machine().GetRegister("PC"), 2);
  // AC still has the 7 that LD loaded: the run finished LD and stopped before INC could make it 8.
  EXPECT_EQ(session->Machine().GetRegister("AC"), 7);
}

TEST_F(SessionSteppingTest, ATracedStepDropsTheHistory) {
  Load(kHaltProgram);
  ASSERT_TRUE(session->Reset());
  session->Step();
  ASSERT_TRUE(session->CanGoBack());
  CountingTracer tracer;
  // A step with a tracer is not recorded for going back, and it also discards what was recorded
  // before. The refused BackOneInstruction below therefore leaves AC at 8.
  ASSERT_TRUE(session->Step(&tracer));
  EXPECT_EQ(tracer.steps, 4);
  EXPECT_EQ(session->Machine().GetRegister("AC"), 8);
  EXPECT_FALSE(session->CanGoBack());
  EXPECT_FALSE(session->BackOneInstruction());
  EXPECT_EQ(session->Machine().GetRegister("AC"), 8);
}

TEST_F(SessionSteppingTest, ResetAndTheFilesAbandonTheInstructionInProgress) {
  Load(kHaltProgram);
  const std::function<void()> abandons[] = {
      [this] { EXPECT_TRUE(session->Reset()); },
      [this] { EXPECT_TRUE(session->AssembleProgram(Write("prog.asm", kHaltProgram))); },
      [this] { EXPECT_TRUE(session->LoadInstructionSet(Write("test.ops", kTestOps))); },
      // A load that fails has emptied the instruction set all the same.
      [this] { EXPECT_FALSE(session->LoadInstructionSet(dir.File("missing.ops"))); },
  };
  for (const std::function<void()>& abandon : abandons) {
    // Each round loads everything afresh, because an earlier action may have emptied the assembly
    // or, in the last case, the instruction set.
    ASSERT_TRUE(session->LoadInstructionSet(Write("test.ops", kTestOps)));
    ASSERT_TRUE(session->AssembleProgram(Write("prog.asm", kHaltProgram)));
    ASSERT_TRUE(session->Reset());
    session->StepStage();
    ASSERT_TRUE(session->Stepper().InProgress());
    abandon();
    EXPECT_FALSE(session->Stepper().InProgress());
    EXPECT_EQ(session->DisplayClock(), 0);
    EXPECT_FALSE(session->CanGoBack());
  }
}

TEST_F(SessionSteppingTest, HistoryBeginsAgainAtALoad) {
  Load(kHaltProgram);
  ASSERT_TRUE(session->Reset());
  session->Step();
  ASSERT_TRUE(session->LoadInstructionSet(Write("test.ops", kTestOps)));
  EXPECT_FALSE(session->CanGoBack());
  session->Step();  // the assembled flag stays, and so does the program in memory
  // Undoes the INC stepped after the load, taking PC from 3 back to 2. The LD stepped before the
  // load can no longer be undone.
  ASSERT_TRUE(session->BackOneInstruction());
  EXPECT_EQ(session->Machine().GetRegister("PC"), 2);
  EXPECT_FALSE(session->CanGoBack());
}

TEST_F(SessionSteppingTest, GoesBackIntoARunThatHalted) {
  Load(kHaltProgram);
  ASSERT_TRUE(session->Reset());
  ASSERT_EQ(RunHere({.maxClocks = 1000}).status, RunStatus::Halted);
  // The instructions of a run are recorded as those of Step are. This undoes HALT, which clears
  // the halt flag and puts PC back at 3.
  ASSERT_TRUE(session->BackOneInstruction());
  EXPECT_EQ(session->Machine().halt, 0);
  EXPECT_EQ(session->Machine().GetRegister("PC"), 3);
  EXPECT_EQ(session->CurrentRow(), 4);
  // From the boundary between two instructions, going back one stage reopens the previous one. INC
  // has stages 0 to 3 and writes AC in the last, so AC is 7 again, and the clock shows LD's 6 plus
  // three stages.
  ASSERT_TRUE(session->BackOneStage());  // into INC, before its stage 3
  EXPECT_EQ(session->Machine().GetRegister("AC"), 7);
  EXPECT_EQ(session->Stepper().NextStage(), 3);
  EXPECT_EQ(session->CurrentRow(), 3);
  EXPECT_EQ(session->DisplayClock(), 6 + 3);
}

}  // namespace
