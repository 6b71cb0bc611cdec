/*
 * Checks the request, builds the whole text in memory and hands it over in one write, so a refused
 * request never touches the file.
 */
#include "export/memory_csv.h"

#include "export/output_file.h"
#include "machine/messages.h"

namespace {

// Written so that a huge count cannot overflow the sum.
bool RangeFits(int32_t start, int32_t count) { return start >= 0 && start <= kMemorySize - count; }

}  // namespace

int32_t WriteMemoryCsv(std::span<const uint8_t, kMemorySize> snapshot, int32_t first, int32_t second,
                       int32_t count, const std::string& fileName, LineEnd lineEnd) {
  if (fileName.empty()) {
    ShowErrorMessage("メモリデータを保存するファイル名を指定してください");
    return 0;
  }
  // Must precede the range checks: RangeFits subtracts the count, and a negative one would raise
  // its limit beyond the memory size.
  if (count < 1) {
    ShowErrorMessage("メモリ書き出し数は1以上でなければなりません");
    return 0;
  }
  // For a count of 4 the last start accepted is kMemorySize - 4, whose fourth row reads the last
  // byte.
  if (!RangeFits(first, count)) {
    ShowErrorMessage("第1列の指定メモリアドレス範囲が不正です");
    return 0;
  }
  if (!RangeFits(second, count)) {
    ShowErrorMessage("第2列の指定メモリアドレス範囲が不正です");
    return 0;
  }
  std::string text;
  for (int32_t i = 0; i < count; ++i) {
    text += FormatText("%d,%d\n", snapshot[static_cast<size_t>(first + i)], snapshot[static_cast<size_t>(second + i)]);
  }
  return WriteWholeFile(fileName, WithLineEnds(text, lineEnd));
}
