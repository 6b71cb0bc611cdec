/*
 * Converts a memory byte and its successor into the inspector's texts, and a typed text back into
 * the byte writes it asks for. ReadInspectorEntry changes no memory itself: it returns the writes
 * for the caller to carry out. Numeric boxes go through ReadTypedValue, while the character box
 * has its own path.
 */
#include "formats/memory_data_entry.h"

#include "formats/value_formats.h"
#include "text/code_page_byte.h"
#include "text/display_text.h"

namespace {

struct BoxReading {
  Radix radix;
  ValueWidth width;
};

BoxReading ReadingOf(InspectorBox box) {
  switch (box) {
    case InspectorBox::Binary: return {Radix::Binary, ValueWidth::Bits8};
    case InspectorBox::Hex: return {Radix::Hex, ValueWidth::Bits8};
    case InspectorBox::Decimal: return {Radix::Decimal, ValueWidth::Bits8};
    case InspectorBox::Signed: return {Radix::SignedDecimal, ValueWidth::Bits8};
    case InspectorBox::Word: return {Radix::Decimal, ValueWidth::Bits16};
    case InspectorBox::SignedWord: return {Radix::SignedDecimal, ValueWidth::Bits16};
    case InspectorBox::Character: break;
  }
  // The character box ends up here only to give the function a result; ReadInspectorEntry handles
  // that box before asking for a reading.
  return {Radix::Decimal, ValueWidth::Bits8};
}

bool IsLeadingSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

InspectorTexts InspectorTextsFor(int32_t address, uint8_t byte, uint8_t next) {
  const int32_t word = byte * 256 + next;
  return {AddressText(address),
          {BinaryText(byte, ValueWidth::Bits8), HexText(byte, ValueWidth::Bits8),
           DecodeForDisplay(CharacterText(byte)), DecimalText(byte, ValueWidth::Bits8, 3),
           SignedText(byte, ValueWidth::Bits8, 4), DecimalText(word, ValueWidth::Bits16, 5),
           SignedText(word, ValueWidth::Bits16, 6)}};
}

InspectorEntry ReadInspectorEntry(InspectorBox box, std::string_view text, int32_t address, uint8_t byte,
                                  uint8_t next) {
  InspectorEntry entry;
  int32_t value = 0;
  if (box == InspectorBox::Character) {
    while (!text.empty() && IsLeadingSpace(text.front())) text.remove_prefix(1);
    if (text.empty()) {
      entry.message = kEmptyTextMessage;
      return entry;
    }
    // The shown text is stripped like the typed one, so an untouched box still compares equal and
    // keeps its byte.
    const std::string shownText = DecodeForDisplay(CharacterText(byte));
    std::string_view shown = shownText;
    while (!shown.empty() && IsLeadingSpace(shown.front())) shown.remove_prefix(1);
    value = text == shown ? byte : FirstCodePageByte(text);
  } else {
    const BoxReading reading = ReadingOf(box);
    const TypedValue typed = ReadTypedValue(text, reading.radix, reading.width);
    if (!typed.ok) {
      entry.message = typed.message;
      return entry;
    }
    value = typed.value;
  }
  const bool twoBytes = box == InspectorBox::Word || box == InspectorBox::SignedWord;
  // Word values arrive already cut to 16 bits, so -1 is 65535 and gives 0xFF twice, while 4660
  // gives 0x12 and 0x34.
  const auto high = static_cast<uint8_t>(twoBytes ? value >> 8 : value);
  if (high != byte) entry.writes.push_back({address, high});
  if (twoBytes) {
    const auto low = static_cast<uint8_t>(value & 0xFF);
    // The low byte of the word at address 511 goes to address 0.
    if (low != next) entry.writes.push_back({(address + 1) % 512, low});
  }
  return entry;
}
