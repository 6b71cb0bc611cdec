/*
 * Runs the simulator's own loader, checker, lint and assembler over editor text and turns what
 * they report into models with lines counted from 0. The loader leaves its records in the global
 * list g_instructions, so calls must not overlap; `loaded_` and `loadedText_` remember which text
 * that list came from. CheckInstructions always loads afresh and keeps the messages, while
 * AssembleProgram loads through LoadQuietly only when the instruction text has changed. Messages
 * reach the models through CaughtMessages objects, which live just for the step they listen to.
 */
#include "lsp/core_checks.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

#include "assembler/operand_parser.h"
#include "assembler/source_line.h"
#include "isa/checker.h"
#include "lint/lint.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"
#include "text/line_reader.h"

namespace {

// Catches every message while it lives; a memory range question is answered Yes (stop).
class CaughtMessages final : public MessageSink {
 public:
  explicit CaughtMessages(std::function<void(std::string)> onMessage)
      : onMessage_(std::move(onMessage)) {}
  CaughtMessages(const CaughtMessages&) = delete;
  CaughtMessages& operator=(const CaughtMessages&) = delete;

  void ShowError(const std::string& text) override { onMessage_(text); }
  bool AskYesNo(const std::string& text) override {
    onMessage_(text);
    return true;
  }

 private:
  std::function<void(std::string)> onMessage_;
  // Declared last so that the callback exists before this sink is installed and is destroyed only
  // after it is taken out. It refers to this object, which is why copying is ruled out.
  ScopedMessageSink installed_{*this};
};

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

CoreMessage ErrorOn(int32_t physicalLine, int32_t piece, std::string text) {
  CoreMessage message;
  message.line = physicalLine > 0 ? physicalLine - 1 : 0;
  message.piece = piece;
  message.text = WithoutCarriageReturns(std::move(text));
  return message;
}

// The model is kept after the call, so it needs records of its own instead of pointers into the
// global list. The `next` link is not carried over; the model's vector gives the order.
std::unique_ptr<CInstruction> CopyOf(const CInstruction& record) {
  auto copy = std::make_unique<CInstruction>();
  copy->name = record.name;
  copy->aliasName = record.aliasName;
  copy->isAlias = record.isAlias;
  copy->opcode = record.opcode;
  copy->nbyte = record.nbyte;
  copy->stages = record.stages;
  copy->maxStage = record.maxStage;
  copy->line = record.line;
  return copy;
}

// The micro-operations of a line come one after the other in their stage list,
// the last written first: the position in the text is the number after it.
std::unordered_map<const CMicroOp*, int32_t> PiecesInText() {
  // For a, b, c written on one line the list holds c, b, a, so c has two entries after it and gets
  // position 2, b gets 1 and a gets 0. The keys are addresses inside the loaded records and hold
  // only until the next load.
  std::unordered_map<const CMicroOp*, int32_t> pieces;
  for (const CInstruction* record = g_instructions; record != nullptr; record = record->next) {
    for (const StageList& list : record->stages) {
      for (size_t i = 0; i < list.size(); ++i) {
        int32_t after = 0;
        for (size_t j = i + 1; j < list.size() && list[j].line == list[i].line; ++j) ++after;
        pieces.emplace(&list[i], after);
      }
    }
  }
  return pieces;
}

// The line on which each line the core reads starts: a line longer than the
// reader takes at once comes back as several, which the assembler counts.
std::vector<int32_t> PhysicalLines(const std::string& text) {
  std::vector<int32_t> lines;
  TextLineReader reader(text);
  reader.Rewind();
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(reader.LineNumber());
  return lines;
}

}  // namespace

// Reads the number from forms such as "第 12 行目" and "12 行", and returns 0 if the text does not
// start that way. The words after the number are checked so that a message starting with some
// other number is not taken for a line.
int32_t MessageLineNumber(std::string_view text) {
  size_t i = 0;
  constexpr std::string_view kOrdinal = "第 ";
  if (text.starts_with(kOrdinal)) i = kOrdinal.size();
  int32_t number = 0;
  const size_t start = i;
  // Another digit is taken only below 100000000, so the result is at most 999999999 and fits in
  // int32_t. A digit left over fails the test for the words and gives 0.
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && number < 100'000'000) {
    number = number * 10 + (text[i] - '0');
    ++i;
  }
  if (i == start) return 0;
  const std::string_view rest = text.substr(i);
  return rest.starts_with("行目") || rest.starts_with(" 行") ? number : 0;
}

// Searches from the end, so the last of several records with the same name wins. A chain through n
// records needs at most n lookups and the loop allows n + 1; aliases A and B that name each other
// therefore stop after three. An alias for a missing name also finds nothing.
const CInstruction* InstructionSetModel::Find(std::string_view pattern) const {
  std::string sought(pattern);
  // An alias may stand for another alias; a ring of them finds nothing.
  for (size_t hops = 0; hops <= instructions.size(); ++hops) {
    const CInstruction* found = nullptr;
    for (auto it = instructions.rbegin(); it != instructions.rend(); ++it) {
      if ((*it)->name == sought) {
        found = it->get();
        break;
      }
    }
    if (found == nullptr || found->aliasName.empty()) return found;
    sought = found->aliasName;
  }
  return nullptr;
}

const CInstruction* InstructionSetModel::At(int32_t line) const {
  const int32_t physical = line + 1;
  const CInstruction* holder = nullptr;
  for (const auto& record : instructions) {
    if (record->line > physical) break;
    holder = record.get();
  }
  return holder;
}

const ProgramLabel* ProgramModel::FindLabel(std::string_view name) const {
  for (const ProgramLabel& label : labels) {
    if (label.name == name) return &label;
  }
  return nullptr;
}

void CoreChecks::LoadQuietly(const std::string& text) {
  // Valid only as long as nothing but this class reloads g_instructions.
  if (loaded_ && loadedText_ == text) return;
  CaughtMessages dropped([](std::string) {});
  // Cleared first, so that an exception during loading does not leave the old text marked as
  // current. Text that fails to load is remembered as well and is not tried again until it
  // changes.
  loaded_ = false;
  if (LoadInstructionsFromText(text) != 0) CheckControlSteps();
  loadedText_ = text;
  loaded_ = true;
}

std::shared_ptr<const InstructionSetModel> CoreChecks::CheckInstructions(const std::string& text) {
  auto model = std::make_shared<InstructionSetModel>();
  std::vector<CoreMessage>& messages = model->messages;
  loaded_ = false;
  {
    // Reading: the message names its line, or is about the record read last.
    CaughtMessages reading([&messages](std::string message) {
      int32_t line = MessageLineNumber(message);
      // The newest record is the head of the list, so a message without a line number goes to the
      // record being read. With no record yet it goes to the first line.
      if (line == 0 && g_instructions != nullptr) line = g_instructions->line;
      messages.push_back(ErrorOn(line, -1, std::move(message)));
    });
    const bool read = LoadInstructionsFromText(text) != 0;
    if (read) {
      std::unordered_map<const CMicroOp*, int32_t> pieces;
      const CMicroOp* checking = nullptr;
      // Takes over from `reading` for the check, whose messages are placed by the micro-operation
      // last announced through `checking`. One that comes before any is announced goes to the
      // first line.
      CaughtMessages checkingMessages([&](std::string message) {
        if (checking == nullptr) {
          messages.push_back(ErrorOn(0, -1, std::move(message)));
          return;
        }
        // Built at the first message only, so text without errors does not pay for the map.
        if (pieces.empty()) pieces = PiecesInText();
        const auto found = pieces.find(checking);
        const int32_t piece = found == pieces.end() ? -1 : found->second;
        messages.push_back(ErrorOn(checking->line, piece, std::move(message)));
      });
      CheckControlSteps([&checking](const CMicroOp& op) { checking = &op; });
    }
  }
  loadedText_ = text;
  loaded_ = true;

  // After any message the set is compiled in part only, and
  // warnings about the rest would mislead.
  std::vector<LintWarning> warnings =
      messages.empty() ? LintInstructionSet(g_instructions, g_machine->registers) : std::vector<LintWarning>();
  for (LintWarning& warning : warnings) {
    CoreMessage message = ErrorOn(warning.line, -1, std::move(warning.text));
    message.severity = Severity::Warning;
    message.code = std::move(warning.code);
    messages.push_back(std::move(message));
  }
  for (const CInstruction* record = g_instructions; record != nullptr; record = record->next) {
    model->instructions.push_back(CopyOf(*record));
  }
  // The list runs from the last record to the first. Find and At both need text order.
  std::reverse(model->instructions.begin(), model->instructions.end());
  return model;
}

// Works in two passes: the assembler gives messages, labels and addresses, then the text is read
// again with the same reader to tie those to editor lines and columns.
ProgramModel CoreChecks::AssembleProgram(const std::string& instructionText, const std::string& programText) {
  LoadQuietly(instructionText);
  ProgramModel model;
  const std::vector<int32_t> physical = PhysicalLines(programText);
  const auto physicalOf = [&physical](int32_t counted) {
    return counted >= 1 && static_cast<size_t>(counted) <= physical.size() ? physical[static_cast<size_t>(counted) - 1]
                                                                            : 1;
  };
  {
    CaughtMessages caught([&](std::string message) {
      const int32_t line = physicalOf(MessageLineNumber(message));
      model.messages.push_back(ErrorOn(line, -1, std::move(message)));
    });
    int32_t assembled = 0;
    assembler_.AssembleText(programText, assembled);
  }

  TextLineReader reader(programText);
  reader.Rewind();
  std::string line;
  ParsedOperands parsed;
  const ReportContext quiet;
  for (size_t counted = 0; reader.ReadLine(line); ++counted) {
    const int32_t editorLine = reader.LineNumber() - 1;
    const SplitSourceLine split = SplitLine(line);
    // Only the first definition of a name is recorded, so going to a repeated label leads to the
    // first place it appears.
    if (split.hasLabel && !split.label.empty() && model.FindLabel(split.label) == nullptr) {
      const LabelEntry* entry = assembler_.labels.Find(split.label);
      // A label the assembler does not know, or has not given an address, is still listed, with -1
      // as its address.
      const bool placed = entry != nullptr && entry->address != kUnassignedLabelAddress;
      // A line longer than one read is cut; the first piece keeps the columns.
      const size_t column = static_cast<size_t>(split.label.data() - line.data());
      model.labels.push_back({std::string(split.label), placed ? entry->address : -1, editorLine, column});
    }
    // A line with only a label has been recorded above and adds no instruction; `counted` still
    // moves on.
    if (split.text.empty()) continue;
    ParseOperands(CompactOperands(split.text), assembler_.labels, quiet, parsed);
    ProgramInstruction instruction;
    instruction.line = editorLine;
    instruction.pattern = parsed.pattern;
    instruction.directive = ClassifyDirective(parsed.pattern) != Directive::None;
    // Rows and lines go in step, so the same index serves both. There may be fewer rows than
    // lines, and then the address keeps its default.
    if (counted < assembler_.rows.size()) instruction.address = assembler_.rows[counted].address;
    model.instructions.push_back(std::move(instruction));
  }
  return model;
}
