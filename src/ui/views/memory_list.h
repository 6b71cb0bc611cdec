#pragma once
// The memory list: one row per address, the rows whose bytes changed since the
// memory snapshot in red and bold. It remembers which rows it drew highlighted,
// so the next stepped instruction's refresh turns exactly those back.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/platform/list_control.h"
#include "ui/views/memory_rows.h"

class MemoryList : public ListControl {
 public:
  static constexpr int kRows = 512;

  explicit MemoryList(QWidget* parent = nullptr);

  // Columns and 512 rows, then RefreshAllRows.
  void SetupMemoryList(int dpi, const MemoryImage& image);
  // Every row, highlighted where memory differs from the snapshot.
  void RefreshAllRows(const MemoryImage& image);
  // After a stepped instruction: the rows highlighted last time drawn plain,
  // then, for every written address, its row and the row whose word it ends.
  void RefreshChangedRows(const MemoryImage& image, const std::vector<int32_t>& writtenAddresses);
  // The row of `address` with highlight.
  void UpdateRow(int32_t address, const MemoryImage& image);

  // The rows drawn highlighted since the last RefreshChangedRows, each once.
  const std::vector<int32_t>& HighlightedAddresses() const { return highlighted_; }

 private:
  void Note(int32_t address);

  // Each address once: repeated refreshes without a step would otherwise grow
  // the list, and the next step redraw the same rows over and over.
  std::vector<int32_t> highlighted_;
  std::array<bool, kRows> isHighlighted_{};
};
