// The data-path window, the run speed and the microprogram window following
// the next stage, seen from the window.
#include <QAccessible>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTest>

#include "ui/platform/list_control.h"
#include "ui/views/register_panel.h"
#include "ui/views/data_path_window.h"
#include "ui/views/microprogram_window.h"
#include "ui/window/main_menu.h"
#include "window_fixture.h"

namespace {

using DataPathWindowTest = WindowFixture;

// Gives the name that assistive tools would read. Without an accessible interface it is empty, so
// the comparison fails instead of dereferencing null.
QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

TEST_F(DataPathWindowTest, ShownByItsMenuItemItFollowsEachControlStep) {
  Load(kHaltProgram);
  window->Run().OnReset();
  // The window exists before it is first shown, and closing it below only hides it, so this
  // pointer serves for the whole test.
  DataPathWindow* dataPath = window->DataPath();
  QAction* item = window->Menu().dataPath;
  EXPECT_FALSE(dataPath->isVisible());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  ASSERT_TRUE(dataPath->isVisible());
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(dataPath->windowTitle(), "データパス");

  // PC, MAR, WA and X show four hex digits, the others two; after the reset they are all zero.
  const std::pair<const char*, const char*> shown[] = {{"IR", "00"}, {"PC", "0000"}, {"MAR", "0000"},
                                                       {"MDR", "00"}, {"MDRH", "00"},  {"AC", "00"},
                                                       {"B", "00"},   {"WA", "0000"},  {"X", "0000"}};
  for (const auto& [name, value] : shown) {
    DataPathBox* box = dataPath->Box(name);
    ASSERT_NE(box, nullptr) << name;
    EXPECT_EQ(AccessibleName(box), name);
    EXPECT_EQ(box->Value(), value) << name;
  }
  // Stage 0 of LD AC, 7 at PC: PC is read, MAR written.
  EXPECT_TRUE(dataPath->StageText()->Text().contains("PC → MAR")) << dataPath->StageText()->Text().toStdString();
  EXPECT_EQ(dataPath->Box("PC")->CurrentUse(), DataPathBox::Use::Read);
  EXPECT_EQ(dataPath->Box("MAR")->CurrentUse(), DataPathBox::Use::Written);

  window->Run().OnStepStage();
  window->Run().OnStepStage();  // MDR := the opcode, PC := 1
  EXPECT_TRUE(dataPath->Box("PC")->Changed());
  EXPECT_TRUE(dataPath->Box("MDR")->Changed());
  // Stage 0 copied 0 from PC into a MAR that already showed 0, and the second stage did not touch
  // it.
  EXPECT_FALSE(dataPath->Box("MAR")->Changed());
  EXPECT_EQ(dataPath->Box("PC")->Value(), "0001");
  // The text describes the stage to come, not the one just run.
  EXPECT_TRUE(dataPath->StageText()->Text().contains("MDR → IR"));

  // A register entry redraws it too, without marking anything changed.
  QLineEdit* acHex = Registers()->Box(0, Radix::Hex);
  acHex->setText("5A");
  // Qt does not treat setText as editing by the user, so it is the Return key that enters the
  // value.
  QTest::keyClick(acHex, Qt::Key_Return);
  EXPECT_EQ(dataPath->Box("AC")->Value(), "5A");
  EXPECT_FALSE(dataPath->Box("PC")->Changed());

  dataPath->close();
  EXPECT_FALSE(dataPath->isVisible());
  // Closing the window directly has to untick the menu item as well, or the next click on it would
  // work the wrong way round.
  EXPECT_FALSE(item->isChecked());
}

// The boxes keep their pictures between paints; at every stage, with arrows
// ending on some boxes and values turning red on others, the window must look
// as with every box drawn anew.
TEST_F(DataPathWindowTest, KeptPicturesOfTheBoxesLookAsTheBoxesDrawnAnew) {
  Load(kHaltProgram);
  window->Run().OnReset();
  window->Menu().dataPath->trigger();
  DataPathWindow* dataPath = window->DataPath();
  ASSERT_TRUE(dataPath->isVisible());
  // Sets the switch before grabbing, so the picture is painted in the mode asked for.
  const auto drawn = [dataPath](bool kept) {
    DataPathBox::KeepPictures(kept);
    return dataPath->grab().toImage();
  };
  for (int stage = 0; stage < 16; ++stage) {
    const QImage anew = drawn(false);
    // The first grab with keeping on may still have to draw boxes that the last stage changed; the
    // second repeats it with nothing changed in between.
    EXPECT_EQ(drawn(true), anew) << "stage " << stage;
    EXPECT_EQ(drawn(true), anew) << "stage " << stage << ", from the kept pictures";
    window->Run().OnStepStage();
  }
  // The switch is static and outlives this window, so it is turned back on for later tests.
  DataPathBox::KeepPictures(true);
}

TEST_F(DataPathWindowTest, MicroprogramWindowKeepsTheNextStageInViewAndSaysWhenItIsEmpty) {
  MicroprogramWindow* microprogram = window->Microprogram();
  EXPECT_EQ(microprogram->Stages()->EmptyText(), "実行中の命令はありません");
  EXPECT_EQ(window->Listing()->EmptyText(), ListControl::kEmptyText);

  Load(kHaltProgram);
  window->Run().OnReset();
  window->Menu().microprogram->trigger();
  // At this height the list has little room for rows, so keeping the next stage in view can take
  // scrolling.
  microprogram->resize(microprogram->width(), 150);
  ListControl* stages = microprogram->Stages();
  for (int step = 0; step < 5; ++step) {
    window->Run().OnStepStage();
    // Lets pending events run, so that layout and scrolling have settled before the row is
    // measured.
    QTest::qWait(1);
    int next = -1;
    for (int row = 0; row < stages->RowCount() && next < 0; ++row) {
      // Rows are found by their stage number. In pass 0 one stage has been run, so the next is
      // stage 1, hence step + 1.
      if (stages->CellText(row, MicroprogramWindow::Stage) == QString::number(step + 1)) next = row;
    }
    ASSERT_GE(next, 0) << step;
    const QRect shown = stages->visualRect(stages->Model()->index(next, 0));
    // The whole row has to be inside the viewport; one cut off at the edge fails.
    EXPECT_TRUE(stages->viewport()->rect().contains(shown)) << step;
  }
}

TEST_F(DataPathWindowTest, APacedRunShowsTheMachineAsItGoesAndStopsPromptly) {
  QComboBox* speed = window->SpeedBox();
  MainMenu& menu = window->Menu();
  ASSERT_EQ(menu.speeds.size(), 10u);
  EXPECT_TRUE(menu.speeds[0]->isChecked());
  EXPECT_EQ(speed->currentText(), "最高速");
  menu.speeds[4]->trigger();  // 10 Hz
  EXPECT_EQ(speed->currentText(), "10 Hz");
  speed->setCurrentIndex(5);
  // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test sends
  // it by hand.
  emit speed->activated(5);  // 100 Hz
  EXPECT_TRUE(menu.speeds[5]->isChecked());

  Load(kLoopProgram);
  window->Run().OnReset();
  menu.dataPath->trigger();
  window->Run().OnRun();
  // OnRun returns while the run goes on, which lets the test watch it and stop it.
  ASSERT_TRUE(window->State().Busy());
  EXPECT_FALSE(speed->isEnabled());
  // The clock count and the data-path window follow the run.
  ASSERT_TRUE(WaitUntil([&] { return window->Bar()->ClockCountField()->text().toInt() >= 5; }, 3000));
  // This needs a moment in the middle of an instruction; a display refreshed only between
  // instructions would time out here.
  ASSERT_TRUE(WaitUntil([&] { return window->DataPath()->Model().inProgress; }, 3000));
  QElapsedTimer stopping;
  stopping.start();
  window->Run().OnStop();
  ASSERT_TRUE(WaitUntil([&] { return !window->State().Busy(); }, 3000));
  EXPECT_LT(stopping.elapsed(), 500);  // generous for a loaded machine; the bench measures it
  EXPECT_TRUE(speed->isEnabled());
  EXPECT_EQ(StatusText(), " ユーザにより強制中断しました.");
}

}  // namespace
