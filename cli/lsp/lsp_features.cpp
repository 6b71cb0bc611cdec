/*
 * Builds the JSON answers for hover, definition, completion and symbols from models made earlier,
 * and finds the byte spans that answers and diagnostics mark. Columns are byte offsets until
 * RangeJson, or the patched range end in OpsSymbols, turns them into protocol characters. Lines of
 * records and micro-operations count from 1, while editor, label and program lines count from 0,
 * so conversions by one recur. The models must come from the text in the view, since their lines
 * index it. A null result means there is nothing to show.
 */
#include "lsp/lsp_features.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "lint/stage_graph.h"
#include "lsp/micro_op_hover.h"
#include "machine/machine.h"
#include "text/ascii.h"
#include "text/display_text.h"

using Json = nlohmann::json;

namespace {

// The numbers are the protocol's CompletionItemKind values, and those below its SymbolKind values;
// editors choose icons by them.
enum CompletionKind { kFunctionItem = 3, kVariableItem = 6, kKeywordItem = 14, kEnumMemberItem = 20,
                      kConstantItem = 21, kOperatorItem = 24 };
enum SymbolKind { kFunctionSymbol = 12, kConstantSymbol = 14 };

ByteSpan Trimmed(std::string_view line, size_t start, size_t end) {
  while (start < end && IsBlank(line[start])) ++start;
  while (end > start && IsBlank(line[end - 1])) --end;
  return {start, end};
}

// Only the start is compared, so a longer word that begins with a keyword counts as well.
bool IsKeywordLine(std::string_view rest) {
  return StartsWithIgnoringCase(rest, "alias") || StartsWithIgnoringCase(rest, "opcode") ||
         StartsWithIgnoringCase(rest, "nbyte");
}

// A word of a program line: what a label name can be made of there.
bool IsWordByte(char c) {
  return !IsBlank(c) && c != ',' && c != ':' && c != '#' && c != '(' && c != ')' && c != '&' && c != '*' &&
         c != '+' && c != '-' && c != '\'' && c != '"';
}

// The cursor may stand inside the word or just after it: in "JMP LOOP" byte 8 gives {4, 8}.
// Between two separators the span is empty, and a byte past the end counts as the end.
ByteSpan WordAt(std::string_view line, size_t byte) {
  size_t start = std::min(byte, line.size());
  size_t end = start;
  while (start > 0 && IsWordByte(line[start - 1])) --start;
  while (end < line.size() && IsWordByte(line[end])) ++end;
  return {start, end};
}

Json Markdown(const std::string& text, const Json& range) {
  return Json{{"contents", {{"kind", "markdown"}, {"value", text}}}, {"range", range}};
}

// Highest bit first: opcode 26 gives "00011010 (1Ah)".
std::string OpcodeText(const CInstruction& record) {
  std::string bits;
  for (int bit = 7; bit >= 0; --bit) bits.push_back(((record.opcode >> bit) & 1) ? '1' : '0');
  char hex[16];
  std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(record.opcode));
  return bits + " (" + hex + "h)";
}

std::string PatternName(const CInstruction& record) {
  return record.name.empty() ? "(空のパターン)" : DecodeForDisplay(record.name);
}

// `shown` gives the heading and `record` the values. They are compared by address, so passing one
// object twice leaves the alias note out. Two blanks before LF make a line break in Markdown.
std::string InstructionSummary(const CInstruction& shown, const CInstruction& record) {
  std::string text = "**" + PatternName(shown) + "**";
  if (&shown != &record) text += " (" + PatternName(record) + " の別名)";
  text += "  \nopcode: " + OpcodeText(record);
  text += "  \nnbyte: " + (record.nbyte < 0 ? std::string("なし") : std::to_string(record.nbyte));
  text += "  \nクロック数: " + ClockText(record);
  return text;
}

// The micro-operations written on an editor line, in text order.
std::vector<const CMicroOp*> OpsOnLine(const CInstruction& record, size_t line) {
  // A line's micro-operations belong to one stage, so the search stops at the first stage that has
  // some. The list holds them against text order, hence the reverse; without it they would pair
  // with the wrong pieces of MicroOpSpans.
  std::vector<const CMicroOp*> ops;
  const auto physical = static_cast<int32_t>(line + 1);
  for (const StageList& list : record.stages) {
    for (const CMicroOp& op : list) {
      if (op.line == physical) ops.push_back(&op);
    }
    if (!ops.empty()) break;
  }
  std::reverse(ops.begin(), ops.end());
  return ops;
}

int32_t LastLine(const CInstruction& record) {
  int32_t last = record.line;
  for (const StageList& list : record.stages) {
    for (const CMicroOp& op : list) last = std::max(last, op.line);
  }
  return last;
}

std::string AddressText(int32_t address) {
  if (address < 0) return "アドレス未定";
  char text[48];
  // At least three hex digits: 18 gives "アドレス 012h (18)".
  std::snprintf(text, sizeof text, "アドレス %03Xh (%d)", static_cast<unsigned>(address), address);
  return text;
}

const ProgramInstruction* InstructionOnLine(const ProgramModel& program, size_t line) {
  // Needs the instructions sorted by line, which file order gives. The search finds the first one
  // at or after the line, so the line must be compared once more.
  const auto found = std::lower_bound(program.instructions.begin(), program.instructions.end(), line,
                                      [](const ProgramInstruction& i, size_t l) { return static_cast<size_t>(i.line) < l; });
  return found != program.instructions.end() && static_cast<size_t>(found->line) == line ? &*found : nullptr;
}

const ProgramLabel* LabelAt(const DocumentView& document, const ProgramModel& program, size_t line, size_t byte,
                            ByteSpan& span) {
  const std::string_view text = document.text.Line(line);
  span = WordAt(text, byte);
  if (span.start == span.end) return nullptr;
  return program.FindLabel(text.substr(span.start, span.end - span.start));
}

Json Item(const std::string& label, int kind, const std::string& detail) {
  return Json{{"label", label}, {"kind", kind}, {"detail", detail}};
}

}  // namespace

// Piece n here is the one CoreMessage::piece counts. Lines that do not start with a tab, and
// keyword lines, have none. For a tab followed by "x&y: a, b" the part up to the colon is left out
// and the pieces are {6, 7} and {9, 10}.
std::vector<ByteSpan> MicroOpSpans(std::string_view line) {
  std::vector<ByteSpan> spans;
  if (line.empty() || line[0] != '\t') return spans;
  size_t position = 0;
  while (position < line.size() && line[position] == '\t') ++position;
  if (IsKeywordLine(line.substr(position))) return spans;
  const size_t separator = line.find_first_of("&:", position);
  size_t colon = separator;
  if (separator != std::string_view::npos && line[separator] == '&') colon = line.find(':', separator);
  // Without a colon the whole line is one piece, commas included.
  if (colon == std::string_view::npos) {
    spans.push_back(Trimmed(line, position, line.size()));
    return spans;
  }
  size_t start = colon + 1;
  for (;;) {
    const size_t comma = line.find(',', start);
    const size_t end = comma == std::string_view::npos ? line.size() : comma;
    // An empty piece is kept, so the numbers of those after it do not shift.
    spans.push_back(Trimmed(line, start, end));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return spans;
}

ByteSpan LineSpan(std::string_view line) { return Trimmed(line, 0, line.size()); }

Json RangeJson(const TextDocument& text, PositionEncoding encoding, size_t line, ByteSpan span) {
  const auto position = [&](size_t byte) {
    return Json{{"line", line}, {"character", text.Character(line, byte, encoding)}};
  };
  return Json{{"start", position(span.start)}, {"end", position(span.end)}};
}

// Counts the stages on the ways from stage 0 to the end. If stage 0 goes to stage 1 or the end,
// and stage 1 to the end, the fewest is 1 and the most 2, which gives "1～2". If stage 1 could also
// go back to stage 0, the answer would be "1 以上".
std::string ClockText(const CInstruction& instruction) {
  if (instruction.stages.empty()) return "0";
  const StageGraph graph = BuildStageGraph(instruction);
  const size_t count = graph.next.size();
  // Fewest stages to the end, by breadth from stage 0.
  std::vector<size_t> depth(count, 0);
  std::vector<int32_t> queue{0};
  // Depth counts stages from 1, so that 0 can mean not reached yet.
  depth[0] = 1;
  size_t fewest = 0;
  for (size_t i = 0; i < queue.size() && fewest == 0; ++i) {
    const auto stage = static_cast<size_t>(queue[i]);
    for (const int32_t to : graph.next[stage]) {
      // Stages leave the queue by rising depth, so the first that can end the instruction has the
      // smallest count.
      if (to == kInstructionEnd) {
        fewest = depth[stage];
        break;
      }
      if (depth[static_cast<size_t>(to)] != 0) continue;
      depth[static_cast<size_t>(to)] = depth[stage] + 1;
      queue.push_back(to);
    }
  }
  if (fewest == 0) return "決まりません (命令を終える経路がありません)";

  // Most stages, unless a stage can be entered again: stages after their ways on.
  enum Mark : uint8_t { kNew, kOpen, kDone };
  std::vector<Mark> marks(count, kNew);
  std::vector<size_t> most(count, 0);
  std::vector<std::pair<int32_t, size_t>> walk{{0, 0}};
  marks[0] = kOpen;
  while (!walk.empty()) {
    // Bound anew in each turn because emplace_back below can move the elements; these references
    // must not be used after it.
    auto& [stage, way] = walk.back();
    const std::vector<int32_t>& ways = graph.next[static_cast<size_t>(stage)];
    if (way == ways.size()) {
      size_t longest = 0;
      for (const int32_t to : ways) longest = std::max(longest, to == kInstructionEnd ? 0 : most[static_cast<size_t>(to)]);
      most[static_cast<size_t>(stage)] = longest + 1;
      marks[static_cast<size_t>(stage)] = kDone;
      walk.pop_back();
      continue;
    }
    const int32_t to = ways[way++];
    if (to == kInstructionEnd || marks[static_cast<size_t>(to)] == kDone) continue;
    // An open stage lies on the current path, so reaching it closes a loop and there is no upper
    // bound.
    if (marks[static_cast<size_t>(to)] == kOpen) return std::to_string(fewest) + " 以上";
    marks[static_cast<size_t>(to)] = kOpen;
    walk.emplace_back(to, 0);
  }
  if (fewest == most[0]) return std::to_string(fewest);
  return std::to_string(fewest) + "～" + std::to_string(most[0]);
}

Json OpsHover(const DocumentView& document, const InstructionSetModel& model, const CMachine& machine, size_t line,
              size_t byte) {
  const CInstruction* record = model.At(static_cast<int32_t>(line));
  if (record == nullptr) return nullptr;
  const std::string_view text = document.text.Line(line);
  if (static_cast<size_t>(record->line) == line + 1) {
    const CInstruction* target = model.Find(record->name);
    // An alias is described by the record it leads to, or by itself when Find gives nothing.
    const CInstruction& described = record->isAlias != 0 && target != nullptr ? *target : *record;
    return Markdown(InstructionSummary(*record, described),
                    RangeJson(document.text, document.encoding, line, LineSpan(text)));
  }
  const std::vector<ByteSpan> spans = MicroOpSpans(text);
  const std::vector<const CMicroOp*> ops = OpsOnLine(*record, line);
  // Pieces and micro-operations pair by index, and both counts bound the loop in case they differ.
  // `byte` may equal the end, so a cursor right after a piece still hits it.
  for (size_t piece = 0; piece < spans.size() && piece < ops.size(); ++piece) {
    if (byte < spans[piece].start || byte > spans[piece].end) continue;
    return Markdown(MicroOpHoverText(*ops[piece], record->maxStage, machine),
                    RangeJson(document.text, document.encoding, line, spans[piece]));
  }
  return nullptr;
}

Json AsmHover(const DocumentView& document, const ProgramModel& program, const InstructionFileView& instructions,
              size_t line, size_t byte) {
  ByteSpan span;
  // A label under the cursor goes before the instruction on the same line.
  if (const ProgramLabel* label = LabelAt(document, program, line, byte, span)) {
    return Markdown("**" + DecodeForDisplay(label->name) + "**: " + AddressText(label->address),
                    RangeJson(document.text, document.encoding, line, span));
  }
  const ProgramInstruction* instruction = InstructionOnLine(program, line);
  if (instruction == nullptr || instruction->directive || instructions.model == nullptr) return nullptr;
  const CInstruction* record = instructions.model->Find(instruction->pattern);
  if (record == nullptr) return nullptr;
  // Find has followed aliases already, so the summary names the final record and has no alias
  // note.
  std::string text = InstructionSummary(*record, *record);
  if (instruction->address >= 0) text += "  \n" + AddressText(instruction->address);
  return Markdown(text, RangeJson(document.text, document.encoding, line, LineSpan(document.text.Line(line))));
}

Json AsmDefinition(const DocumentView& document, const ProgramModel& program, const InstructionFileView& instructions,
                   size_t line, size_t byte) {
  ByteSpan span;
  if (const ProgramLabel* label = LabelAt(document, program, line, byte, span)) {
    const auto labelLine = static_cast<size_t>(label->line);
    const ByteSpan name{label->column, label->column + label->name.size()};
    return Json{{"uri", document.uri}, {"range", RangeJson(document.text, document.encoding, labelLine, name)}};
  }
  const ProgramInstruction* instruction = InstructionOnLine(program, line);
  if (instruction == nullptr || instruction->directive || instructions.model == nullptr) return nullptr;
  // The header as written, not the alias it may stand for.
  const CInstruction* record = nullptr;
  // Runs to the end so that the last header of the same name wins, as in Find.
  for (const auto& candidate : instructions.model->instructions) {
    if (candidate->name == instruction->pattern) record = candidate.get();
  }
  if (record == nullptr) return nullptr;
  const int32_t header = std::max(record->line - 1, 0);
  // An empty range at column 0 needs no text of the instruction file, which may not be open, and
  // is the same in both encodings.
  const Json start{{"line", header}, {"character", 0}};
  return Json{{"uri", instructions.uri}, {"range", {{"start", start}, {"end", start}}}};
}

// The lists come from the machine and the fixed words, so the items do not depend on the state of
// the document.
Json OpsCompletion(const CMachine& machine) {
  Json items = Json::array();
  for (const RegisterEntry& entry : machine.registers.entries) {
    items.push_back(Item(entry.name, kVariableItem, "レジスタ (" + std::to_string(entry.width) + "ビット)"));
  }
  for (const AluOpEntry& entry : AluOperations()) items.push_back(Item(std::string(entry.name), kOperatorItem, "ALU演算"));
  for (const FlagEntry& flag : machine.flagTable) items.push_back(Item(flag.name, kEnumMemberItem, "フラグ"));
  items.push_back(Item("mem", kKeywordItem, "メモリ (MDR <- mem)"));
  items.push_back(Item("WR", kKeywordItem, "メモリ書き込み"));
  items.push_back(Item("H", kKeywordItem, "停止"));
  return items;
}

// Labels and directives are offered even without an instruction file. A record with an empty name
// would have nothing to insert and is skipped.
Json AsmCompletion(const ProgramModel& program, const InstructionFileView& instructions) {
  Json items = Json::array();
  if (instructions.model != nullptr) {
    for (const auto& record : instructions.model->instructions) {
      if (record->name.empty()) continue;
      items.push_back(Item(DecodeForDisplay(record->name), kFunctionItem, "opcode " + OpcodeText(*record)));
    }
  }
  for (const ProgramLabel& label : program.labels) {
    items.push_back(Item(DecodeForDisplay(label.name), kConstantItem, AddressText(label.address)));
  }
  for (const char* directive : {"org", "db", "dw"}) items.push_back(Item(directive, kKeywordItem, "疑似命令"));
  return items;
}

Json OpsSymbols(const DocumentView& document, const InstructionSetModel& model) {
  Json symbols = Json::array();
  for (const auto& record : model.instructions) {
    const auto header = static_cast<size_t>(std::max(record->line - 1, 0));
    const auto last = static_cast<size_t>(std::max(LastLine(*record) - 1, 0));
    const ByteSpan headerSpan = LineSpan(document.text.Line(header));
    Json range = RangeJson(document.text, document.encoding, header, headerSpan);
    // Stretches the range from the header to the full end of the record's last line; by the
    // protocol the selection range must lie inside it.
    range["end"] = {{"line", last},
                    {"character", document.text.Character(last, document.text.Line(last).size(), document.encoding)}};
    symbols.push_back({{"name", PatternName(*record)},
                       {"detail", "opcode " + OpcodeText(*record)},
                       {"kind", kFunctionSymbol},
                       {"range", range},
                       {"selectionRange", RangeJson(document.text, document.encoding, header, headerSpan)}});
  }
  return symbols;
}

Json AsmSymbols(const DocumentView& document, const ProgramModel& program) {
  Json symbols = Json::array();
  for (const ProgramLabel& label : program.labels) {
    const auto line = static_cast<size_t>(label.line);
    // Column and size are both in bytes as written, so the span is taken from the raw name, not
    // from the one decoded for display.
    const ByteSpan name{label.column, label.column + label.name.size()};
    symbols.push_back({{"name", DecodeForDisplay(label.name)},
                       {"detail", AddressText(label.address)},
                       {"kind", kConstantSymbol},
                       {"range", RangeJson(document.text, document.encoding, line, LineSpan(document.text.Line(line)))},
                       {"selectionRange", RangeJson(document.text, document.encoding, line, name)}});
  }
  return symbols;
}
