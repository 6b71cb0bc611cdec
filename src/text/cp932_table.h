#pragma once
#include <cstdint>

// Double-byte characters of code page 932: lead bytes 0x81-0x9F and 0xE0-0xFC,
// trail bytes 0x40-0xFC. 0 marks a pair with no character.
inline constexpr int kCp932LeadCount = 60;
inline constexpr int kCp932TrailCount = 0xFD - 0x40;
extern const uint16_t kCp932DoubleByte[kCp932LeadCount][kCp932TrailCount];
