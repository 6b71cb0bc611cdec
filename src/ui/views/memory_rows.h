#pragma once
// The five columns the memory list and the watch list share, and the writing of
// one of their rows from memory and the memory snapshot.
#include <cstdint>

class ListControl;
class QWidget;

// The memory the rows show and the snapshot their highlight compares with.
struct MemoryImage {
  const uint8_t* memory = nullptr;
  const uint8_t* snapshot = nullptr;
};

// Column widths are given for 96 dots per inch and follow the screen's.
void SetupMemoryColumns(ListControl& list, int dpi);
// The screen's vertical resolution in logical pixels per inch, which list
// geometry is measured in.
int LogicalDpi(const QWidget* widget);

// Writes the row for `address`. With `highlight`, cells whose byte or word
// differs from the snapshot are red and bold; returns whether any was.
bool UpdateMemoryRow(ListControl& list, int row, int32_t address, bool highlight, const MemoryImage& image);
