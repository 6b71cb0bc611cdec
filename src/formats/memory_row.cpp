/*
 * Formats a row's cells, compares live memory with a snapshot, and converts addresses to list
 * texts and back. Row addresses must lie in 0 to 511, because the byte is indexed directly.
 */
#include "formats/memory_row.h"

#include "formats/value_formats.h"

MemoryRowTexts MemoryRowTextsAt(const uint8_t* memory, int32_t address) {
  const int32_t byte = memory[address];
  return {AddressText(address), BinaryText(byte, ValueWidth::Bits8), HexText(byte, ValueWidth::Bits8),
          DecimalPairText(byte, ValueWidth::Bits8), DecimalPairText(MemoryWord(memory, address), ValueWidth::Bits16)};
}

RowHighlight MemoryRowHighlight(const uint8_t* memory, const uint8_t* snapshot, int32_t address) {
  // A change at address 10 marks the byte of row 10 and the words of rows 9 and 10.
  return {memory[address] != snapshot[address], MemoryWord(memory, address) != MemoryWord(snapshot, address)};
}

std::vector<std::string> WatchStrings() {
  std::vector<std::string> strings;
  // One unwatched entry plus 512 addresses, so address a sits at index a + 1.
  strings.reserve(513);
  strings.emplace_back(kUnwatchedText);
  for (int32_t address = 0; address < 512; ++address) strings.push_back(AddressText(address));
  return strings;
}

std::optional<int32_t> WatchAddressOf(std::string_view text) {
  size_t i = text.find('(');
  if (i == std::string_view::npos) return std::nullopt;
  ++i;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  int32_t address = 0;
  for (; i < text.size() && text[i] != ')'; ++i) {
    // Only the digits count; the choices hold nothing else there.
    if (text[i] >= '0' && text[i] <= '9') address = (address * 10 + (text[i] - '0')) % 65536;
  }
  return address;
}
