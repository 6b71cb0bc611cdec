#include "ui/window/clock_display.h"

#include "machine/messages.h"

std::string ClockCountText(int64_t count) {
  const bool negative = count < 0;
  std::string digits = std::to_string(negative ? -static_cast<uint64_t>(count) : static_cast<uint64_t>(count));
  std::string text;
  text.reserve(digits.size() + digits.size() / 3 + 1);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(digits[i]);
  }
  return negative ? "-" + text : text;
}

std::string FrequencyText(int64_t clocksInSecond) {
  return FormatText("%.3f", static_cast<double>(clocksInSecond) / 1'000'000.0);
}
