#pragma once
// The outcome of a grading: a line per file and case with a summary, the same
// as JSON, and JUnit XML with one test suite per file and one test case per case.
#include <string>
#include <vector>

#include "grade_verdict.h"

struct GradeSuite;

struct FileOutcome {
  std::string file;                   // as given on the command line
  std::vector<CaseVerdict> verdicts;  // one per case of the suite
  std::vector<double> seconds;        // wall-clock time per case
};

struct GradeTotals {
  size_t cases = 0;
  size_t passed = 0;
  size_t failed = 0;  // timeouts included
  size_t timedOut = 0;
  size_t errors = 0;  // cases that could not be started or that a signal ended
};

GradeTotals CountOutcomes(const std::vector<FileOutcome>& files);

// 1 when a case ended in an error, else 4 when one did not pass, else 0.
int GradeExitStatus(const GradeTotals& totals);

std::string GradeText(const GradeSuite& suite, const std::vector<FileOutcome>& files);
std::string GradeJson(const std::string& suitePath, const GradeSuite& suite, const std::vector<FileOutcome>& files);
std::string GradeJunit(const GradeSuite& suite, const std::vector<FileOutcome>& files);
