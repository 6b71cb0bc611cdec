/*
 * Loads instruction definitions from a file or from memory into the process-wide list and opcode
 * table. Both entry points clear the old set first, then give LoadFrom a line reader. It puts each
 * block's record at the head of the list until the input ends or two instructions share an opcode,
 * and builds the table in either case, so a clash returns 0 but keeps the records read so far.
 */
#include <memory>
#include <unordered_map>

#include "isa/instruction.h"
#include "isa/instruction_reader.h"
#include "text/line_reader.h"
#include "machine/messages.h"
#include "text/display_text.h"

namespace {

// Opcode 5 gives "00000101"; bits above the low eight are not shown.
std::string LowByteDigits(uint16_t opcode) {
  std::string digits;
  for (int bit = 7; bit >= 0; --bit) digits.push_back(((opcode >> bit) & 1) ? '1' : '0');
  return digits;
}

void BuildOpcodeTable() {
  g_maxOpcode = 0;
  for (const CInstruction* record = g_instructions; record != nullptr; record = record->next) {
    if (record->opcode > g_maxOpcode) g_maxOpcode = record->opcode;
  }
  g_opcodeTable.assign(static_cast<size_t>(g_maxOpcode) + 1, nullptr);
  // Walking from the head lets the record defined first in the file win a shared opcode.
  for (CInstruction* record = g_instructions; record != nullptr; record = record->next) {
    if (record->isAlias == 0) g_opcodeTable[record->opcode] = record;
  }
}

int32_t LoadFrom(LineReader& reader) {
  if (!reader.Rewind()) return 0;
  int32_t result = 1;
  std::unordered_map<uint16_t, const CInstruction*> byOpcode;
  for (;;) {
    auto record = std::make_unique<CInstruction>();
    if (ReadInstruction(*record, reader) == 0) break;
    // From here the list owns the record, and ClearInstructions deletes it.
    CInstruction* added = record.release();
    added->next = g_instructions;
    g_instructions = added;
    // An alias without an opcode line holds opcode 0 and would otherwise clash with a real
    // instruction of opcode 0.
    if (added->isAlias != 0) continue;
    const auto [entry, isNew] = byOpcode.try_emplace(added->opcode, added);
    if (!isNew) {
      ShowErrorMessage(FormatText("命令 %s のopcode %s は\nすでに命令 %s に割り当てられています",
                                  DecodeForDisplay(added->name).c_str(), LowByteDigits(added->opcode).c_str(),
                                  DecodeForDisplay(entry->second->name).c_str()));
      result = 0;
      break;
    }
  }
  BuildOpcodeTable();
  for (CInstruction* record = g_instructions; record != nullptr; record = record->next) record->used = 0;
  return result;
}

}  // namespace

int32_t LoadInstructions(const std::string& path) {
  ClearInstructions();
  FileLineReader reader(path);
  return LoadFrom(reader);
}

int32_t LoadInstructionsFromText(const std::string& bytes) {
  ClearInstructions();
  TextLineReader reader(bytes);
  return LoadFrom(reader);
}
