#pragma once
// The watch list: each row follows one address the user picked from the
// drop-down list in its first cell; the last row watches nothing yet and
// offers "(click)  " first. Rows are never removed, only switched.
#include <QStringList>
#include <cstdint>
#include <vector>

#include "ui/platform/list_control.h"
#include "ui/views/memory_rows.h"

class WatchList : public ListControl {
 public:
  explicit WatchList(QWidget* parent = nullptr);

  // Columns and the first, unwatched row.
  void SetupWatchList(int dpi);
  // A choice in the drop-down list of (row, column): the last row starts
  // watching and a new last row appears; a watching row switches its address.
  // A choice that names no address changes nothing. Call RefreshWatchRows after.
  void OnWatchSelection(int row, int column);
  // Every watching row, highlighted against the snapshot.
  void RefreshWatchRows(const MemoryImage& image);
  // Only the address cells, for when memory must not be read (during a run).
  void RefreshWatchAddresses();

 private:
  void AddUnwatchedRow(int row, int column);

  QStringList watchStrings_;
  std::vector<int32_t> addresses_;  // row r watches addresses_[r]
};
