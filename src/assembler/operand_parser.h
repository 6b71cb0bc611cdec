#pragma once
// Classifying the words of compacted instruction text into an instruction pattern
// and one operand value, and recognising the directives.
#include <cstdint>
#include <string>
#include <string_view>

#include "assembler/constant_parser.h"
#include "assembler/label_table.h"

struct ParsedOperands {
  std::string pattern;  // e.g. "LD AC (arg)"
  int32_t value = 0;    // of the last word that had one
};

// `compacted` is CompactOperands' result.
void ParseOperands(std::string_view compacted, const LabelTable& labels, const ReportContext& context,
                   ParsedOperands& result);

enum class Directive { None, Org, Db, Dw };

// "org ", "db " or "dw " at the start of the pattern, letters in any case.
Directive ClassifyDirective(std::string_view pattern);

// The highest opcode the assembler accepts.
inline constexpr int32_t kMaxOpcode = 0x7FFF;

// Byte `byteIndex` (0 = bits 7-0) of the value taken as a signed number of any width.
inline uint8_t ValueByte(int32_t value, int32_t byteIndex) {
  if (byteIndex >= 4) return value < 0 ? 0xFF : 0x00;
  return static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * byteIndex));
}
