#pragma once
// A grading suite: test cases, each a program (or an instruction set) with a
// clock limit, an answer to memory range errors and the expected end state in
// the shape that 'run --json --memory' prints.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ExpectedBytes {
  int32_t address = 0;
  std::vector<uint8_t> bytes;
};

struct Expectation {
  std::optional<int32_t> status;  // a status code
  bool statusLimit = false;       // "limit": the clock limit ended the run
  std::optional<int64_t> clocks;
  std::optional<int64_t> minClocks;
  std::optional<int64_t> maxClocks;
  std::map<std::string, int64_t> registers;  // in the order of the report
  std::map<std::string, int64_t> flags;
  std::vector<ExpectedBytes> memory;  // by address
};

struct GradeCase {
  std::string name;
  std::string file;  // the program, or with --program the instruction set; resolved
  int64_t maxClocks = 0;
  bool stopOnRangeError = true;
  Expectation expect;
};

struct GradeSuite {
  std::vector<GradeCase> cases;
};

// Reads SUITE. `fileField` is "program", or "ops" when the grader is given the
// programs. Paths are relative to SUITE's folder. On failure `error` names the
// case and field at fault.
bool ReadGradeSuite(const std::string& path, const char* fileField, int64_t defaultMaxClocks, GradeSuite& suite,
                    std::string& error);

// The registers and flags an expectation may name, in the report's order.
const std::vector<std::string>& ReportedRegisters();
const std::vector<std::string>& ReportedFlags();
