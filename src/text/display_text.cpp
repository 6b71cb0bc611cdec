/*
 * Turns bytes of unknown encoding into UTF-8. Text that passes the strict UTF-8 check is copied,
 * and anything else goes byte by byte through the code page 932 table. The choice is made once for
 * the whole text, so a single malformed sequence sends all of it down the second path.
 */
#include "text/display_text.h"

#include <cstdint>

#include "text/cp932_table.h"

namespace {

// Writes at most three bytes, so `code` must be below 0x10000, as the 16-bit table entries are.
// U+3042 gives E3 81 82.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

constexpr uint32_t kReplacement = 0xFFFD;

int LeadRow(uint8_t byte) {
  if (byte >= 0x81 && byte <= 0x9F) return byte - 0x81;
  if (byte >= 0xE0 && byte <= 0xFC) return byte - 0xE0 + (0xA0 - 0x81);
  return -1;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    size_t extra;
    uint32_t code;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      code = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      code = b & 0x07;
    } else {
      return false;
    }
    // The last continuation byte is at i + extra, so a sequence cut off by the end is refused
    // before it is read.
    if (i + extra >= bytes.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<uint8_t>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = (code << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string DecodeForDisplay(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if (b >= 0xA1 && b <= 0xDF) {
      AppendUtf8(out, 0xFF61 + (b - 0xA1u));  // half-width katakana
    } else if (const int row = LeadRow(b); row >= 0 && i + 1 < bytes.size()) {
      const auto trail = static_cast<uint8_t>(bytes[i + 1]);
      const uint16_t code = (trail >= 0x40 && trail <= 0xFC) ? kCp932DoubleByte[row][trail - 0x40] : 0;
      if (code != 0) {
        AppendUtf8(out, code);
        ++i;
      } else {
        // Only the lead byte is used up; the next byte is decoded on its own, so a line feed after
        // a stray lead byte is kept.
        AppendUtf8(out, kReplacement);
      }
    } else {
      AppendUtf8(out, kReplacement);
    }
  }
  return out;
}
