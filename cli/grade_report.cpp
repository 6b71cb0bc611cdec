/*
 * Turns the verdicts of a grading into an exit status and into text, JSON and JUnit XML, each
 * returned as a string for the caller to write. The three reports walk the files and their
 * verdicts in the same order and find a case's name by the verdict's position, so the verdicts of
 * a file must be in suite order and no more than the suite has cases. They take their totals from
 * CountOutcomes, which keeps the numbers equal across the formats.
 */
#include "grade_report.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "command_support.h"
#include "grade_suite.h"
#include "machine/messages.h"
#include "report_text.h"

namespace {

using nlohmann::ordered_json;

// This limit goes to VerdictSummary for one-line texts. The JSON report and the JUnit details list
// every difference.
constexpr size_t kDifferencesOnLine = 4;

// These names appear in the output, as the JSON result and the JUnit type, so changing one changes
// what readers of the reports see. A value outside the enumerators is reported as an error.
const char* KindName(VerdictKind kind) {
  switch (kind) {
    case VerdictKind::Pass:
      return "pass";
    case VerdictKind::Fail:
      return "fail";
    case VerdictKind::Timeout:
      return "timeout";
    case VerdictKind::Error:
      return "error";
  }
  return "error";
}

// Rounds to milliseconds: 0.0126 becomes 0.013.
std::string Seconds(double seconds) { return FormatText("%.3f", seconds); }

// A count for FormatText, whose format checking some C runtimes make without %zu.
unsigned long long N(size_t count) { return static_cast<unsigned long long>(count); }

// A headline that does not repeat the message: the differences, or else the
// message's first line, which the element then leaves out.
constexpr size_t kHeadlineLimit = 200;

struct JunitFailure {
  std::string headline;  // the message attribute
  std::string details;   // the element's text
};

// Differences take precedence for the headline, and the message then goes whole into the details
// after them. Without differences the message supplies both parts.
JunitFailure FailureText(const CaseVerdict& verdict) {
  JunitFailure failure;
  std::string message = verdict.message;
  if (!verdict.differences.empty()) {
    // The summary is made from a copy without its message, so that the headline speaks of the
    // differences alone.
    CaseVerdict differencesOnly = verdict;
    differencesOnly.message.clear();
    failure.headline = VerdictSummary(differencesOnly, kDifferencesOnLine);
  } else {
    // Without a line break find returns npos, which the minimum turns into the message's length:
    // the whole message is then the first line.
    const size_t lineEnd = std::min(message.find('\n'), message.size());
    if (lineEnd <= kHeadlineLimit) {
      failure.headline = message.substr(0, lineEnd);
      message.erase(0, std::min(lineEnd + 1, message.size()));
    } else {
      // The message is not shortened in this branch, so the details still hold the long line in
      // full.
      failure.headline = message.substr(0, CharacterBoundary(message, kHeadlineLimit)) + "…";
    }
  }
  for (const std::string& difference : verdict.differences) failure.details += difference + "\n";
  if (!message.empty()) failure.details += message + "\n";
  return failure;
}

}  // namespace

// Errors outrank failures: three failed cases and one error give 1. A timeout alone gives 4, since
// failed includes it, and a grading without cases gives 0.
int GradeExitStatus(const GradeTotals& totals) {
  if (totals.errors > 0) return ExitFailure;
  return totals.failed > 0 ? ExitWarnings : ExitSuccess;
}

GradeTotals CountOutcomes(const std::vector<FileOutcome>& files) {
  GradeTotals totals;
  for (const FileOutcome& file : files) {
    for (const CaseVerdict& verdict : file.verdicts) {
      ++totals.cases;
      if (verdict.kind == VerdictKind::Pass) ++totals.passed;
      // A timeout counts as failed and again as timedOut, so passed, failed and errors add up to
      // cases, with timedOut a part of failed. Six passes, two failures, one timeout and one error
      // give 10 cases, 3 failed, 1 timed out and 1 error.
      if (verdict.kind == VerdictKind::Fail || verdict.kind == VerdictKind::Timeout) ++totals.failed;
      if (verdict.kind == VerdictKind::Timeout) ++totals.timedOut;
      if (verdict.kind == VerdictKind::Error) ++totals.errors;
    }
  }
  return totals;
}

std::string GradeText(const GradeSuite& suite, const std::vector<FileOutcome>& files) {
  std::string out;
  for (const FileOutcome& file : files) {
    for (size_t i = 0; i < file.verdicts.size(); ++i) {
      const CaseVerdict& verdict = file.verdicts[i];
      // The width of 7 is that of TIMEOUT, the longest word, so the file names line up.
      out += FormatText("%-7s %s %s", verdict.kind == VerdictKind::Pass ? "PASS" : verdict.kind == VerdictKind::Timeout ? "TIMEOUT" : verdict.kind == VerdictKind::Error ? "ERROR" : "FAIL",
                        ShownName(file.file).c_str(), ShownName(suite.cases[i].name).c_str());
      const std::string summary = VerdictSummary(verdict, kDifferencesOnLine);
      out += summary.empty() ? "\n" : ": " + summary + "\n";
    }
  }
  const GradeTotals totals = CountOutcomes(files);
  const auto count = [](size_t n, const char* one, const char* many) { return FormatText("%llu %s", N(n), n == 1 ? one : many); };
  // Two files graded on three cases with one failure read "5 of 6 cases passed, 1 failed (2 files,
  // 3 cases each)". The last number is the size of the suite, not a count of verdicts.
  out += FormatText("%llu of %s passed, %llu failed (%s, %s each)", N(totals.passed),
                    count(totals.cases, "case", "cases").c_str(), N(totals.failed),
                    count(files.size(), "file", "files").c_str(), count(suite.cases.size(), "case", "cases").c_str());
  // "Of them" refers to the failed cases, which include the timeouts; errors are counted apart
  // from those.
  if (totals.timedOut > 0) out += FormatText(", %llu of them timed out", N(totals.timedOut));
  if (totals.errors > 0) out += FormatText(", %llu ended in an error", N(totals.errors));
  return out + "\n";
}

std::string GradeJson(const std::string& suitePath, const GradeSuite& suite, const std::vector<FileOutcome>& files) {
  ordered_json results = ordered_json::array();
  for (const FileOutcome& file : files) {
    ordered_json cases = ordered_json::array();
    for (size_t i = 0; i < file.verdicts.size(); ++i) {
      const CaseVerdict& verdict = file.verdicts[i];
      ordered_json entry;
      entry["name"] = suite.cases[i].name;
      entry["result"] = KindName(verdict.kind);
      // A negative clock count stands for no count, and the member is then left out. The
      // differences member is written for every case, as an empty array when there are none.
      if (verdict.clocks >= 0) entry["clocks"] = verdict.clocks;
      entry["differences"] = verdict.differences;
      if (verdict.kind != VerdictKind::Pass && !verdict.message.empty()) entry["message"] = verdict.message;
      cases.push_back(std::move(entry));
    }
    ordered_json item;
    item["file"] = ReportName(file.file);
    item["cases"] = std::move(cases);
    results.push_back(std::move(item));
  }
  const GradeTotals totals = CountOutcomes(files);
  ordered_json out;
  out["suite"] = ReportName(suitePath);
  out["results"] = std::move(results);
  // The library reads a list of pairs that each start with a string as an object, so this becomes
  // named members and not nested arrays.
  out["summary"] = {{"cases", totals.cases}, {"passed", totals.passed}, {"failed", totals.failed},
                    {"timed_out", totals.timedOut}, {"errors", totals.errors}};
  // By default dump throws on text that is not valid UTF-8. With replace, one bad byte in a name
  // or message becomes a replacement character and the report is still produced.
  return out.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

std::string GradeJunit(const GradeSuite& suite, const std::vector<FileOutcome>& files) {
  const GradeTotals totals = CountOutcomes(files);
  // This adds up the time of the cases, so it can exceed the time the grading took when cases run
  // at once.
  double allSeconds = 0;
  for (const FileOutcome& file : files) {
    for (double s : file.seconds) allSeconds += s;
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += FormatText("<testsuites name=\"quillon-cli grade\" tests=\"%llu\" failures=\"%llu\" errors=\"%llu\" time=\"%s\">\n",
                    N(totals.cases), N(totals.failed), N(totals.errors), Seconds(allSeconds).c_str());
  for (size_t f = 0; f < files.size(); ++f) {
    const FileOutcome& file = files[f];
    // Wrapping the single file in a list lets the same counting rules serve the per-file numbers.
    const GradeTotals own = CountOutcomes({file});
    double seconds = 0;
    for (double s : file.seconds) seconds += s;
    out += FormatText(
        "  <testsuite name=\"%s\" id=\"%llu\" tests=\"%llu\" failures=\"%llu\" errors=\"%llu\" skipped=\"0\" time=\"%s\">\n",
        XmlEscaped(ReportName(file.file)).c_str(), N(f), N(own.cases), N(own.failed), N(own.errors), Seconds(seconds).c_str());
    for (size_t i = 0; i < file.verdicts.size(); ++i) {
      const CaseVerdict& verdict = file.verdicts[i];
      // The tag is left open here, so that a pass can close it as an empty element and other
      // results can add a child. The seconds list must be as long as the verdicts.
      const std::string head = FormatText("    <testcase name=\"%s\" classname=\"%s\" time=\"%s\"",
                                          XmlEscaped(suite.cases[i].name).c_str(), XmlEscaped(ReportName(file.file)).c_str(),
                                          Seconds(file.seconds[i]).c_str());
      if (verdict.kind == VerdictKind::Pass) {
        out += head + "/>\n";
        continue;
      }
      // A timeout becomes a failure element, in line with the failures count above, and is told
      // apart by its type attribute.
      const char* element = verdict.kind == VerdictKind::Error ? "error" : "failure";
      const JunitFailure failure = FailureText(verdict);
      out += head + ">\n";
      out += FormatText("      <%s message=\"%s\" type=\"%s\">%s</%s>\n", element, XmlEscaped(failure.headline).c_str(),
                        KindName(verdict.kind), XmlEscaped(failure.details).c_str(), element);
      out += "    </testcase>\n";
    }
    out += "  </testsuite>\n";
  }
  return out + "</testsuites>\n";
}
