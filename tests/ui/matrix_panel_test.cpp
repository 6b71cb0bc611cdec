// The dot-matrix panel widget on its own: showing, the step display, the
// run's ticks over what the run thread accumulates, and its geometry.
#include <gtest/gtest.h>

#include <QAction>
#include <array>
#include <atomic>
#include <thread>

#include "panel_support.h"
#include "ui/panels/matrix_panel.h"
#include "ui/support/wait.h"

namespace {

// The panel reads the 512 bytes through a raw pointer and asks the callback whether a run is going
// on. Members are destroyed in reverse order, so the panel goes before the memory and flag it
// uses.
class MatrixPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    item.setCheckable(true);
    panel.SetMemory(memory.data(), [this] { return running; });
    panel.SetMenuItem(&item);
  }
  static void Choose(QComboBox* combo, int address) {
    // Only a user's choice emits activated, so the signal is sent by hand after the index is set.
    combo->setCurrentIndex(address);
    emit combo->activated(address);
  }
  // By default the column number is read from 1FF and its dots from 1FE, so one call sets up what
  // the next display or accumulation sees.
  void Write(uint8_t column, uint8_t data) {
    memory[0x1FF] = column;
    memory[0x1FE] = data;
  }

  std::array<uint8_t, 512> memory{};
  bool running = false;
  QAction item;
  CMatrixLEDDlg panel{nullptr, 96};
};

TEST_F(MatrixPanelTest, StepDisplayShowsTheSelectedColumnOnly) {
  Write(0x03, 0x81);
  panel.MatrixStepDisplay();  // not shown yet: nothing
  EXPECT_FALSE(panel.RunHookWanted());
  panel.ShowPanel();
  EXPECT_TRUE(item.isChecked());
  EXPECT_EQ(panel.DataCombo()->currentText(), "1FE(510)");
  EXPECT_EQ(panel.ColumnCombo()->currentText(), "1FF(511)");
  EXPECT_EQ(CountLit(Picture(panel.MatrixPicture())), 0);
  panel.MatrixStepDisplay();
  const QImage picture = Picture(panel.MatrixPicture());
  const int cell = panel.Cells().cell;
  // Counts over all 16 × 8 cells, so a stray dot in another column fails the test. 81 has its
  // first and last bit set, which gives rows 0 and 7 of column 3.
  int litCells = 0;
  for (int c = 0; c < 16; ++c) {
    for (int r = 0; r < 8; ++r) litCells += CellLit(picture, cell, c, r) ? 1 : 0;
  }
  EXPECT_EQ(litCells, 2);
  EXPECT_TRUE(CellLit(picture, cell, 3, 0));
  EXPECT_TRUE(CellLit(picture, cell, 3, 7));

  // A new address counts from the next step display.
  memory[0x020] = 0x0F;
  Choose(panel.DataCombo(), 0x020);
  // Choosing an address leaves the picture alone: column 3 keeps 81 until the next step display
  // reads 0F from 020.
  EXPECT_EQ(panel.Model().ShownColumns()[3], 0x81);
  panel.MatrixStepDisplay();
  EXPECT_EQ(panel.Model().ShownColumns()[3], 0x0F);
  panel.ShowPanel();  // shown again: the defaults come back
  EXPECT_EQ(panel.Model().DataAddress(), 0x1FE);

  panel.reject();
  EXPECT_FALSE(panel.isVisible());
  EXPECT_FALSE(item.isChecked());
}

TEST_F(MatrixPanelTest, DuringARunTicksShowWhatTheRunThreadScans) {
  panel.ShowPanel();
  // The flag changes only while no run thread exists: here before it starts, and below after the
  // join.
  running = true;
  panel.SetMatrixRunFlag(true);
  panel.StartMatrixTimer();
  const std::array<uint8_t, 16> picture = {0xBE, 0x88, 0xB6, 0x80, 0x9E, 0xA0, 0x9E, 0x80,
                                           0x82, 0xBE, 0x82, 0x80, 0xA2, 0xAA, 0xBE, 0x80};
  std::atomic<bool> stop{false};
  std::thread run([&] {
    while (!stop) {
      for (int c = 0; c < 16; ++c) {
        // Each column is accumulated blank and then with its dots. The expected picture equals the
        // dots alone, so a blank reading must not erase what is lit in the same scan.
        Write(static_cast<uint8_t>(c), 0);
        panel.AccumulateMatrix();
        Write(static_cast<uint8_t>(c), picture[c]);
        panel.AccumulateMatrix();
      }
    }
  });
  // Waits for a tick that shows all 16 columns together. The result is kept and checked after the
  // join, so the thread is stopped first in either case.
  const bool whole = ProcessEventsUntil([&] { return panel.Model().ShownColumns() == picture; }, 3000);
  // The window thread leaves memory alone during the run.
  panel.AccumulateMatrix();
  stop = true;
  run.join();
  EXPECT_TRUE(whole);
  // Nothing scanned any more: dark at the next ticks.
  EXPECT_TRUE(ProcessEventsUntil([&] { return panel.Model().ShownColumns() == std::array<uint8_t, 16>{}; }, 2000));
  running = false;
  panel.SetMatrixRunFlag(false);
  panel.StopMatrixTimer();
  EXPECT_FALSE(panel.TimerActive());
}

struct MatrixGeometryCase {
  int dpi;
  QSize frame;
  QSize matrix;
};

class MatrixPanelGeometryTest : public ::testing::TestWithParam<MatrixGeometryCase> {};

TEST_P(MatrixPanelGeometryTest, SizesFollowTheResolution) {
  const MatrixGeometryCase& c = GetParam();
  CMatrixLEDDlg panel(nullptr, c.dpi);
  EXPECT_EQ(panel.MatrixFrame()->size(), c.frame);
  EXPECT_EQ(panel.MatrixPicture()->size(), c.matrix);
}

// The matrix is 16 × 8 square cells: 13 pixels each at 96 dpi give 208 × 104, and 18 at 144 dpi
// give 288 × 144. The frame adds 10 and 14 pixels in each direction.
INSTANTIATE_TEST_SUITE_P(Cases, MatrixPanelGeometryTest,
                         ::testing::Values(MatrixGeometryCase{96, {218, 114}, {208, 104}},
                                           MatrixGeometryCase{144, {302, 158}, {288, 144}}));

}  // namespace
