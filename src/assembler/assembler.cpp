/*
 * Runs an assembly, from a file or from text in memory, along one path: reset the results, bind
 * the machine's memory, run the three passes in order, then check that no two rows share an
 * address. A failed pass makes the run return 0, while a repeated address still returns 1 and only
 * leaves the caller's flag at 0.
 */
#include "assembler/assembler.h"

#include <unordered_set>

#include "assembler/assembler_messages.h"
#include "assembler/operand_parser.h"
#include "isa/instruction.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"
#include "text/display_text.h"

int32_t CAssembler::Assemble(const std::string& path, int32_t& assembled) {
  return AssembleFrom(std::make_unique<FileLineReader>(path), assembled);
}

int32_t CAssembler::AssembleText(const std::string& bytes, int32_t& assembled) {
  return AssembleFrom(std::make_unique<TextLineReader>(bytes), assembled);
}

int32_t CAssembler::AssembleFrom(std::unique_ptr<LineReader> newSource, int32_t& assembled) {
  assembled = 0;
  Clear();
  for (CInstruction* instruction = g_instructions; instruction; instruction = instruction->next) {
    instruction->used = 0;
  }
  instructions = g_instructions;
  // The previous results are already cleared at this point, so without a machine the caller is
  // left with an empty listing.
  if (!g_machine) return 0;
  memory = g_machine->memory;
  g_memory = memory;
  source_ = std::move(newSource);
  sourcePath = source_->Name();

  // The order matters: the address pass needs the label names, and the code pass needs the final
  // label addresses for references to later lines. The first failure skips the remaining passes.
  if (!CollectLabels() || !AssignAddresses() || !GenerateCode()) return 0;
  CheckAddresses();
  assembled = addressesOk;
  return 1;
}

void CAssembler::Clear() {
  labels.Clear();
  rows.clear();
  rowCount = 0;
  rowAddresses.clear();
  hasRowAddresses = 0;
  index.Clear();
}

int32_t CAssembler::GetInstBytes(const std::string& pattern) {
  const CInstruction* instruction = FindInstruction(pattern);
  return instruction ? instruction->nbyte : 0;
}

int32_t CAssembler::GetInstOpcode(const std::string& pattern) {
  const CInstruction* instruction = FindInstruction(pattern);
  // Absence is -1 rather than 0 because the code pass rejects only negative opcodes, which leaves
  // 0 usable as an opcode.
  return instruction ? instruction->opcode : -1;
}

int32_t CAssembler::RowAddress(int32_t row) const {
  if (!hasRowAddresses || row < 0 || static_cast<size_t>(row) >= rowAddresses.size()) return -1;
  return rowAddresses[static_cast<size_t>(row)];
}

void CAssembler::CheckAddresses() {
  addressesOk = 1;
  rowAddresses.assign(rows.size(), -1);
  for (const ListingRow& row : rows) {
    if (row.lineIndex >= 0 && static_cast<size_t>(row.lineIndex) < rowAddresses.size()) {
      rowAddresses[static_cast<size_t>(row.lineIndex)] = row.address;
    }
  }
  hasRowAddresses = 1;

  // From the last line up, so the message names the first line whose address recurs below.
  std::unordered_set<int32_t> seen;
  for (size_t i = rows.size(); i-- > 0;) {
    const ListingRow& row = rows[i];
    if (row.address < 0) continue;
    if (!seen.insert(row.address).second) {
      Report(FormatText(kDuplicateAddressMessage, row.lineIndex + 1, static_cast<unsigned>(row.address)));
      addressesOk = 0;
      // The index stays empty, since its search needs distinct addresses, but the row addresses
      // filled above remain readable.
      return;
    }
  }
  index.Build(rowAddresses);
}

bool CAssembler::OpenSource() {
  if (source_ && source_->Rewind()) return true;
  const std::string name = source_ ? source_->Name() : std::string();
  Report(FormatText(kOpenProgramMessage, DecodeForDisplay(name).c_str()));
  return false;
}

void CAssembler::Report(const std::string& text) {
  message = text;
  ShowErrorMessage(text);
}

bool CAssembler::CheckInstBytes(const ParsedOperands& parsed, int32_t bytes, bool stopAtMissing) {
  if (bytes > 0) return true;
  const std::string pattern = DecodeForDisplay(parsed.pattern);
  if (bytes == 0) {
    Report(FormatText(kUnknownBytesMessage, lineNumber, pattern.c_str()));
  } else if (bytes == -1) {
    Report(FormatText(kMissingNbyteMessage, lineNumber, pattern.c_str()));
  } else {
    Report(FormatText(kNegativeNbyteMessage, lineNumber, pattern.c_str(), bytes));
    return false;
  }
  // A count of 0 or -1 stops the address pass, which asks for that, but not the code pass.
  return !stopAtMissing;
}

bool CAssembler::CheckMemoryLimit(int32_t address) {
  if (address >= 0 && address < kMemorySize) return true;
  Report(FormatText(kMemoryLimitMessage, lineNumber, kMemorySize - 1));
  return false;
}
