#include "ui/views/memory_list.h"

#include "formats/memory_row.h"

MemoryList::MemoryList(QWidget* parent) : ListControl(parent) {
  SetSingleSelection(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
}

void MemoryList::SetupMemoryList(int dpi, const MemoryImage& image) {
  SetupMemoryColumns(*this, dpi);
  {
    ListUpdateScope scope(*this);
    for (int row = 0; row < kRows; ++row) InsertRow(row);
  }
  RefreshAllRows(image);
}

void MemoryList::RefreshAllRows(const MemoryImage& image) {
  ListUpdateScope scope(*this);
  for (int32_t address = 0; address < kRows; ++address) UpdateRow(address, image);
}

void MemoryList::RefreshChangedRows(const MemoryImage& image, const std::vector<int32_t>& writtenAddresses) {
  ListUpdateScope scope(*this);
  for (int32_t address : highlighted_) {
    UpdateMemoryRow(*this, address, address, false, image);
    isHighlighted_[static_cast<size_t>(address)] = false;
  }
  highlighted_.clear();
  for (int32_t address : writtenAddresses) {
    if (address < 0 || address >= kRows) continue;
    UpdateRow(address, image);
    UpdateRow(WordRowOf(address), image);
  }
}

void MemoryList::UpdateRow(int32_t address, const MemoryImage& image) {
  if (UpdateMemoryRow(*this, address, address, true, image)) Note(address);
}

void MemoryList::Note(int32_t address) {
  bool& noted = isHighlighted_[static_cast<size_t>(address)];
  if (noted) return;
  noted = true;
  highlighted_.push_back(address);
}
