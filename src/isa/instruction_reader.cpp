/*
 * Turns one block of definition text into a record. ReadInstruction pulls lines until an empty
 * line closes the block and passes each TAB-indented one to ReadIndentedLine, which picks out
 * alias, opcode and nbyte by keyword and sends the rest to ReadControlStepLine. Micro-operations,
 * split at commas, gather in lists indexed by stage number. The lists stay in text order while
 * lines arrive and are reversed once, just before the record takes them over. Nothing is compiled
 * here: a micro-operation leaves with its texts and line number.
 */
#include "isa/instruction_reader.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "isa/decimal_text.h"
#include "machine/messages.h"
#include "text/ascii.h"
#include "text/display_text.h"

namespace {

uint16_t ReadOpcodeDigits(std::string_view text) {
  uint16_t opcode = 0;
  for (size_t i = SkipBlanks(text, 0); i < text.size() && !IsBlank(text[i]); ++i) {
    // A character other than '0' counts as a one, so "1010" gives 10. Past 16 digits the cast
    // drops the highest bits and the last 16 digits remain.
    opcode = static_cast<uint16_t>(opcode * 2 + (text[i] == '0' ? 0 : 1));
  }
  return opcode;
}

// Words at blanks; blanks at the end leave one more, empty word.
std::vector<std::string_view> SplitWords(std::string_view piece) {
  std::vector<std::string_view> words;
  size_t position = SkipBlanks(piece, 0);
  for (;;) {
    const size_t start = position;
    while (position < piece.size() && !IsBlank(piece[position])) ++position;
    // Pushed even when empty, so the result has at least one word and ReadMicroOp may use words[0]
    // unchecked.
    words.push_back(piece.substr(start, position - start));
    if (position >= piece.size()) break;
    position = SkipBlanks(piece, position);
  }
  return words;
}

CMicroOp ReadMicroOp(std::string_view piece, std::string_view condText, int32_t lineNumber) {
  CMicroOp op;
  op.condText = condText;
  op.line = lineNumber;
  op.writtenText = piece.substr(std::min(SkipBlanks(piece, 0), piece.size()));
  const std::vector<std::string_view> words = SplitWords(piece);
  const auto word = [&words](size_t i) { return i < words.size() ? words[i] : std::string_view(); };
  if (words[0].starts_with("->")) {
    op.destText = "ControlStep";
    op.arrowText = "<-";
    op.leftText = word(1);
    op.opText = word(2);
    op.rightText = word(3);
    return op;
  }
  op.destText = words[0];
  if (words.size() < 2) return op;
  if (words[1].starts_with("<-")) {
    op.arrowText = words[1];
    op.leftText = word(2);
    op.opText = word(3);
    op.rightText = word(4);
  } else {
    // Without an arrow the first word is an operand, not a destination: "A + B" gives leftText
    // "A", opText "+" and rightText "B".
    op.leftText = words[0];
    op.destText.clear();
    op.opText = words[1];
    op.rightText = word(2);
  }
  return op;
}

// `text` is the line after its leading TABs.
void ReadControlStepLine(CInstruction& record, std::string_view text, int32_t lineNumber,
                         std::vector<StageList>& stageLists) {
  // Whichever mark comes first decides: in "3&Z:..." a condition follows the stage number, in
  // "3:..." the list does, and a '&' after the colon is part of the list.
  const size_t separator = text.find_first_of("&:");
  const int32_t stage = ReadLeadingInteger(text.substr(0, separator));
  if (stage < 0 || stage >= kStageLimit) {
    ShowErrorMessage(FormatText("%d行目: 命令 %s のステージ番号 %d は 0～1023 の範囲外です", lineNumber,
                                DecodeForDisplay(record.name).c_str(), stage));
    return;
  }
  record.maxStage = std::max(record.maxStage, stage);

  std::string_view condText;
  std::string_view listText;
  bool hasList = false;
  if (separator != std::string_view::npos) {
    size_t colon = separator;
    if (text[separator] == '&') {
      const size_t condStart = SkipBlanks(text, separator + 1);
      colon = text.find(':', condStart);
      condText = text.substr(condStart, colon == std::string_view::npos ? std::string_view::npos : colon - condStart);
    }
    if (colon != std::string_view::npos) {
      listText = text.substr(colon + 1);
      hasList = true;
    }
  }

  if (stageLists.size() <= static_cast<size_t>(stage)) stageLists.resize(static_cast<size_t>(stage) + 1);
  StageList& list = stageLists[static_cast<size_t>(stage)];
  if (!hasList) {
    // A stage line without a list still adds one empty micro-operation, which keeps the condition
    // text and the line number.
    list.push_back(ReadMicroOp(std::string_view(), condText, lineNumber));
    return;
  }
  size_t start = 0;
  for (;;) {
    const size_t comma = listText.find(',', start);
    list.push_back(ReadMicroOp(listText.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start),
                               condText, lineNumber));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

void ReadIndentedLine(CInstruction& record, std::string_view text, int32_t lineNumber,
                      std::vector<StageList>& stageLists) {
  size_t position = 0;
  while (position < text.size() && text[position] == '\t') ++position;
  const std::string_view rest = text.substr(position);
  // Students write "Opcode", "NBYTE" or "aliasing": only the keyword's own length is compared.
  if (StartsWithIgnoringCase(rest, "alias")) {
    record.aliasName = NormalizePattern(std::string(rest.substr(SkipBlanks(rest, 5))));
    record.isAlias = 1;
  } else if (StartsWithIgnoringCase(rest, "opcode")) {
    record.opcode = ReadOpcodeDigits(rest.substr(6));
  } else if (StartsWithIgnoringCase(rest, "nbyte")) {
    record.nbyte = ReadLeadingInteger(rest.substr(SkipBlanks(rest, 5)));
  } else {
    ReadControlStepLine(record, rest, lineNumber, stageLists);
  }
}

}  // namespace

int32_t ReadInstruction(CInstruction& record, LineReader& reader) {
  record.opcode = 0;
  record.maxStage = 0;
  record.isAlias = 0;
  // Stays -1 when the block has no nbyte line, which lets a reader of the record tell that from a
  // written 0.
  record.nbyte = -1;
  record.line = 0;
  record.stages.clear();

  // Collected in text order; the stage lists run the other way round.
  std::vector<StageList> stageLists;
  bool started = false;
  std::string line;
  while (reader.ReadLine(line)) {
    if (!line.empty() && line[0] == '#') continue;
    if (line.empty()) {
      if (started) break;
      continue;
    }
    if (!started) record.line = reader.LineNumber();
    started = true;
    if (line[0] == '\t') {
      ReadIndentedLine(record, line, reader.LineNumber(), stageLists);
    } else {
      record.name = NormalizePattern(line);
      // Replaces the line noted when the block started, so the record points at its name even if
      // indented lines came first.
      record.line = reader.LineNumber();
    }
  }
  if (!started) return 0;

  if (record.isAlias == 0) {
    // Gives every stage from 0 to maxStage an entry, empty where the text names none. An alias
    // skips this and keeps no stages.
    stageLists.resize(static_cast<size_t>(record.maxStage) + 1);
    for (StageList& list : stageLists) std::reverse(list.begin(), list.end());
    record.stages = std::move(stageLists);
  }
  return 1;
}
