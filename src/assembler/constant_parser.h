#pragma once
// Numbers written in program source: decimal, '$' hexadecimal and character constants.
#include <cstdint>
#include <string>
#include <string_view>

// Returned by ParseConstant for a word that is a name, not a number. Compared by value,
// so the decimal constant 99999 is taken as a name too.
inline constexpr int32_t kNotANumber = 99999;

// Who is asking: the line in messages, and whether errors reach the user.
struct ReportContext {
  int32_t lineNumber = 0;  // counted from 1
  bool report = false;
  std::string* lastMessage = nullptr;  // receives each formatted message when set
};

// The value of one word; kNotANumber for a name; 0 after an error (shown when the
// context reports).
int32_t ParseConstant(std::string_view word, const ReportContext& context);

// 32-bit two's-complement arithmetic on user values: wraps instead of overflowing.
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
