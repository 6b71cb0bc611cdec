// The dot-matrix panel: the step display of the selected column and the run's
// ticks over the column accumulators.
#include <gtest/gtest.h>

#include <array>

#include "devices/matrix_panel_model.h"

namespace {

constexpr int32_t kData = 0x1FE;
constexpr int32_t kColumn = 0x1FF;

class MatrixPanelModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.SetDataAddress(kData);
    model.SetColumnAddress(kColumn);
    model.MarkShown();
  }
  void Write(uint8_t column, uint8_t data) {
    memory[kColumn] = column;
    memory[kData] = data;
  }
  void Accumulate(uint8_t column, uint8_t data) {
    Write(column, data);
    model.Accumulate(memory.data());
  }
  static MatrixPanelModel::Columns Only(int column, uint8_t data) {
    MatrixPanelModel::Columns columns{};
    columns[column] = data;
    return columns;
  }

  std::array<uint8_t, 512> memory{};
  MatrixPanelModel model;
};

struct StepCase {
  uint8_t columnByte;
  uint8_t data;
  int column;
};

class MatrixStepTest : public MatrixPanelModelTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MatrixStepTest, ShowsOnlyTheSelectedColumn) {
  const StepCase& c = GetParam();
  model.StepDisplay(memory.data());
  Accumulate(0x05, 0xFF);  // what was accumulated plays no part
  Write(c.columnByte, c.data);
  model.StepDisplay(memory.data());
  EXPECT_EQ(model.ShownColumns(), Only(c.column, c.data));
}

// Only the low four bits of the column byte count.
INSTANTIATE_TEST_SUITE_P(Cases, MatrixStepTest,
                         ::testing::Values(StepCase{0x03, 0x81, 3}, StepCase{0x13, 0x81, 3}, StepCase{0xF0, 0x7E, 0},
                                           StepCase{0x0F, 0x01, 15}));

TEST_F(MatrixPanelModelTest, NothingBeforeTheFirstShowing) {
  MatrixPanelModel fresh;
  fresh.SetDataAddress(kData);
  fresh.SetColumnAddress(kColumn);
  Write(2, 0xFF);
  fresh.StepDisplay(memory.data());
  fresh.SetRunFlag(true);
  fresh.Accumulate(memory.data());
  EXPECT_FALSE(fresh.Tick());
  EXPECT_EQ(fresh.ShownColumns(), MatrixPanelModel::Columns{});
}

TEST_F(MatrixPanelModelTest, NoAccumulationWithoutBothAddresses) {
  model.SetDataAddress(-1);
  Accumulate(1, 0xFF);
  model.SetDataAddress(kData);
  model.SetColumnAddress(-1);
  Accumulate(1, 0xFF);
  EXPECT_EQ(model.TakeAccumulated(), MatrixPanelModel::Columns{});
}

TEST_F(MatrixPanelModelTest, TicksShowTheColumnsLitSinceTheLastTick) {
  // Columns added by steps before the run appear at the first tick.
  Accumulate(0x14, 0x01);
  Accumulate(4, 0x03);  // partly lit already: its new bit is added all the same
  Accumulate(4, 0x80);
  EXPECT_FALSE(model.Tick());  // no run yet
  model.SetRunFlag(true);
  EXPECT_TRUE(model.Tick());
  EXPECT_EQ(model.ShownColumns(), Only(4, 0x83));

  MatrixPanelModel::Columns all{};
  for (int c = 0; c < MatrixPanelModel::kColumns; ++c) {
    all[c] = static_cast<uint8_t>(c * 17);
    Accumulate(0, 0);  // blanking between columns adds nothing
    Accumulate(static_cast<uint8_t>(c), all[c]);
  }
  EXPECT_TRUE(model.Tick());
  EXPECT_EQ(model.ShownColumns(), all);

  // A column kept lit by every instruction stays; one not visited goes dark.
  Accumulate(7, 0x3C);
  Accumulate(7, 0x3C);
  EXPECT_TRUE(model.Tick());
  EXPECT_EQ(model.ShownColumns(), Only(7, 0x3C));
  Accumulate(7, 0x3C);
  EXPECT_FALSE(model.Tick());
  EXPECT_EQ(model.ShownColumns(), Only(7, 0x3C));
  EXPECT_TRUE(model.Tick());
  EXPECT_EQ(model.ShownColumns(), MatrixPanelModel::Columns{});

  model.SetRunFlag(false);
  Accumulate(7, 0x3C);
  EXPECT_FALSE(model.Tick());
  EXPECT_EQ(model.ShownColumns(), MatrixPanelModel::Columns{});
}

}  // namespace
