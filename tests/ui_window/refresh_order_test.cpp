// The order in which the window redraws at each refresh point, seen by recording
// views: every call notes which of the register panel, listing marker, memory
// snapshot and status line had already been brought up to date.
#include <QTest>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "ui/view_interfaces.h"
#include "ui/views/memory_view_group.h"
#include "window_fixture.h"

namespace {

// Replaces the window's memory views and panels with recorders that write every redraw into one
// shared log, so a test can compare the exact order of calls. Each entry can carry a suffix of
// letters, computed at the moment of the call, that tells which other parts of the window were
// already up to date. A test loads a program, plugs in the recorders, sets the state to watch,
// gives a command and compares the log. The real register panel, listing and status line stay in
// place, because the letters are read from them.
struct CallLog {
  void Add(const std::string& call) { calls.push_back(state ? call + "[" + state() + "]" : call); }
  std::vector<std::string> calls;
  std::function<std::string()> state;
};

class RecordingMemoryViews : public MemoryViews {
 public:
  explicit RecordingMemoryViews(CallLog& log) : log_(log) {}
  void RefreshAllMemoryRows() override { log_.Add("all rows"); }
  void RefreshChangedMemoryRows() override { log_.Add("changed rows"); }
  void RefreshWatchRows() override { log_.Add("watch rows"); }
  void RefreshEditedRows(int32_t address) override { log_.Add("edited rows " + std::to_string(address)); }
  void RefreshInspector() override { log_.Add("inspector"); }
  void FollowRun() override { log_.Add("follow run"); }

 private:
  CallLog& log_;
};

// The ready switch makes a repaint leave no entry, as for a panel that has not been shown yet.
// Calls after an instruction are counted and not logged, since a run may make very many of them.
// The counter is atomic so that it may be raised outside the test's thread, and relaxed order is
// enough because it guards no other data.
class RecordingLed : public DevicePanelView {
 public:
  explicit RecordingLed(CallLog& log) : log_(log) {}
  void RunStarted() override { log_.Add("led start"); }
  void RunStopped() override { log_.Add("led stop"); }
  void ShowModel() override {
    if (ready) log_.Add("led repaint");
  }
  bool RunHookWanted() const override { return wanted; }
  void UpdateModel() override {}
  void AfterInstruction() override { updates.fetch_add(1, std::memory_order_relaxed); }

  bool ready = true;
  bool wanted = true;
  std::atomic<int64_t> updates{0};

 private:
  CallLog& log_;
};

// Start and stop each write two entries, so the expected lists hold a pair for every such call.
// The hook is declined by default, which lets a run show that a panel that did not ask for it gets
// no calls.
class RecordingMatrix : public DevicePanelView {
 public:
  explicit RecordingMatrix(CallLog& log) : log_(log) {}
  void RunStarted() override {
    log_.Add("matrix run");
    log_.Add("matrix start");
  }
  void RunStopped() override {
    log_.Add("matrix idle");
    log_.Add("matrix stop");
  }
  void ShowModel() override { log_.Add("matrix step"); }
  bool RunHookWanted() const override { return wanted; }
  void UpdateModel() override {}
  void AfterInstruction() override { accumulations.fetch_add(1, std::memory_order_relaxed); }

  bool wanted = false;
  std::atomic<int64_t> accumulations{0};

 private:
  CallLog& log_;
};

class RefreshOrderTest : public WindowFixture {
 protected:
  // Usually called after loading, so that the redraws of the load go to the real views and not to
  // the log.
  void Plug() { window->SetRefreshTargets({&memory, {&led, &matrix}}); }
  // R: AC shown as `ac`; M: the marker on `row`; S: the snapshot holds a byte
  // planted at 0x100 now; T: the status line reads `status`; U: it reads " 実行中...".
  void Watch(const QString& ac, int row, const QString& status) {
    // One more than the snapshot byte, wrapping from 0xFF to 0, always differs from it. S
    // therefore stays off until a new snapshot copies the planted byte.
    const uint8_t planted = static_cast<uint8_t>(window->State().MemorySnapshot()[0x100] + 1);
    window->State().Machine().memory[0x100] = planted;
    log.calls.clear();
    // The letters are appended in a fixed order, so "RMST" lists what is current and says nothing
    // about which came first. The order in time shows only in the suffixes of successive log
    // entries.
    log.state = [this, ac, row, status, planted] {
      std::string flags;
      if (Registers()->Box(0, Radix::Decimal)->text() == ac) flags += 'R';
      if (Listing()->CurrentRow() == row) flags += 'M';
      if (window->State().MemorySnapshot()[0x100] == planted) flags += 'S';
      if (StatusText() == status) flags += 'T';
      if (StatusText() == " 実行中...") flags += 'U';
      return flags;
    };
  }

  // The log must be declared before the recorders, because members are initialised in this order
  // and each recorder keeps a reference to it.
  CallLog log;
  RecordingMemoryViews memory{log};
  RecordingLed led{log};
  RecordingMatrix matrix{log};
};

TEST_F(RefreshOrderTest, AStepRedrawsRegistersThenMemoryViewsThenPanelsThenMarkerSnapshotAndStatus) {
  for (const bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "LED shown before" : "LED never shown");
    led.ready = ready;
    Load(kHaltProgram);
    window->Run().OnReset();
    Plug();
    // Executing LD AC, 7 puts 7 in AC and moves the marker to INC in row 3. Watch also empties the
    // log, which on the second pass already holds calls from loading with the recorders plugged
    // in.
    Watch("7", 3, " ステップ実行しました.");
    window->Run().OnStep();
    // Only R is on during these calls. The memory views have to run before the snapshot is
    // renewed, or they would find no changed byte to mark.
    std::vector<std::string> expected = {"changed rows[R]", "watch rows[R]"};
    if (ready) expected.push_back("led repaint[R]");
    expected.push_back("matrix step[R]");
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(log.state(), "RMST");
  }
}

TEST_F(RefreshOrderTest, ResetRedrawsNoMemoryViewOrPanel) {
  Load(kHaltProgram);
  Plug();
  window->Run().OnStep();
  log.calls.clear();
  // The step before makes the reset matter: the marker has to come back from row 3 to LD in row 2,
  // while the log stays empty.
  window->Run().OnReset();
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(Listing()->CurrentRow(), 2);
  EXPECT_EQ(StatusText(), " リセットしました.");
}

TEST_F(RefreshOrderTest, AnAssemblyFillsTheListingAndTakesTheSnapshotBeforeTheMemoryViews) {
  OpenInstructions();
  Plug();
  // This test needs other letters: L once the listing has its seven rows, and S once the snapshot
  // holds 0x10, the first byte of LD.
  log.state = [this] {
    return std::string(Listing()->RowCount() == 7 ? "L" : "") +
           (window->State().MemorySnapshot()[0] == 0x10 ? "S" : "");
  };
  OpenProgram(kHaltProgram);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"all rows[LS]", "watch rows[LS]"}));
  log.calls.clear();
  OpenProgram("\tNOSUCH\n", "bad.asm");
  // A failed assembly changes no memory, so no memory view is redrawn.
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(RefreshOrderTest, LoadingInstructionsEmptiesTheListingAndRedrawsNoMemoryViewOrPanel) {
  Load(kHaltProgram);
  // Leaves an instruction half done, so that the clock count has something to be cleared from.
  window->Run().OnStepStage();
  Plug();
  log.calls.clear();
  OpenInstructions();
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(Listing()->RowCount(), 0);
  EXPECT_EQ(window->Bar()->ClockCountField()->text(), "0") << "the stage in progress is gone";
}

TEST_F(RefreshOrderTest, ARunStartsThePanelsFeedsOnlyTheHooksAskedForAndRedrawsEverythingAtItsEnd) {
  Load(kHaltProgram);
  window->Run().OnReset();
  Plug();
  // HALT leaves PC at 004, the db row.
  Watch("8", 5, " H=1により停止しました.");
  window->Run().OnRun();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  // At the end the status comes first and the snapshot last.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"led start[U]", "matrix run[U]", "matrix start[U]", "all rows[RMT]",
                                                 "watch rows[RMT]", "led stop[RMT]", "led repaint[RMT]",
                                                 "matrix idle[RMT]", "matrix stop[RMT]", "matrix step[RMT]"}));
  EXPECT_EQ(log.state(), "RMST");
  // After the first of the three instructions only: none writes memory.
  EXPECT_EQ(led.updates.load(), 1);
  // The matrix recorder did not ask for the hook, so its count stays at zero.
  EXPECT_EQ(matrix.accumulations.load(), 0);
}

TEST_F(RefreshOrderTest, StopEndsThePanelsTimersAtOnce) {
  Load(kLoopProgram);
  window->Run().OnReset();
  Plug();
  window->Run().OnRun();
  log.calls.clear();
  window->Run().OnStop();
  // No events are awaited between OnStop and this check, so the stop calls come from the command
  // itself and not from the end of the run. No state function is set, hence the entries have no
  // suffix.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"led stop", "matrix idle", "matrix stop"}));
  // Lets the run finish before the fixture is torn down.
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
}

TEST_F(RefreshOrderTest, AControlStepRedrawsLikeAStepAndAStepBackRewritesEveryRow) {
  Load(kHaltProgram);
  window->Run().OnReset();
  for (int stage = 0; stage < 5; ++stage) window->Run().OnStepStage();
  Plug();
  // LD's last stage: AC := 7, and the marker moves on to INC's row.
  Watch("7", 3, " 1ステージ実行しました.");
  // The five stages before this one left the same message in the status line. Without clearing it,
  // T would be on from the start and prove nothing.
  window->Status()->ShowStatus(QString());
  window->Run().OnStepStage();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"changed rows[R]", "watch rows[R]", "led repaint[R]", "matrix step[R]"}));
  EXPECT_EQ(log.state(), "RMST");

  // Back into LD, before its last stage.
  Watch("0", 2, " 1ステージ戻りました.");
  window->Status()->ShowStatus(QString());
  window->Run().OnBackStage();
  // Going back restores memory as a whole, so every row is rewritten instead of just the changed
  // ones.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"all rows[R]", "watch rows[R]", "led repaint[R]", "matrix step[R]"}));
  // Going back restored memory over the planted byte; the snapshot follows it.
  EXPECT_EQ(log.state(), "RMT");
  // S compares with the planted byte, which the restore has overwritten, so the snapshot is
  // compared with memory directly.
  EXPECT_EQ(window->State().MemorySnapshot()[0x100], window->State().Machine().memory[0x100]);
}

TEST_F(RefreshOrderTest, AMemoryEditRedrawsItsRowsTheWatchRowsThenTheInspectorAndKeepsTheSnapshot) {
  Load(kHaltProgram);
  Plug();
  log.calls.clear();
  window->MemoryGroup()->OnWriteMemory(0x101, 0x42);
  // The log writes addresses in decimal: 0x101 is 257.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"edited rows 257", "watch rows", "inspector"}));
  EXPECT_EQ(window->State().Machine().memory[0x101], 0x42);
  // The snapshot keeps the old byte, so the edit still counts as a change until the next snapshot.
  EXPECT_NE(window->State().MemorySnapshot()[0x101], 0x42);
}

TEST_F(RefreshOrderTest, ARegisterEditRedrawsTheRegistersAndTheMarkerOnly) {
  Load(kHaltProgram);
  window->Run().OnReset();
  Plug();
  log.calls.clear();
  QLineEdit* box = Registers()->Box(0, Radix::Decimal);
  box->setText("9");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  // A register entry touches no memory, so neither the memory views nor the panels are called.
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(window->State().Machine().GetRegister("AC"), 9);
  EXPECT_EQ(Registers()->Box(0, Radix::Hex)->text(), "09");
  EXPECT_EQ(Listing()->CurrentRow(), 2);
}

}  // namespace
