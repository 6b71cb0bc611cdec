/*
 * Formats machine values as text and reads typed text back into them. The display functions cut a
 * value to its width before printing. For input, ReadTypedValue runs a checker and then the
 * matching reader; the readers accept anything and wrap to 16 bits, so refusing bad text is the
 * checkers' work alone.
 */
#include "formats/value_formats.h"

#include <cstdio>

#include "text/ascii.h"

const char* const kBinaryTextMessage = "2進数には、0および1以外の文字は使用できません";
const char* const kHexTextMessage = "16進数には、0～9, A～F, a～f以外の文字は使用できません";
const char* const kSignedDecimalTextMessage = "符号付10進数には、-, 0～9以外の文字は使用できません";
const char* const kDecimalTextMessage = "符号なし10進数には、0～9以外の文字は使用できません";
const char* const kEmptyTextMessage = "1個以上の文字を入力してください";

namespace {

int32_t Mask(ValueWidth width) { return width == ValueWidth::Bits8 ? 0xFF : 0xFFFF; }

template <typename... Args>
std::string Printf(const char* format, Args... args) {
  // Longer output would be cut to 63 characters; the widest pair form, "%5d(%6d)", needs 13.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

uint16_t ReadDecimalDigits(std::string_view text) {
  uint32_t value = 0;
  for (char c : text) {
    // Reducing at each digit keeps long input from overflowing: "65537" gives 1. A character that
    // is not a digit still shifts the number, as a 0 would.
    value = (value * 10) % 65536;
    if (IsDigit(c)) value = (value + static_cast<uint32_t>(c - '0')) % 65536;
  }
  return static_cast<uint16_t>(value);
}

}  // namespace

int32_t SignedReading(int32_t value, ValueWidth width) {
  const int32_t v = value & Mask(width);
  const int32_t half = width == ValueWidth::Bits8 ? 0x80 : 0x8000;
  // With 8 bits, 255 is at least 128 and becomes 255 - 256 = -1, while 127 stays as it is.
  return v >= half ? v - (Mask(width) + 1) : v;
}

std::string BinaryText(int32_t value, ValueWidth width) {
  const int bits = static_cast<int>(width);
  std::string text(static_cast<size_t>(bits), '0');
  for (int i = 0; i < bits; ++i) {
    if (value & (1 << (bits - 1 - i))) text[static_cast<size_t>(i)] = '1';
  }
  return text;
}

std::string HexText(int32_t value, ValueWidth width) {
  return width == ValueWidth::Bits8 ? Printf("%02X", value & 0xFF) : Printf("%04X", value & 0xFFFF);
}

std::string DecimalText(int32_t value, ValueWidth width, int fieldWidth) {
  return Printf("%*d", fieldWidth, value & Mask(width));
}

std::string SignedText(int32_t value, ValueWidth width, int fieldWidth) {
  return Printf("%*d", fieldWidth, SignedReading(value, width));
}

std::string CharacterText(int32_t value) {
  const char c = static_cast<char>(value & 0xFF);
  // Byte 0 needs its own case, since a one-character string would hold an embedded NUL.
  return c == '\0' ? std::string() : std::string(1, c);
}

std::string DecimalPairText(int32_t value, ValueWidth width) {
  const int32_t v = value & Mask(width);
  return width == ValueWidth::Bits8 ? Printf("%3d(%4d)", v, SignedReading(v, width))
                                    : Printf("%5d(%6d)", v, SignedReading(v, width));
}

std::string AddressText(int32_t address) { return Printf("%03X(%3d)", address, address); }

std::string GroupedDecimalText(int64_t value) {
  const bool negative = value < 0;
  // The magnitude is taken in unsigned arithmetic because negating the smallest int64_t as a
  // signed value would overflow.
  const std::string digits =
      std::to_string(negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
  std::string text;
  text.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) text.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left form whole groups: with ten digits, before indexes 1,
    // 4 and 7.
    if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(digits[i]);
  }
  return text;
}

int32_t MemoryWord(const uint8_t* memory, int32_t address) {
  // The word at address 511 takes its low byte from address 0.
  return memory[address & 511] * 256 + memory[(address + 1) % 512];
}

// Empty text passes, as it does in the hex and unsigned checkers; ReadTypedValue refuses it
// beforehand.
bool IsBinaryText(std::string_view text) {
  for (char c : text) {
    if (c != '0' && c != '1') return false;
  }
  return true;
}

bool IsHexText(std::string_view text) {
  for (char c : text) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

bool IsSignedDecimalText(std::string_view text) {
  // Only the first character may be a minus sign, so "1-2" is refused.
  if (text.empty() || (text[0] != '-' && !IsDigit(text[0]))) return false;
  return IsDecimalText(text.substr(1));
}

bool IsDecimalText(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

uint16_t ReadBinaryText(std::string_view text) {
  if (text.size() > 16) text = text.substr(text.size() - 16);
  uint32_t value = 0;
  for (char c : text) value = (value << 1) | (c != '0' ? 1u : 0u);
  return static_cast<uint16_t>(value);
}

uint16_t ReadHexText(std::string_view text) {
  // Just the last four digits count, so "12345" reads as 0x2345.
  if (text.size() > 4) text = text.substr(text.size() - 4);
  uint32_t value = 0;
  for (char c : text) {
    const int digit = HexDigitValue(c);
    value = value * 16 + static_cast<uint32_t>(digit < 0 ? 0 : digit);
  }
  return static_cast<uint16_t>(value);
}

uint16_t ReadSignedDecimalText(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  const uint32_t value = ReadDecimalDigits(text);
  // Gives the two's complement form: "-1" becomes 65535. The outer modulo brings "-0" back from
  // 65536 to 0.
  return static_cast<uint16_t>(negative ? (65536 - value) % 65536 : value);
}

uint16_t ReadDecimalText(std::string_view text) { return ReadDecimalDigits(text); }

TypedValue ReadTypedValue(std::string_view text, Radix radix, ValueWidth width) {
  size_t start = 0;
  // Stripping comes before the empty test, so text of blanks alone gets the empty-text message.
  // Trailing white space stays and fails the check.
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\r' ||
                                 text[start] == '\n' || text[start] == '\v' || text[start] == '\f')) {
    ++start;
  }
  text.remove_prefix(start);
  if (text.empty()) return {false, 0, kEmptyTextMessage};

  uint16_t value = 0;
  switch (radix) {
    case Radix::Binary:
      if (!IsBinaryText(text)) return {false, 0, kBinaryTextMessage};
      value = ReadBinaryText(text);
      break;
    case Radix::Hex:
      if (!IsHexText(text)) return {false, 0, kHexTextMessage};
      value = ReadHexText(text);
      break;
    case Radix::SignedDecimal:
      if (!IsSignedDecimalText(text)) return {false, 0, kSignedDecimalTextMessage};
      value = ReadSignedDecimalText(text);
      break;
    case Radix::Decimal:
      if (!IsDecimalText(text)) return {false, 0, kDecimalTextMessage};
      value = ReadDecimalText(text);
      break;
  }
  // A value too large for the width is cut, not refused: "300" in 8 bits becomes 44, and "-1"
  // becomes 255.
  return {true, value & Mask(width), {}};
}
