#pragma once
// What one row of the memory list or the watch list shows for an address, which
// of its cells the change highlight marks, and the watch list's address texts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum MemoryRowColumn { RowAddress = 0, RowBinary, RowHex, RowDecimal, RowWord, MemoryRowColumns };

// Address, binary, hex, the byte's decimal pair and the word's decimal pair.
using MemoryRowTexts = std::array<std::string, MemoryRowColumns>;
MemoryRowTexts MemoryRowTextsAt(const uint8_t* memory, int32_t address);

// Where memory differs from the snapshot, as seen from the row of `address`:
// the byte at it, or the word it starts (which takes in the byte after it).
struct RowHighlight {
  bool byteChanged = false;
  bool wordChanged = false;
  bool Any() const { return byteChanged || wordChanged; }
};
RowHighlight MemoryRowHighlight(const uint8_t* memory, const uint8_t* snapshot, int32_t address);

// The row whose word takes the byte at `address` as its low byte.
inline int32_t WordRowOf(int32_t address) { return (address + 511) % 512; }

// "(click)  " and then the address form of 0 to 511: the watch list's choices.
inline constexpr std::string_view kUnwatchedText = "(click)  ";
std::vector<std::string> WatchStrings();
// The address a watch choice names: the decimal number inside its parentheses;
// none for "(click)  " or any text without a digit there.
std::optional<int32_t> WatchAddressOf(std::string_view text);
