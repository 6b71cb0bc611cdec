#pragma once
// Whether one case of a suite passed: the run's JSON report held against the
// case's expectation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GradeCase;
struct ProcessResult;

enum class VerdictKind { Pass, Fail, Timeout, Error };

struct CaseVerdict {
  VerdictKind kind = VerdictKind::Error;
  std::vector<std::string> differences;  // "AC expected 8 got 7", in the report's order
  std::string message;                   // what the simulator showed, or why there is no result
  int64_t clocks = -1;                   // -1 without a report
};

// What a report holds of the messages of one case, at most.
inline constexpr size_t kMessageLimit = 64 * 1024;

// Error for a run that could not be started or that a signal ended (its own
// kill at the time limit is a timeout); Fail for a run without a report.
CaseVerdict JudgeCase(const GradeCase& gradeCase, const ProcessResult& run, double timeoutSeconds);

// A verdict on one line: the differences, then the message.
std::string VerdictSummary(const CaseVerdict& verdict, size_t maxDifferences);
