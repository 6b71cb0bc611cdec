/*
 * Maps each watched row to an entry of addresses_ and keeps one extra unwatched row at the end.
 * SetupWatchList must run once, before any selection, since it fills the drop-down texts and adds
 * that row. OnWatchSelection changes the mapping, and the two refresh methods redraw from it.
 */
#include "ui/views/watch_list.h"

#include "formats/memory_row.h"
#include "formats/value_formats.h"

namespace {

constexpr int32_t kAddresses = 512;

}  // namespace

WatchList::WatchList(QWidget* parent) : ListControl(parent) {
  SetSingleSelection(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
}

void WatchList::SetupWatchList(int dpi) {
  SetupMemoryColumns(*this, dpi);
  for (const std::string& text : WatchStrings()) watchStrings_.push_back(QString::fromStdString(text));
  AddUnwatchedRow(0, RowAddress);
}

void WatchList::AddUnwatchedRow(int row, int column) {
  InsertRow(row);
  SetCellCombo(row, column, watchStrings_, kComboVisibleEntries);
}

void WatchList::OnWatchSelection(int row, int column) {
  // A selected row would hide the red mark of a byte that changes.
  ClearSelection();
  const std::optional<int32_t> address = WatchAddressOf(CellText(row, column).toStdString());
  if (!address || *address >= kAddresses || row < 0) return;
  // The count is taken before the append. With two watched rows, a choice in row 2 stores the
  // third address and adds row 3 as the new unwatched one.
  const auto count = static_cast<int>(addresses_.size());
  if (row >= count) {
    addresses_.push_back(*address);
    AddUnwatchedRow(count + 1, column);
  } else {
    addresses_[static_cast<size_t>(row)] = *address;
  }
}

void WatchList::RefreshWatchRows(const MemoryImage& image) {
  ListUpdateScope scope(*this);
  for (size_t row = 0; row < addresses_.size(); ++row) {
    UpdateMemoryRow(*this, static_cast<int>(row), addresses_[row], true, image);
  }
}

void WatchList::RefreshWatchAddresses() {
  for (size_t row = 0; row < addresses_.size(); ++row) {
    SetCellText(static_cast<int>(row), RowAddress, QString::fromStdString(AddressText(addresses_[row])));
  }
}
