/*
 * Gathers column bits from memory into shared accumulators and moves them to the shown picture on
 * a tick during a run. StepDisplay bypasses the accumulators and draws the one selected column
 * straight from memory.
 */
#include "devices/matrix_panel_model.h"

#include "machine/machine.h"

int32_t MatrixPanelModel::Checked(int32_t address) { return address >= 0 && address < kMemorySize ? address : -1; }

MatrixPanelModel::Accumulator MatrixPanelModel::ReadyAccumulator(const uint8_t* memory) {
  Accumulator accumulator;
  accumulator.accumulators_ = &accumulators_;
  const int32_t dataAddress = DataAddress();
  const int32_t columnAddress = ColumnAddress();
  if (dataAddress >= 0 && columnAddress >= 0) {
    accumulator.data_ = memory + dataAddress;
    accumulator.column_ = memory + columnAddress;
  }
  return accumulator;
}

void MatrixPanelModel::MarkShown() {
  shownColumns_.fill(0);
  shown_.store(true, std::memory_order_relaxed);
}

MatrixPanelModel::Columns MatrixPanelModel::TakeAccumulated() {
  Columns taken{};
  for (int c = 0; c < kColumns; ++c) taken[c] = accumulators_[c].exchange(0, std::memory_order_relaxed);
  // Moves the count though no address changed: the run thread then accumulates again, so a column
  // held lit by unchanged memory is there for the next tick.
  changes_.fetch_add(1, std::memory_order_release);
  return taken;
}

void MatrixPanelModel::StepDisplay(const uint8_t* memory) {
  const int32_t dataAddress = DataAddress();
  const int32_t columnAddress = ColumnAddress();
  if (!Shown() || dataAddress < 0 || columnAddress < 0) return;
  shownColumns_.fill(0);
  // A column byte of 0x35 selects column 5.
  shownColumns_[memory[columnAddress] & 0x0F] = memory[dataAddress];
}

bool MatrixPanelModel::Tick() {
  if (!runFlag_ || !Shown()) return false;
  const Columns taken = TakeAccumulated();
  if (taken == shownColumns_) return false;
  shownColumns_ = taken;
  return true;
}
