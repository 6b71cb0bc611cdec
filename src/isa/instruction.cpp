#include "isa/instruction.h"

#include <unordered_set>

CInstruction* g_instructions = nullptr;
std::vector<CInstruction*> g_opcodeTable;
int32_t g_maxOpcode = 0;

std::string NormalizePattern(const std::string& text) {
  std::string pattern;
  size_t i = 0;
  const auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == ','; };
  while (i < text.size()) {
    while (i < text.size() && isSeparator(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !isSeparator(text[i])) ++i;
    if (i == start) break;
    if (!pattern.empty()) pattern.push_back(' ');
    pattern.append(text, start, i - start);
  }
  return pattern;
}

void ClearInstructions() {
  // One record at a time from the head, so a long list needs no deep recursion.
  while (g_instructions != nullptr) {
    CInstruction* record = g_instructions;
    g_instructions = record->next;
    delete record;
  }
  std::vector<CInstruction*>().swap(g_opcodeTable);
  g_maxOpcode = 0;
}

CInstruction* FindInstruction(const std::string& pattern) {
  const std::string* wanted = &pattern;
  std::unordered_set<const CInstruction*> aliasesSeen;
  for (;;) {
    CInstruction* found = g_instructions;
    while (found != nullptr && found->name != *wanted) found = found->next;
    if (found == nullptr) return nullptr;
    if (found->aliasName.empty()) {
      found->used = 1;
      return found;
    }
    // An alias chain that comes back on itself names no instruction.
    if (!aliasesSeen.insert(found).second) return nullptr;
    wanted = &found->aliasName;
  }
}

CInstruction* InstructionForOpcode(int32_t opcode) {
  if (opcode < 0 || opcode > g_maxOpcode) return nullptr;
  if (static_cast<size_t>(opcode) >= g_opcodeTable.size()) return nullptr;
  return g_opcodeTable[static_cast<size_t>(opcode)];
}
