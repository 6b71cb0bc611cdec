#pragma once
// The speeds a run can take, in the run menu and on the button row: full
// speed, as Run has always run, and clock frequencies to watch the machine at.
#include <array>

struct RunSpeed {
  const char* text;  // UTF-8
  double hz;         // clocks a second; 0 for full speed
};

inline constexpr std::array<RunSpeed, 10> kRunSpeeds = {{
    {"最高速", 0},
    {"1 Hz", 1},
    {"2 Hz", 2},
    {"5 Hz", 5},
    {"10 Hz", 10},
    {"100 Hz", 100},
    {"1 kHz", 1e3},
    {"10 kHz", 1e4},
    {"100 kHz", 1e5},
    {"1 MHz", 1e6},
}};
