/*
 * Formats counters as display text; 2500000 clocks in one second become "2.500".
 */
#include "ui/window/clock_display.h"

#include "formats/value_formats.h"
#include "machine/messages.h"

std::string ClockCountText(int64_t count) { return GroupedDecimalText(count); }

std::string FrequencyText(int64_t clocksInSecond) {
  return FormatText("%.3f", static_cast<double>(clocksInSecond) / 1'000'000.0);
}
