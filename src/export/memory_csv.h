#pragma once
// Two ranges of the memory snapshot side by side as "first,second" lines.
#include <cstdint>
#include <span>
#include <string>

#include "machine/machine.h"
#include "text/line_ends.h"

// Checks the name and both ranges (error box at the first problem, nothing
// written), then writes `count` lines pairing snapshot[first + i] with
// snapshot[second + i] in decimal, each ending with `lineEnd`. 1 on success, 0 otherwise.
int32_t WriteMemoryCsv(std::span<const uint8_t, kMemorySize> snapshot, int32_t first, int32_t second,
                       int32_t count, const std::string& fileName, LineEnd lineEnd = kPlatformLineEnd);
