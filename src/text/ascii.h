#pragma once
// The byte tests the lexers share. Only ASCII bytes have a meaning in users' files;
// every other byte (part of a Shift-JIS or UTF-8 character) answers false, whatever
// the locale, which the <cctype> functions do not promise.
#include <cstddef>
#include <string_view>

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexLetter(char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
constexpr bool IsHexDigit(char c) { return IsDigit(c) || IsHexLetter(c); }
// 0 to 15 for a hexadecimal digit of either case, -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Space or tab: what separates words in instruction definitions and programs.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The first position at or after `position` that holds no blank (the size at the end).
constexpr size_t SkipBlanks(std::string_view text, size_t position) {
  while (position < text.size() && IsBlank(text[position])) ++position;
  return position;
}

constexpr std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Whether `text` starts with `lowerPrefix` (written in lower case), ignoring the case of
// ASCII letters.
constexpr bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (LowerAscii(text[i]) != lowerPrefix[i]) return false;
  }
  return true;
}
