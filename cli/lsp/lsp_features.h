#pragma once
// Hover, go to definition, completion and document symbols, worked out from a
// document's text and what the core made of it. Each returns the LSP result as
// JSON (null when there is nothing to say).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/core_checks.h"
#include "lsp/text_document.h"

class CMachine;

struct ByteSpan {
  size_t start = 0;
  size_t end = 0;
};

// Where a document stands and how its positions are counted.
struct DocumentView {
  const TextDocument& text;
  PositionEncoding encoding;
  std::string uri;
};

// The instruction file a program is checked against.
struct InstructionFileView {
  const InstructionSetModel* model = nullptr;  // nullptr: none was found
  std::string uri;
};

// The micro-operations of an .ops control-step line, trimmed, in text order;
// empty for any other line.
std::vector<ByteSpan> MicroOpSpans(std::string_view line);
// The whole line but its leading blanks.
ByteSpan LineSpan(std::string_view line);

nlohmann::json RangeJson(const TextDocument& text, PositionEncoding encoding, size_t line, ByteSpan span);

nlohmann::json OpsHover(const DocumentView& document, const InstructionSetModel& model, const CMachine& machine,
                        size_t line, size_t byte);
nlohmann::json AsmHover(const DocumentView& document, const ProgramModel& program,
                        const InstructionFileView& instructions, size_t line, size_t byte);

nlohmann::json AsmDefinition(const DocumentView& document, const ProgramModel& program,
                             const InstructionFileView& instructions, size_t line, size_t byte);

nlohmann::json OpsCompletion(const CMachine& machine);
nlohmann::json AsmCompletion(const ProgramModel& program, const InstructionFileView& instructions);

nlohmann::json OpsSymbols(const DocumentView& document, const InstructionSetModel& model);
nlohmann::json AsmSymbols(const DocumentView& document, const ProgramModel& program);

// "6", "5～7", "6 以上": the clocks of the ways through the instruction.
std::string ClockText(const CInstruction& instruction);
