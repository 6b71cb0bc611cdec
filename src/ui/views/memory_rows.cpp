#include "ui/views/memory_rows.h"

#include <cmath>

#include "formats/memory_row.h"
#include "ui/platform/list_control.h"
#include "ui/platform/screen_metrics.h"

namespace {

struct ColumnLayout {
  const char* title;
  int width;
};

constexpr ColumnLayout kColumns[MemoryRowColumns] = {
    {"Address", 60}, {"BIN   ", 60}, {"HX", 25}, {"10進", 66}, {"16ビット", 92}};

const QColor kChangedText(255, 0, 0);
const QColor kPlainText(0, 0, 0);
const QColor kBackground(255, 255, 255);

void SetCell(ListControl& list, int row, int column, const std::string& text, bool red, bool bold) {
  list.SetCellText(row, column, QString::fromStdString(text));
  list.SetCellColors(row, column, red ? kChangedText : kPlainText, kBackground);
  list.SetCellBold(row, column, bold);
}

}  // namespace

void SetupMemoryColumns(ListControl& list, int dpi) {
  for (int column = 0; column < MemoryRowColumns; ++column) {
    list.InsertColumn(column, QString::fromUtf8(kColumns[column].title), kColumns[column].width * dpi / 96,
                      Qt::AlignHCenter);
  }
}

int LogicalDpi(const QWidget* widget) {
  return static_cast<int>(std::lround(ScreenDpi(widget) / ScreenPixelRatio(widget)));
}

bool UpdateMemoryRow(ListControl& list, int row, int32_t address, bool highlight, const MemoryImage& image) {
  const MemoryRowTexts texts = MemoryRowTextsAt(image.memory, address);
  const RowHighlight changed =
      highlight ? MemoryRowHighlight(image.memory, image.snapshot, address) : RowHighlight{};
  ListUpdateScope scope(list);
  list.SetCellText(row, RowAddress, QString::fromStdString(texts[RowAddress]));
  list.SetCellImage(row, RowAddress, 0);
  for (int column = RowBinary; column <= RowDecimal; ++column) {
    SetCell(list, row, column, texts[column], changed.byteChanged, changed.byteChanged);
  }
  SetCell(list, row, RowWord, texts[RowWord], changed.wordChanged, changed.Any());
  return changed.Any();
}
