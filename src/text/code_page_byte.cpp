/*
 * Searches the decoding table backwards: the first UTF-8 character becomes a code point, and the
 * row that holds it gives the lead byte.
 */
#include "text/code_page_byte.h"

#include "text/cp932_table.h"
#include "text/display_text.h"

namespace {

// The first code point of valid UTF-8 text.
uint32_t FirstCodePoint(std::string_view utf8) {
  const auto lead = static_cast<uint8_t>(utf8[0]);
  const int extra = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  uint32_t code = lead & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<uint8_t>(utf8[static_cast<size_t>(k)]) & 0x3Fu);
  return code;
}

// Rows 0 to 30 are 0x81 to 0x9F; row 31 jumps to 0xE0.
int32_t LeadByteOfRow(int row) { return row < 0xA0 - 0x81 ? 0x81 + row : 0xE0 + row - (0xA0 - 0x81); }

}  // namespace

int32_t FirstCodePageByte(std::string_view utf8) {
  if (utf8.empty()) return -1;
  const auto first = static_cast<uint8_t>(utf8[0]);
  // Validity is tested first because FirstCodePoint reads the continuation bytes without checking
  // the length.
  if (first < 0x80 || !IsValidUtf8(utf8)) return first;
  const uint32_t code = FirstCodePoint(utf8);
  if (code >= 0xFF61 && code <= 0xFF9F) return static_cast<int32_t>(0xA1 + (code - 0xFF61));
  for (int row = 0; row < kCp932LeadCount; ++row) {
    for (int trail = 0; trail < kCp932TrailCount; ++trail) {
      if (kCp932DoubleByte[row][trail] == code) return LeadByteOfRow(row);
    }
  }
  return first;
}
