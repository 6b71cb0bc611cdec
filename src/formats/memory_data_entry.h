#pragma once
// The memory inspector's texts for one address, and what a value typed into one
// of its seven boxes asks to write.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// In the order the inspector shows them, top to bottom.
enum class InspectorBox { Binary = 0, Hex, Character, Decimal, Signed, Word, SignedWord };
inline constexpr int kInspectorBoxCount = 7;

struct InspectorTexts {
  std::string address;                                 // "%03X(%3d)"
  std::array<std::string, kInspectorBoxCount> boxes;  // for display (UTF-8)
};
// The byte at `address` and the next byte (the word's low byte).
InspectorTexts InspectorTextsFor(int32_t address, uint8_t byte, uint8_t next);

struct MemoryWrite {
  int32_t address = 0;
  uint8_t byte = 0;
  bool operator==(const MemoryWrite&) const = default;
};

// A refused entry has a message and no writes; an accepted one writes only the
// bytes that differ from those shown, so retyping a value writes nothing.
struct InspectorEntry {
  std::string message;
  std::vector<MemoryWrite> writes;
};
// `text` is the box's text as typed (UTF-8). The character box takes the first
// byte its first character has in the code page; its text left as shown writes
// nothing even where the shown character stands for no byte of its own.
InspectorEntry ReadInspectorEntry(InspectorBox box, std::string_view text, int32_t address, uint8_t byte,
                                  uint8_t next);
