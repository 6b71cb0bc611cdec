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

constexpr ColumnLayout kColumns[kMemoryRowColumns] = {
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
  for (int column = 0; column < kMemoryRowColumns; ++column) {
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
  list.SetCellText(row, kRowAddress, QString::fromStdString(texts[kRowAddress]));
  list.SetCellImage(row, kRowAddress, 0);
  for (int column = kRowBinary; column <= kRowDecimal; ++column) {
    SetCell(list, row, column, texts[column], changed.byteChanged, changed.byteChanged);
  }
  SetCell(list, row, kRowWord, texts[kRowWord], changed.wordChanged, changed.Any());
  return changed.Any();
}
