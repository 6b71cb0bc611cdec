#pragma once
// The machine's state after a run, as text for people or as one JSON object.
#include <cstdint>
#include <string>

#include "engine/run_controller.h"
#include "formats/value_formats.h"

class CMachine;


// The status line's text without its leading blank, or the clock-limit text.
std::string RunEndText(const RunResult& result, int64_t maxClocks);

// Status, clock count, registers, flags; with `withMemory` a dump of all 512 bytes.
std::string TextReport(const CMachine& machine, const RunResult& result, int64_t maxClocks, bool withMemory);

// {"status": code or "limit", "clocks": N, "registers": {...}, "flags": {...}[, "memory": hex]}
std::string JsonReport(const CMachine& machine, const RunResult& result, bool withMemory);
