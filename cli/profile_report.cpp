/*
 * Renders a run's profile either as fixed-width text tables or as one JSON object. Both forms draw
 * on the same helpers: ByClocks ranks the instructions, Lines joins the per-address counters with
 * the assembler's listing rows, and SourceOf restores a row's text. The helpers hand out pointers
 * into the profile and the assembler, which must stay unchanged until the report is built.
 * clocksAt is read at the indexes of executedAt, so it must be at least as long.
 */
#include "profile_report.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "assembler/assembler.h"
#include "engine/run_profile.h"
#include "formats/value_formats.h"
#include "isa/instruction.h"
#include "machine/messages.h"
#include "text/display_text.h"

namespace {

// Instructions by the clocks they took, most first; equal ones by opcode. One
// that only ever failed (the run stopped in it) completed no execution.
std::vector<const InstructionProfile*> ByClocks(const RunProfile& profile) {
  std::vector<const InstructionProfile*> sorted;
  for (const InstructionProfile& entry : profile.instructions) {
    if (entry.executed > 0) sorted.push_back(&entry);
  }
  // std::sort does not keep the order of equal elements, so ties on clocks are settled by opcode
  // to keep the order repeatable.
  std::sort(sorted.begin(), sorted.end(), [](const InstructionProfile* a, const InstructionProfile* b) {
    if (a->clocks != b->clocks) return a->clocks > b->clocks;
    return a->instruction->opcode < b->instruction->opcode;
  });
  return sorted;
}

// In percent: 25 of 200 clocks gives 12.5. A total of 0 gives 0 and not a division by zero.
double Share(int64_t clocks, int64_t total) { return total > 0 ? 100.0 * static_cast<double>(clocks) / static_cast<double>(total) : 0.0; }

std::string Pattern(const InstructionProfile& entry) { return DecodeForDisplay(entry.instruction->name); }

// The program's line that starts at each address the run executed, in address order.
struct LineUse {
  int32_t address = 0;
  const ListingRow* row = nullptr;  // nullptr where no line starts (a jump into data)
  int64_t executed = 0;
  int64_t clocks = 0;
};

std::vector<LineUse> Lines(const RunProfile& profile, const CAssembler& assembler) {
  std::vector<const ListingRow*> rowAt(profile.executedAt.size(), nullptr);
  for (const ListingRow& row : assembler.rows) {
    // The first row listed at an address wins; later rows with the same address are passed over.
    // Rows with a negative address or one beyond the profile are left out.
    if (row.address >= 0 && static_cast<size_t>(row.address) < rowAt.size() && rowAt[static_cast<size_t>(row.address)] == nullptr) {
      rowAt[static_cast<size_t>(row.address)] = &row;
    }
  }
  std::vector<LineUse> lines;
  for (size_t address = 0; address < profile.executedAt.size(); ++address) {
    if (profile.executedAt[address] == 0) continue;
    lines.push_back({static_cast<int32_t>(address), rowAt[address], profile.executedAt[address], profile.clocksAt[address]});
  }
  return lines;
}

std::string SourceOf(const LineUse& line) {
  if (line.row == nullptr) return {};
  std::string text = line.row->label.empty() ? "" : line.row->label + ": ";
  // The listing doubles "&" for its list control.
  for (size_t i = 0; i < line.row->sourceText.size(); ++i) {
    text += line.row->sourceText[i];
    if (line.row->sourceText[i] == '&' && i + 1 < line.row->sourceText.size() && line.row->sourceText[i + 1] == '&') ++i;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return DecodeForDisplay(text);
}

}  // namespace

std::string ProfileText(const RunProfile& profile, const CAssembler& assembler) {
  const std::vector<const InstructionProfile*> sorted = ByClocks(profile);
  std::string out = "\nInstructions:\n";
  out += FormatText("  %-4s %12s %14s %7s  %s\n", "Op", "Executed", "Clocks", "Share", "Pattern");
  for (const InstructionProfile* entry : sorted) {
    // The temporary strings live until the end of the full expression, so their c_str() pointers
    // stay valid through the FormatText call.
    out += FormatText("  %02X   %12s %14s %6.1f%%  %s\n", static_cast<unsigned>(entry->instruction->opcode),
                      GroupedDecimalText(entry->executed).c_str(), GroupedDecimalText(entry->clocks).c_str(),
                      Share(entry->clocks, profile.totalClocks), Pattern(*entry).c_str());
  }
  out += "\nLines:\n";
  out += FormatText("  %-4s %12s %14s  %s\n", "Addr", "Executed", "Clocks", "Source");
  for (const LineUse& line : Lines(profile, assembler)) {
    out += FormatText("  %03X  %12s %14s  %s\n", static_cast<unsigned>(line.address),
                      GroupedDecimalText(line.executed).c_str(), GroupedDecimalText(line.clocks).c_str(),
                      SourceOf(line).c_str());
  }
  out += "\nStages (stage:times run; 0 never ran):\n";
  for (const InstructionProfile* entry : sorted) {
    out += FormatText("  %02X %s\n   ", static_cast<unsigned>(entry->instruction->opcode), Pattern(*entry).c_str());
    // Stages are numbered from 0, so three stages run 5, 5 and 0 times print as "0:5 1:5 2:0".
    for (size_t stage = 0; stage < entry->stageRuns.size(); ++stage) {
      out += FormatText(" %llu:%s", static_cast<unsigned long long>(stage), GroupedDecimalText(entry->stageRuns[stage]).c_str());
    }
    out += "\n";
  }
  return out;
}

std::string ProfileJson(const RunProfile& profile, const CAssembler& assembler) {
  // ordered_json keeps keys in the order they are added; the plain json type would sort them by
  // name.
  nlohmann::ordered_json instructions = nlohmann::ordered_json::array();
  for (const InstructionProfile* entry : ByClocks(profile)) {
    nlohmann::ordered_json item;
    item["pattern"] = Pattern(*entry);
    item["opcode"] = entry->instruction->opcode;
    item["executed"] = entry->executed;
    item["clocks"] = entry->clocks;
    // A fraction here, not a percentage: 12.5 becomes 0.125.
    item["share"] = Share(entry->clocks, profile.totalClocks) / 100.0;
    item["stages"] = entry->stageRuns;
    instructions.push_back(std::move(item));
  }
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const LineUse& line : Lines(profile, assembler)) {
    nlohmann::ordered_json item;
    item["address"] = line.address;
    // Counted from 1, so 0 is free to mean that no line starts at this address.
    item["line"] = line.row != nullptr ? line.row->lineIndex + 1 : 0;
    item["source"] = SourceOf(line);
    item["executed"] = line.executed;
    item["clocks"] = line.clocks;
    lines.push_back(std::move(item));
  }
  nlohmann::ordered_json out;
  out["clocks"] = profile.totalClocks;
  out["instructions"] = std::move(instructions);
  out["lines"] = std::move(lines);
  // Compact, on one line. Bytes that are not valid UTF-8 become U+FFFD; the default handler would
  // throw.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
