#pragma once
// Text forms of 8- and 16-bit machine values, and the checkers and readers for typed values.
#include <cstdint>
#include <string>
#include <string_view>

enum class ValueWidth { Bits8 = 8, Bits16 = 16 };

// Display forms. Values are reduced to the width first.
std::string BinaryText(int32_t value, ValueWidth width);
std::string HexText(int32_t value, ValueWidth width);                  // "%02X" / "%04X"
std::string DecimalText(int32_t value, ValueWidth width, int fieldWidth = 0);
std::string SignedText(int32_t value, ValueWidth width, int fieldWidth = 0);
std::string CharacterText(int32_t value);                               // "%c"; empty for byte 0
std::string DecimalPairText(int32_t value, ValueWidth width);          // "%3d(%4d)" / "%5d(%6d)"
std::string AddressText(int32_t address);                              // "%03X(%3d)"
// Decimal with "," between groups of three digits: 1,000,000,005.
std::string GroupedDecimalText(int64_t value);
int32_t SignedReading(int32_t value, ValueWidth width);
// The word shown for a memory address: byte a high, byte (a + 1) mod 512 low.
int32_t MemoryWord(const uint8_t* memory, int32_t address);

// Checkers, on text whose leading white space the caller removed.
bool IsBinaryText(std::string_view text);
bool IsHexText(std::string_view text);
bool IsSignedDecimalText(std::string_view text);
bool IsDecimalText(std::string_view text);

// Readers: never fail, always a 16-bit value.
uint16_t ReadBinaryText(std::string_view text);
uint16_t ReadHexText(std::string_view text);
uint16_t ReadSignedDecimalText(std::string_view text);
uint16_t ReadDecimalText(std::string_view text);

enum class Radix { Binary, Hex, SignedDecimal, Decimal };

// The whole typed-value procedure: strip leading white space, refuse empty text,
// check, read and cut to the width. On refusal `message` holds the text to show.
struct TypedValue {
  bool ok = false;
  int32_t value = 0;
  std::string message;
};
TypedValue ReadTypedValue(std::string_view text, Radix radix, ValueWidth width);

// Messages of the checkers, shown with the stop icon.
extern const char* const kBinaryTextMessage;
extern const char* const kHexTextMessage;
extern const char* const kSignedDecimalTextMessage;
extern const char* const kDecimalTextMessage;
extern const char* const kEmptyTextMessage;
