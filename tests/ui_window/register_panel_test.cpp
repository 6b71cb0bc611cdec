// Register entries by Enter in the four radix boxes, and the flag boxes.
#include <QTest>

#include "machine/machine_context.h"
#include "window_fixture.h"

namespace {

// Types text into the register boxes, presses Return and compares the machine registers with all
// four radix boxes of a row. An accepted entry is cut to the register's width and the boxes are
// rewritten from the result; a refused one shows a message and leaves both boxes and register
// alone. During a run the entry is held until the gap between two instructions, so the register
// itself is checked after the run has ended. The row constants must follow the order of the
// panel's rows, because they are used directly as indexes.
enum Row { kAC = 0, kB, kWA, kX, kPC };

class RegisterPanelTest : public WindowFixture {
 protected:
  // Setting the text only fills the box; the Return key is what enters it, in the radix of the box
  // that receives it.
  void Enter(int row, Radix radix, const QString& text) {
    QLineEdit* box = Registers()->Box(row, radix);
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // The radix order here must match the order of the shown texts in the case tables, since the two
  // lists are compared as a whole.
  QStringList Texts(int row) const {
    QStringList texts;
    for (Radix radix : {Radix::Hex, Radix::Binary, Radix::Decimal, Radix::SignedDecimal}) {
      texts << Registers()->Box(row, radix)->text();
    }
    return texts;
  }
};

struct EntryCase {
  int row;
  Radix radix;
  const char* typed;
  const char* name;
  int32_t value;
  QStringList shown;  // hex, binary, decimal, signed
};

TEST_F(RegisterPanelTest, EntriesAreReadInTheirRadixAndCutToTheWidth) {
  // AC and B are 8 bits wide and the others 16. Decimal 300 in AC becomes 300 - 256 = 44, and -1
  // in PC becomes 0xFFFF. 128 in B reads as -128 in the signed box, because bit 7 is set. Leading
  // spaces are accepted, and hex and binary are padded with zeros to the full width.
  const EntryCase cases[] = {
      {kAC, Radix::Hex, "1FF", "AC", 0xFF, {"FF", "11111111", "255", "-1"}},
      {kAC, Radix::Decimal, "300", "AC", 44, {"2C", "00101100", "44", "44"}},
      {kPC, Radix::SignedDecimal, "-1", "PC", 0xFFFF, {"FFFF", "1111111111111111", "65535", "-1"}},
      {kB, Radix::Decimal, "128", "B", 128, {"80", "10000000", "128", "-128"}},
      {kX, Radix::Decimal, "  12", "X", 12, {"000C", "0000000000001100", "12", "12"}},
      {kWA, Radix::Binary, "101", "WA", 5, {"0005", "0000000000000101", "5", "5"}},
  };
  for (const EntryCase& entry : cases) {
    Enter(entry.row, entry.radix, entry.typed);
    EXPECT_EQ(window->State().Machine().GetRegister(entry.name), entry.value) << entry.typed;
    EXPECT_EQ(Texts(entry.row), entry.shown) << entry.typed;
  }
  EXPECT_TRUE(boxes.empty());
}

struct RefusalCase {
  Radix radix;
  const char* typed;
  const char* message;
};

TEST_F(RegisterPanelTest, RefusedEntriesShowTheirMessageAndChangeNothing) {
  // A trailing space is refused although leading ones are accepted, and a plus sign is refused
  // even in the signed box. Text made only of spaces counts as no entry and has a message of its
  // own.
  const RefusalCase cases[] = {
      {Radix::Decimal, "12 ", "符号なし10進数には、0～9以外の文字は使用できません"},
      {Radix::Binary, "102", "2進数には、0および1以外の文字は使用できません"},
      {Radix::Hex, "G1", "16進数には、0～9, A～F, a～f以外の文字は使用できません"},
      {Radix::SignedDecimal, "+5", "符号付10進数には、-, 0～9以外の文字は使用できません"},
      {Radix::Hex, "   ", "1個以上の文字を入力してください"},
  };
  for (const RefusalCase& refusal : cases) {
    // Each case expects exactly one box, so those of the previous case are dropped first.
    boxes.clear();
    Registers()->Box(kB, Radix::Hex)->setText("typed");  // an unentered box keeps its text too
    Enter(kAC, refusal.radix, refusal.typed);
    ASSERT_EQ(boxes.size(), 1u) << refusal.typed;
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(refusal.message));
    // The refused text stays in its box, so the user can correct it.
    EXPECT_EQ(Registers()->Box(kAC, refusal.radix)->text(), refusal.typed);
    EXPECT_EQ(Registers()->Box(kB, Radix::Hex)->text(), "typed");
    EXPECT_EQ(window->State().Machine().GetRegister("AC"), 0);
  }
}

TEST_F(RegisterPanelTest, EnterAnywhereRewritesEveryBox) {
  Registers()->Box(kX, Radix::Hex)->setText("typed");
  Enter(kAC, Radix::Hex, "5");
  // Entering AC rewrites the X row from the machine, so text typed there but not entered is lost
  // and the register's zero comes back.
  EXPECT_EQ(Registers()->Box(kX, Radix::Hex)->text(), "0000");
  Registers()->Box(kX, Radix::Hex)->setText("typed");
  // Return pressed in the listing has the same effect, so the key is handled for the window and
  // not just by the boxes.
  QTest::keyClick(Listing(), Qt::Key_Return);
  EXPECT_EQ(Registers()->Box(kX, Radix::Hex)->text(), "0000");
  EXPECT_EQ(window->State().Machine().GetRegister("X"), 0);
}

TEST_F(RegisterPanelTest, EnterNeverPressesAButtonOrClosesTheWindow) {
  Load(kHaltProgram);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QPushButton* reset = Button(ControlBar::Reset);
  reset->setAutoDefault(true);  // would click on Enter if the key reached it
  reset->setFocus();
  QTest::keyClick(reset, Qt::Key_Return);
  QTest::keyClick(reset, Qt::Key_Enter, Qt::AltModifier);
  // A reset would have replaced this message, so the unchanged text shows that the button was not
  // pressed by either key.
  EXPECT_EQ(StatusText(), " Ready.");
  EXPECT_TRUE(window->isVisible());
}

TEST_F(RegisterPanelTest, SettingThePcMarksItsListingRow) {
  Load(kHaltProgram);
  Enter(kPC, Radix::Hex, "2");
  EXPECT_EQ(Listing()->CurrentRow(), 3);
  Enter(kPC, Radix::Hex, "1");  // inside the LD instruction
  // The LD instruction occupies addresses 0 and 1, and its row is listed under 0. No row starts at
  // 1, so the listing has no current row, and -1 stands for that.
  EXPECT_EQ(Listing()->CurrentRow(), -1);
  EXPECT_EQ(Markers(), std::vector<int>(7, 0));
}

TEST_F(RegisterPanelTest, EnterDuringARunWaitsForTheGapBetweenInstructions) {
  Load(kLoopProgram);
  window->Run().OnReset();
  window->Run().OnRun();
  // X is a register the loop program leaves alone, so the value entered here can still be found
  // after the run.
  Enter(kX, Radix::Hex, "1234");
  EXPECT_TRUE(window->State().Busy());
  window->Run().OnStop();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  EXPECT_EQ(window->State().Machine().GetRegister("X"), 0x1234);
  EXPECT_EQ(Registers()->Box(kX, Radix::Hex)->text(), "1234");
}

TEST_F(RegisterPanelTest, EnterDuringARunShowsTheValueInAllFourBoxesOfItsRegisterAtOnce) {
  Load(kLoopProgram);  // changes AC and PC only
  window->Run().OnReset();
  // The texts from before the run are kept for comparison, because AC and PC change in the machine
  // while their boxes must stay as they were.
  const QStringList acBefore = Texts(kAC);
  const QStringList pcBefore = Texts(kPC);
  window->Run().OnRun();
  const EntryCase entries[] = {
      {kB, Radix::Hex, "1FF", "B", 0xFF, {"FF", "11111111", "255", "-1"}},
      {kX, Radix::SignedDecimal, "-2", "X", 0xFFFE, {"FFFE", "1111111111111110", "65534", "-2"}},
  };
  for (const EntryCase& entry : entries) {
    SCOPED_TRACE(entry.typed);
    Enter(entry.row, entry.radix, entry.typed);
    ASSERT_TRUE(window->State().Busy());
    // Checked while the run is still busy: the boxes show the cut value at once, without waiting
    // for the register to be written. For -2 in 16 bits that is 0xFFFE, or 65534 unsigned.
    EXPECT_EQ(Texts(entry.row), entry.shown);
  }
  EXPECT_EQ(Texts(kAC), acBefore) << "registers the run changes wait for its end";
  EXPECT_EQ(Texts(kPC), pcBefore);
  window->Run().OnStop();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }));
  for (const EntryCase& entry : entries) {
    // Once the run has ended, the registers must hold the values that the boxes have shown since
    // the entry.
    EXPECT_EQ(window->State().Machine().GetRegister(entry.name), entry.value);
    EXPECT_EQ(Texts(entry.row), entry.shown);
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(RegisterPanelTest, FlagClicksToggleOnlyTheMark) {
  Load(kHaltProgram);
  window->Run().OnReset();
  QCheckBox* carry = Registers()->Flag(FlagBox::Carry);
  carry->click();
  EXPECT_TRUE(carry->isChecked());
  // The click changes the check box alone, so the flag word stays zero and the next step redraws
  // the box from it.
  EXPECT_EQ(g_flags, 0u);
  window->Run().OnStep();
  EXPECT_FALSE(carry->isChecked());
}

TEST_F(RegisterPanelTest, FlagRefreshFollowsTheFlagWord) {
  CMachine& machine = window->State().Machine();
  // Carry, zero and sign come from the global flag word, halt from the machine object. Both
  // sources are set by hand here, so each box can be traced to its own source.
  g_flags = kZeroMask | kSignMask;
  machine.halt = 1;
  Registers()->FlagRefresh(machine);
  EXPECT_FALSE(Registers()->Flag(FlagBox::Carry)->isChecked());
  EXPECT_TRUE(Registers()->Flag(FlagBox::Zero)->isChecked());
  EXPECT_TRUE(Registers()->Flag(FlagBox::Sign)->isChecked());
  EXPECT_TRUE(Registers()->Flag(FlagBox::Halt)->isChecked());
  // The second refresh must also clear marks: zero and halt were on and have to go off, not just
  // carry come on.
  g_flags = kCarryMask;
  machine.halt = 0;
  Registers()->FlagRefresh(machine);
  EXPECT_TRUE(Registers()->Flag(FlagBox::Carry)->isChecked());
  EXPECT_FALSE(Registers()->Flag(FlagBox::Zero)->isChecked());
  EXPECT_FALSE(Registers()->Flag(FlagBox::Halt)->isChecked());
}

}  // namespace
