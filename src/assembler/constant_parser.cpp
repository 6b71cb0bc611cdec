/*
 * Reads a word in one scan with a small state machine: the first character selects decimal,
 * hexadecimal, character or name, and the later ones are checked and folded into the value. A
 * leading minus selects decimal outright. An invalid character ends the scan through a shared
 * helper that formats the message, stores or shows it as the context asks, and yields 0.
 */
#include "assembler/constant_parser.h"

#include "assembler/assembler_messages.h"
#include "machine/messages.h"
#include "text/ascii.h"
#include "text/display_text.h"

namespace {

enum class ConstantState { Undecided, Decimal, Hex, Character, Name };

int32_t Fail(const char* format, std::string_view word, const ReportContext& context) {
  const std::string text = FormatText(format, context.lineNumber, DecodeForDisplay(word).c_str());
  if (context.lastMessage) *context.lastMessage = text;
  if (context.report) ShowErrorMessage(text);
  return 0;
}

}  // namespace

int32_t ParseConstant(std::string_view word, const ReportContext& context) {
  ConstantState state = ConstantState::Undecided;
  size_t start = 0;
  bool negative = false;
  if (!word.empty() && word[0] == '-') {
    negative = true;
    state = ConstantState::Decimal;
    start = 1;
  }
  // Digits and characters are folded in as they come instead of being stored.
  uint32_t decimal = 0;
  uint32_t hex = 0;
  bool haveCharacter = false;
  int32_t character = 0;
  for (size_t i = start; i < word.size(); ++i) {
    const char c = word[i];
    switch (state) {
      case ConstantState::Undecided:
        if (c == '\'') {
          state = ConstantState::Character;
        } else if (c == '$') {
          state = ConstantState::Hex;
        } else if (IsDigit(c)) {
          decimal = static_cast<uint32_t>(c - '0');
          state = ConstantState::Decimal;
        } else {
          state = ConstantState::Name;
        }
        break;
      case ConstantState::Decimal:
        if (IsDigit(c)) {
          // Unsigned arithmetic wraps modulo 2^32, so 4294967296 comes out as 0.
          decimal = decimal * 10u + static_cast<uint32_t>(c - '0');
        } else if (c == '$') {
          return Fail(kHexSignMessage, word, context);
        } else if (IsHexLetter(c)) {
          return Fail(kDecimalCharacterMessage, word, context);
        } else {
          return Fail(kConstantCharacterMessage, word, context);
        }
        break;
      case ConstantState::Hex:
        if (IsHexDigit(c)) {
          // The mask keeps the last four digits: $12345 gives 2345 hexadecimal.
          hex = ((hex << 4) | static_cast<uint32_t>(HexDigitValue(c))) & 0xFFFFu;
        } else if (c == '$') {
          return Fail(kHexSignMessage, word, context);
        } else {
          return Fail(kConstantCharacterMessage, word, context);
        }
        break;
      case ConstantState::Character:
        if (c == '\'') {
          // Moving the index to the end leaves the loop, so text after the closing quote is
          // ignored. A missing closing quote is accepted as well.
          i = word.size();
        } else if (!haveCharacter) {
          haveCharacter = true;
          // Only the first character counts, and it is sign-extended: byte 80 hexadecimal becomes
          // -128.
          character = static_cast<int8_t>(static_cast<unsigned char>(c));
        }
        break;
      case ConstantState::Name:
        break;
    }
  }
  switch (state) {
    case ConstantState::Name:
      return kNotANumber;
    case ConstantState::Character:
      return character;
    case ConstantState::Hex:
      return static_cast<int32_t>(hex);
    case ConstantState::Undecided:
    case ConstantState::Decimal:
      break;
  }
  // Negating as unsigned lets -2147483648 through without overflow. An empty word or a lone minus
  // gives 0.
  return static_cast<int32_t>(negative ? 0u - decimal : decimal);
}
