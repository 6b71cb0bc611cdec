/*
 * Judges one finished run in order of how much it can tell. JudgeCase first deals with runs that
 * did not start, ran out of time or were ended by a signal, then parses the JSON report and lets
 * Compare collect one text per mismatch. No mismatch means a pass. VerdictSummary later folds the
 * differences and the message into one line. Expectations are taken as ReadGradeSuite leaves them,
 * with memory blocks inside 512 bytes.
 */
#include "grade_verdict.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "grade_suite.h"
#include "machine/messages.h"
#include "process_pool.h"
#include "report_text.h"

namespace {

using nlohmann::json;

// The simulator's messages as one line each, joined; CR LF breaks are in them already as LF.
std::string MessageText(const std::string& err) {
  // Only a CR directly before an LF is dropped, then line ends at the tail: "A\r\nB\r\n" becomes
  // "A\nB". A lone CR inside the text stays.
  std::string text;
  for (size_t i = 0; i < err.size(); ++i) {
    if (err[i] != '\r' || i + 1 >= err.size() || err[i + 1] != '\n') text += err[i];
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// dump would put quotes around a string, so strings are taken as they are. A report without a
// status arrives here as null and shows as "null".
std::string StatusText(const json& status) {
  return status.is_string() ? status.get<std::string>() : status.dump();
}

// An absent field, or one that is not an integer, counts as 0.
int64_t Number(const json& object, const std::string& key) {
  return object.contains(key) && object[key].is_number_integer() ? object[key].get<int64_t>() : 0;
}

std::string HexBytes(const uint8_t* bytes, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += FormatText("%02X", bytes[i]);
  return text;
}

void CompareMemory(const Expectation& expect, const std::string& memoryText, std::vector<std::string>& out) {
  std::vector<uint8_t> memory;
  for (size_t i = 0; i + 1 < memoryText.size(); i += 2) {
    // stoul throws on text that does not start with a hexadecimal digit, so the report's memory
    // must be pairs of such digits.
    memory.push_back(static_cast<uint8_t>(std::stoul(memoryText.substr(i, 2), nullptr, 16)));
  }
  // Missing bytes count as 0 and extra ones are cut off. The fixed size keeps every address below
  // in range, as ReadMemory refuses blocks that run past 512.
  memory.resize(512, 0);
  for (const ExpectedBytes& block : expect.memory) {
    for (size_t i = 0; i < block.bytes.size(); ++i) {
      const size_t address = static_cast<size_t>(block.address) + i;
      if (memory[address] == block.bytes[i]) continue;
      // From the first byte that differs, a few bytes of the block on both sides.
      const size_t count = std::min<size_t>(8, block.bytes.size() - i);
      out.push_back(FormatText("memory %03X expected %s got %s", static_cast<unsigned>(address),
                               HexBytes(block.bytes.data() + i, count).c_str(), HexBytes(memory.data() + address, count).c_str()));
      break;
    }
  }
}

// `report` must be an object, since value() throws on other types; JudgeCase makes sure of it. The
// order of the checks is the order in which differences are listed.
void Compare(const Expectation& expect, const json& report, std::vector<std::string>& out) {
  const json status = report.value("status", json());
  if (expect.statusLimit && !(status.is_string() && status.get<std::string>() == "limit")) {
    out.push_back("status expected limit got " + StatusText(status));
  }
  if (expect.status && !(status.is_number_integer() && status.get<int64_t>() == *expect.status)) {
    out.push_back(FormatText("status expected %d got ", *expect.status) + StatusText(status));
  }
  const int64_t clocks = Number(report, "clocks");
  if (expect.clocks && clocks != *expect.clocks) {
    out.push_back(FormatText("clocks expected %lld got %lld", static_cast<long long>(*expect.clocks), static_cast<long long>(clocks)));
  }
  if (expect.minClocks && clocks < *expect.minClocks) {
    out.push_back(FormatText("clocks expected at least %lld got %lld", static_cast<long long>(*expect.minClocks),
                             static_cast<long long>(clocks)));
  }
  if (expect.maxClocks && clocks > *expect.maxClocks) {
    out.push_back(FormatText("clocks expected at most %lld got %lld", static_cast<long long>(*expect.maxClocks),
                             static_cast<long long>(clocks)));
  }
  const auto compareNamed = [&out](const std::map<std::string, int64_t>& expected, const std::vector<std::string>& order,
                                   const json& got) {
    // Walks the report's order and not the map, which is sorted by name and would put AC before
    // IR.
    for (const std::string& name : order) {
      const auto wanted = expected.find(name);
      if (wanted == expected.end()) continue;
      const int64_t value = got.is_object() ? Number(got, name) : 0;
      if (value != wanted->second) {
        out.push_back(FormatText("%s expected %lld got %lld", name.c_str(), static_cast<long long>(wanted->second),
                                 static_cast<long long>(value)));
      }
    }
  };
  compareNamed(expect.registers, ReportedRegisters(), report.value("registers", json()));
  compareNamed(expect.flags, ReportedFlags(), report.value("flags", json()));
  if (!expect.memory.empty()) CompareMemory(expect, report.value("memory", std::string()), out);
}

}  // namespace

// The verdict starts as Error with -1 clocks, so the early returns only change what differs from
// that.
CaseVerdict JudgeCase(const GradeCase& gradeCase, const ProcessResult& run, double timeoutSeconds) {
  CaseVerdict verdict;
  if (!run.started) {
    verdict.message = "quillon-cli could not be started: " + run.startError;
    return verdict;
  }
  // Must come before the signal test: a run killed at its time limit also ended by a signal, and
  // would otherwise count as an Error.
  if (run.timedOut) {
    verdict.kind = VerdictKind::Timeout;
    verdict.message = FormatText("no result within %g s; the run was ended", timeoutSeconds);
    return verdict;
  }
  std::string messages = MessageText(run.err);
  if (run.signal != 0) {
    // A CPU or memory limit, or a crash: the grader's failure, not the student's.
    const std::string ended = "quillon-cli run was ended by " + run.signalName;
    messages = messages.empty() ? ended : ended + "\n" + messages;
  }
  // A looping range error repeats its message until the output limit.
  verdict.message = BoundedText(std::move(messages), kMessageLimit, run.errLeftOut);
  if (run.signal != 0) return verdict;
  // With exceptions turned off, text that is not JSON gives a discarded value and takes the same
  // path as a report that is not an object.
  const json report = json::parse(run.out, nullptr, false);
  if (report.is_discarded() || !report.is_object()) {
    // Loading or assembling failed: the message says why.
    verdict.kind = VerdictKind::Fail;
    if (verdict.message.empty()) verdict.message = FormatText("quillon-cli run ended with exit status %d", run.exitCode);
    return verdict;
  }
  // From here on the report alone decides. The exit status is not looked at, and messages the
  // simulator showed do not fail a case by themselves.
  verdict.clocks = Number(report, "clocks");
  Compare(gradeCase.expect, report, verdict.differences);
  verdict.kind = verdict.differences.empty() ? VerdictKind::Pass : VerdictKind::Fail;
  return verdict;
}

// With five differences and a limit of three the line reads "a, b, c and 2 more". Messages of a
// passed case are left out, though the verdict still holds them.
std::string VerdictSummary(const CaseVerdict& verdict, size_t maxDifferences) {
  std::string text;
  for (size_t i = 0; i < verdict.differences.size() && i < maxDifferences; ++i) {
    text += (i > 0 ? ", " : "") + verdict.differences[i];
  }
  if (verdict.differences.size() > maxDifferences) {
    text += FormatText(" and %llu more", static_cast<unsigned long long>(verdict.differences.size() - maxDifferences));
  }
  if (verdict.kind != VerdictKind::Pass && !verdict.message.empty()) {
    std::string message = verdict.message;
    // A message can span several lines, but the summary must stay on one.
    std::replace(message.begin(), message.end(), '\n', ' ');
    text += (text.empty() ? "" : "; ") + message;
  }
  return text;
}
