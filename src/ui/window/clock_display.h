#pragma once
// Texts of the clock-count, frequency and duration fields.
#include <cstdint>
#include <string>

// Decimal with a "," between groups of three digits: 1234567 -> "1,234,567".
std::string ClockCountText(int64_t count);
// Clocks counted in one second as MHz, "%.3f".
std::string FrequencyText(int64_t clocksInSecond);
