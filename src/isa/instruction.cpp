#include "isa/instruction.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

CInstruction* g_instructions = nullptr;
std::vector<CInstruction*> g_opcodeTable;
int32_t g_maxOpcode = 0;

namespace {

// Patterns to records for the loaded set, built at the first lookup after a
// load. An alias chain is followed once and its end remembered for every alias
// on it, so long chains used on many lines cost one pass in all.
class PatternIndex {
 public:
  void Drop() {
    head_ = nullptr;
    first_.clear();
    targets_.clear();
  }

  CInstruction* Find(const std::string& pattern) {
    if (head_ != g_instructions) Build();
    const auto found = first_.find(pattern);
    return found != first_.end() ? Resolve(found->second) : nullptr;
  }

 private:
  void Build() {
    Drop();
    head_ = g_instructions;
    // From the head, so of two records with one pattern the later in the file wins.
    for (CInstruction* record = g_instructions; record != nullptr; record = record->next) {
      first_.try_emplace(record->name, record);
    }
  }

  CInstruction* Resolve(CInstruction* record) {
    std::vector<const CInstruction*> chain;
    std::unordered_set<const CInstruction*> onChain;
    CInstruction* end = record;
    while (end != nullptr && !end->aliasName.empty()) {
      if (const auto known = targets_.find(end); known != targets_.end()) {
        end = known->second;
        break;
      }
      // An alias chain that comes back on itself names no instruction.
      if (!onChain.insert(end).second) {
        end = nullptr;
        break;
      }
      chain.push_back(end);
      const auto next = first_.find(end->aliasName);
      end = next != first_.end() ? next->second : nullptr;
    }
    for (const CInstruction* alias : chain) targets_[alias] = end;
    return end;
  }

  const CInstruction* head_ = nullptr;
  std::unordered_map<std::string_view, CInstruction*> first_;  // views of the records' names
  std::unordered_map<const CInstruction*, CInstruction*> targets_;  // an alias's instruction, or nullptr
};

// Never destroyed: a set cleared by another static's destructor at exit still
// finds its index there.
PatternIndex& Patterns() {
  static PatternIndex* const index = new PatternIndex;
  return *index;
}

}  // namespace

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
  Patterns().Drop();
}

CInstruction* FindInstruction(const std::string& pattern) {
  CInstruction* found = Patterns().Find(pattern);
  if (found != nullptr) found->used = 1;
  return found;
}

CInstruction* InstructionForOpcode(int32_t opcode) {
  if (opcode < 0 || opcode > g_maxOpcode) return nullptr;
  if (static_cast<size_t>(opcode) >= g_opcodeTable.size()) return nullptr;
  return g_opcodeTable[static_cast<size_t>(opcode)];
}
