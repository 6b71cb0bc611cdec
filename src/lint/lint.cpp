/*
 * Checks instruction definitions for likely mistakes and returns warnings sorted by line.
 * LintInstructionSet computes the effects and the stage graph of each definition once, and its
 * checks share them: clashing writes, PC increments against nbyte, reads beside a reload, and
 * unreachable or endless stages. The comparison of fetch stages comes after that, because it needs
 * the whole set. LintProgramUse separately looks at instructions marked as used that read a
 * register no definition writes. All checks work on compiled micro-operations, since one without a
 * kind has no effects, and add to one list through WarningList.
 */
#include "lint/lint.h"

#include <algorithm>
#include <map>
#include <set>

#include "isa/instruction.h"
#include "lint/lint_messages.h"
#include "isa/micro_op_effects.h"
#include "lint/stage_graph.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"
#include "machine/registers.h"
#include "text/display_text.h"

namespace {

// The work of one search of the ways through an instruction; past it the path
// checks report what they found so far, saying that the search was cut short.
constexpr size_t kSearchSteps = 200'000;

std::string Shown(const std::string& bytes) { return DecodeForDisplay(bytes); }

unsigned OpcodeOf(const CInstruction& instruction) { return instruction.opcode; }

// Appends to the caller's vector, which must outlive it, and puts the instruction's name and
// opcode in front of each complaint.
class WarningList {
 public:
  explicit WarningList(std::vector<LintWarning>& out) : out_(out) {}

  void AtStage(const CInstruction& instruction, int32_t stage, int32_t line, const char* code,
               const std::string& complaint) {
    // The complaint is joined on after formatting, so a percent sign in it is not taken as a
    // format directive.
    Add(line, code,
        FormatText(kLintStagePrefix, Shown(instruction.name).c_str(), OpcodeOf(instruction), stage) + complaint);
  }
  void AtInstruction(const CInstruction& instruction, const char* code, const std::string& complaint) {
    Add(instruction.line, code,
        FormatText(kLintInstructionPrefix, Shown(instruction.name).c_str(), OpcodeOf(instruction)) + complaint);
  }
  size_t Count() const { return out_.size(); }
  // The warnings from `first` on came from a search that did not walk every way.
  void NoteCutShortSince(size_t first) {
    // Goes by position in the list, so it has to run before the warnings are sorted.
    for (size_t i = first; i < out_.size(); ++i) out_[i].text += kSearchCutShort;
  }

 private:
  void Add(int32_t line, const char* code, std::string text) { out_.push_back({line, code, std::move(text)}); }
  std::vector<LintWarning>& out_;
};

std::string TargetName(const WriteTarget& target, const RegisterTable& registers) {
  switch (target.kind) {
    case TargetKind::Register:
      // Needs no range check, because effects contain just valid register positions. Flag
      // positions come unchecked from EffectsOf, so the next case tests them and shows "?" for an
      // unknown one.
      return registers.entries[static_cast<size_t>(target.index)].name;
    case TargetKind::Flag: {
      const std::vector<FlagEntry>& flags = g_machine->flagTable;
      const bool known = target.index >= 0 && static_cast<size_t>(target.index) < flags.size();
      return FormatText(kFlagName, known ? flags[static_cast<size_t>(target.index)].name.c_str() : "?");
    }
    case TargetKind::Halt:
      return "H";
    case TargetKind::Step:
      return kStepName;
  }
  return {};
}

bool SameTarget(const WriteTarget& a, const WriteTarget& b) {
  // Writes to the low byte (0x00FF) and the high byte (0xFF00) of one register do not meet; a
  // whole write (0xFFFF) meets both.
  return a.kind == b.kind && a.index == b.index && (a.bytes & b.bytes) != 0;
}

int32_t FirstLine(const CInstruction& instruction, int32_t stage) {
  const StageList& list = instruction.stages[static_cast<size_t>(stage)];
  int32_t line = 0;
  // The smallest line is searched for because the list runs against the text and a stage may be
  // spread over several lines. 0 means none found yet, and an empty stage falls back to the
  // instruction's own line.
  for (const CMicroOp& op : list) line = line == 0 ? op.line : std::min(line, op.line);
  return line != 0 ? line : instruction.line;
}

// Per stage: every micro-operation with its effects, in list order.
struct StageEffects {
  // Points into the instruction's stage lists, which must not change while this is in use. The
  // entry at the same position in `effects` belongs to it.
  std::vector<const CMicroOp*> ops;
  std::vector<MicroOpEffects> effects;
};

std::vector<StageEffects> EffectsByStage(const CInstruction& instruction, const RegisterTable& registers) {
  std::vector<StageEffects> stages(instruction.stages.size());
  for (size_t stage = 0; stage < instruction.stages.size(); ++stage) {
    for (const CMicroOp& op : instruction.stages[stage]) {
      stages[stage].ops.push_back(&op);
      stages[stage].effects.push_back(EffectsOf(op, registers));
    }
  }
  return stages;
}

// The byte parts of a register that writes can share; other targets are whole.
constexpr uint32_t kByteParts[] = {0x00FFu, 0xFF00u};

// "A と B", "A、B と C"
std::string ListedInTextOrder(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? kListLastSeparator : kListSeparator;
    text += items[i];
  }
  return text;
}

// The micro-operations of a stage, in list order, that write `piece` and can
// happen beside another that does.
std::vector<size_t> WritersOf(const StageEffects& s, const WriteTarget& piece) {
  // First all writers are gathered, then those without a possible partner are dropped. With one
  // write under Z=1 and one under Z=0 nothing remains; an unconditional third write brings all
  // three in. As the test is symmetric, the result is empty or has at least two entries.
  std::vector<size_t> all;
  for (size_t op = 0; op < s.ops.size(); ++op) {
    const std::vector<WriteTarget>& writes = s.effects[op].writes;
    if (std::any_of(writes.begin(), writes.end(), [&](const WriteTarget& w) { return SameTarget(w, piece); })) {
      all.push_back(op);
    }
  }
  std::vector<size_t> writers;
  for (size_t op : all) {
    if (std::any_of(all.begin(), all.end(),
                    [&](size_t other) { return other != op && CanRunTogether(*s.ops[op], *s.ops[other]); })) {
      writers.push_back(op);
    }
  }
  return writers;
}

// Writes to one target (or one byte of a register) in one stage. They are
// applied in list order, so the last of the list, the first of the text, is
// the one that takes effect.
void CheckDoubleWrites(const CInstruction& instruction, const std::vector<StageEffects>& stages,
                       const RegisterTable& registers, WarningList& warnings) {
  for (size_t stage = 0; stage < stages.size(); ++stage) {
    const StageEffects& s = stages[stage];
    // The targets reported for this stage with their writers, so that the two byte passes do not
    // give the same warning twice.
    std::vector<std::pair<WriteTarget, std::vector<size_t>>> reported;
    for (size_t first = 0; first < s.ops.size(); ++first) {
      for (const WriteTarget& target : s.effects[first].writes) {
        for (const uint32_t part : kByteParts) {
          if ((target.bytes & part) == 0) continue;
          WriteTarget piece = target;
          piece.bytes = part;
          const std::vector<size_t> writers = WritersOf(s, piece);
          // Each writer comes past here as `first`; just the earliest in the list reports the
          // group.
          if (writers.size() < 2 || writers.front() != first) continue;
          // Two whole-register writes have the same writers for both bytes, so the second pass is
          // skipped. If a third operation writes the high byte alone, the high byte has other
          // writers and gets its own warning. Flags, steps and the halt strobe carry 0xFFFF and
          // are skipped the same way.
          const bool again = std::any_of(reported.begin(), reported.end(), [&](const auto& r) {
            return r.first.kind == target.kind && r.first.index == target.index && r.second == writers;
          });
          if (again) continue;
          reported.push_back({target, writers});
          std::vector<std::string> words;
          // Walks backwards to restore text order, so words.front() is the operation that takes
          // effect.
          for (auto op = writers.rbegin(); op != writers.rend(); ++op) words.push_back(Shown(MicroOpWords(*s.ops[*op])));
          warnings.AtStage(instruction, static_cast<int32_t>(stage), s.ops[first]->line, kDoubleWriteCode,
                           FormatText(kDoubleWrite, Shown(TargetName(target, registers)).c_str(),
                                      ListedInTextOrder(words).c_str(), static_cast<int>(words.size()),
                                      words.front().c_str()));
        }
      }
    }
  }
}

// True when something other than an increment writes PC. The increments then no longer tell how
// many bytes were passed, so CheckPcCount leaves such an instruction alone.
bool LoadsPc(const std::vector<StageEffects>& stages, int32_t pc) {
  for (const StageEffects& s : stages) {
    for (size_t i = 0; i < s.ops.size(); ++i) {
      if (s.ops[i]->kind == MicroOpKind::IncRegister) continue;
      for (const WriteTarget& w : s.effects[i].writes) {
        if (w.kind == TargetKind::Register && w.index == pc) return true;
      }
    }
  }
  return false;
}

bool HasMicroOps(const CInstruction& instruction) {
  // Asks for entries, not effects: the empty micro-operation that the reader adds for a stage line
  // without a list counts too.
  return std::any_of(instruction.stages.begin(), instruction.stages.end(),
                     [](const StageList& list) { return !list.empty(); });
}

std::string StageSequence(const std::vector<int32_t>& path) {
  std::string text;
  // Stages 0, 1, 2 and 5 give "0-1-2-5".
  for (int32_t stage : path) text += (text.empty() ? "" : "-") + std::to_string(stage);
  return text;
}

void CheckPcCount(const CInstruction& instruction, const std::vector<StageEffects>& stages, const StageGraph& graph,
                  int32_t pc, WarningList& warnings) {
  // A negative nbyte means none was given, so there is nothing to compare with.
  if (instruction.nbyte < 0 || !HasMicroOps(instruction) || LoadsPc(stages, pc)) return;
  // Per way: the increments that always happen, and those that may.
  std::vector<int32_t> wrong;
  int32_t wrongCount = 0;
  const PathSearch search = ForEachPath(graph, kSearchSteps, [&](const std::vector<int32_t>& path) {
    // Keeps the first wrong way; the search still visits the others, but they are passed over.
    if (!wrong.empty()) return;
    int32_t always = 0;
    int32_t possibly = 0;
    for (int32_t stage : path) {
      for (const CMicroOp& op : instruction.stages[static_cast<size_t>(stage)]) {
        if (op.kind != MicroOpKind::IncRegister || op.destIndex != pc) continue;
        ++possibly;
        // An increment under a condition may or may not happen, so it raises just the upper bound.
        if (op.condMask == 0) ++always;
      }
    }
    // With one unconditional and one conditional increment the bounds are 1 and 2. An nbyte of 2
    // passes, 3 is reported against 2 and 0 against 1: the bound that was broken is the count
    // shown.
    if (instruction.nbyte < always || instruction.nbyte > possibly) {
      wrong = path;
      wrongCount = instruction.nbyte < always ? always : possibly;
    }
  });
  // Along a loop the count has no end; a way found before the budget ran out stands.
  if (search.loops || wrong.empty()) return;
  warnings.AtInstruction(instruction, kPcCountCode,
                         FormatText(kPcCount, wrongCount, StageSequence(wrong).c_str(), instruction.nbyte) +
                             (search.cutShort ? kSearchCutShort : ""));
}

// Along each way: a register read in the stage that also loads it, while its
// value from before was loaded earlier in the instruction and has been used
// since. A value loaded and not yet used is being handed on deliberately
// (MDRH <- MDR beside MDR <- mem); one already used was probably meant to be
// replaced first.
void CheckSameStageReads(const CInstruction& instruction, const std::vector<StageEffects>& stages,
                         const StageGraph& graph, const RegisterTable& registers, WarningList& warnings) {
  // Keyed by operation and register, since many ways can pass through the same stage and would
  // repeat the warning.
  std::set<std::pair<const CMicroOp*, int32_t>> reported;
  const size_t count = static_cast<size_t>(registers.Count());
  // Marks where this check's warnings start, in case the search is cut short and they need the
  // note.
  const size_t before = warnings.Count();
  const PathSearch search = ForEachPath(graph, kSearchSteps, [&](const std::vector<int32_t>& path) {
    // Both start empty for each way, because what was loaded or used depends on the stages walked
    // before.
    std::vector<bool> loaded(count, false);
    std::vector<bool> used(count, false);
    for (int32_t stage : path) {
      const StageEffects& s = stages[static_cast<size_t>(stage)];
      for (size_t w = 0; w < s.ops.size(); ++w) {
        for (const WriteTarget& target : s.effects[w].writes) {
          if (target.kind != TargetKind::Register) continue;
          const size_t r = static_cast<size_t>(target.index);
          // Example: stage 3 has MDR <- mem, stage 4 AC <- MDR, and stage 5 both B <- MDR and MDR
          // <- mem. At stage 5 MDR is loaded and used, so the read is reported. Without stage 4 it
          // is loaded but not used, and nothing is said.
          if (!loaded[r] || !used[r]) continue;
          for (size_t reader = 0; reader < s.ops.size(); ++reader) {
            // An operation that reads its own destination, such as AC <- AC + B, is no conflict,
            // nor is a pair whose conditions exclude each other.
            if (reader == w || !CanRunTogether(*s.ops[reader], *s.ops[w])) continue;
            const std::vector<int32_t>& reads = s.effects[reader].reads;
            if (std::find(reads.begin(), reads.end(), target.index) == reads.end()) continue;
            if (!reported.insert({s.ops[reader], target.index}).second) continue;
            warnings.AtStage(instruction, stage, s.ops[reader]->line, kSameStageReadCode,
                             FormatText(kSameStageRead, Shown(MicroOpWords(*s.ops[reader])).c_str(),
                                        registers.entries[r].name.c_str(), Shown(MicroOpWords(*s.ops[w])).c_str()));
          }
        }
      }
      // Reads are marked before writes because a stage's reads see the old value. In the other
      // order, a value loaded in this stage would at once count as used. Both loops follow the
      // check above, which needs the state from before the stage.
      for (const MicroOpEffects& effects : s.effects) {
        for (int32_t r : effects.reads) used[static_cast<size_t>(r)] = true;
      }
      for (const MicroOpEffects& effects : s.effects) {
        for (const WriteTarget& target : effects.writes) {
          if (target.kind != TargetKind::Register) continue;
          loaded[static_cast<size_t>(target.index)] = true;
          used[static_cast<size_t>(target.index)] = false;
        }
      }
    }
  });
  if (search.cutShort) warnings.NoteCutShortSince(before);
}

bool ReturnsTo(const StageGraph& graph, int32_t start) {
  std::vector<bool> seen(graph.next.size(), false);
  std::vector<int32_t> pending{start};
  while (!pending.empty()) {
    const int32_t stage = pending.back();
    pending.pop_back();
    for (int32_t to : graph.next[static_cast<size_t>(stage)]) {
      // Tested before the seen mark, so a stage that jumps to itself is found at once. The end
      // marker is sorted out next, before `to` serves as an index.
      if (to == start) return true;
      if (to == kInstructionEnd || seen[static_cast<size_t>(to)]) continue;
      // Marked when pushed, so a stage is queued at most once and the walk ends on any graph.
      seen[static_cast<size_t>(to)] = true;
      pending.push_back(to);
    }
  }
  return false;
}

void CheckStageGraph(const CInstruction& instruction, const StageGraph& graph, WarningList& warnings) {
  for (size_t stage = 0; stage < graph.next.size(); ++stage) {
    // Empty stages are left out: they are gaps in the stage numbers, which the reader fills with
    // empty lists.
    if (!graph.reached[stage] && !instruction.stages[stage].empty()) {
      warnings.AtStage(instruction, static_cast<int32_t>(stage), FirstLine(instruction, static_cast<int32_t>(stage)),
                       kUnreachableCode, kUnreachable);
    }
  }
  // Report the loop where it is: the first stage that can come back to itself.
  for (size_t stage = 0; stage < graph.next.size(); ++stage) {
    // Being unable to end is not enough, as that also holds for stages leading into the loop. In 3
    // -> 4 -> 5 -> 4, stage 3 cannot end but does not return to itself, so stage 4 is reported.
    if (graph.reached[stage] && !graph.canEnd[stage] && ReturnsTo(graph, static_cast<int32_t>(stage))) {
      warnings.AtStage(instruction, static_cast<int32_t>(stage), FirstLine(instruction, static_cast<int32_t>(stage)),
                       kEndlessLoopCode, kEndlessLoop);
      // One loop per instruction is reported, even if there are several.
      return;
    }
  }
}

// The fetch of an instruction as comparable text: its stages 0 to 2, each with
// its micro-operations and conditions in a fixed order.
std::vector<std::string> FetchSignature(const CInstruction& instruction) {
  std::vector<std::string> stages;
  for (size_t stage = 0; stage < 3; ++stage) {
    std::vector<std::string> ops;
    // A stage the instruction lacks gives an empty text, so signatures have three entries and can
    // be compared position by position.
    if (stage < instruction.stages.size()) {
      for (const CMicroOp& op : instruction.stages[stage]) ops.push_back(op.condText + "&" + MicroOpWords(op));
    }
    // Sorted so that two fetches that differ just in the order of their operations compare equal.
    std::sort(ops.begin(), ops.end());
    std::string text;
    for (const std::string& op : ops) text += op + "\n";
    stages.push_back(text);
  }
  return stages;
}

void CheckFetches(const std::vector<const CInstruction*>& instructions, WarningList& warnings) {
  std::map<std::vector<std::string>, size_t> counts;
  for (const CInstruction* instruction : instructions) ++counts[FetchSignature(*instruction)];
  // Gives end() when there are no instructions, which the test below catches before using it. A
  // tie for the largest count cannot pass that test, so which of the tied signatures is picked
  // does not matter.
  const auto common = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
  // Only a clear majority makes a convention; below three there is none to speak of.
  if (common == counts.end() || common->second < 3 || common->second * 2 <= instructions.size()) return;
  // With five instructions, three equal fetches are enough (6 > 5); with six they are not (6 is
  // not above 6).
  for (const CInstruction* instruction : instructions) {
    const std::vector<std::string> signature = FetchSignature(*instruction);
    for (int32_t stage = 0; stage < 3; ++stage) {
      if (signature[static_cast<size_t>(stage)] == common->first[static_cast<size_t>(stage)]) continue;
      // FirstLine indexes the stage list, so a stage past maxStage takes the instruction's line
      // instead.
      const int32_t line = stage <= instruction->maxStage ? FirstLine(*instruction, stage) : instruction->line;
      warnings.AtStage(*instruction, stage, line, kFetchCode, kFetch);
      // The first differing stage is enough: one warning per instruction.
      break;
    }
  }
}

std::vector<const CInstruction*> Definitions(const CInstruction* list) {
  std::vector<const CInstruction*> out;
  for (const CInstruction* record = list; record != nullptr; record = record->next) {
    // Leaves out aliases, which have no stages of their own to check. The pointers returned refer
    // to the caller's list.
    if (record->isAlias == 0 && record->aliasName.empty()) out.push_back(record);
  }
  std::reverse(out.begin(), out.end());  // file order
  return out;
}

void SortByLine(std::vector<LintWarning>& warnings) {
  // Stable, so warnings on the same line stay in the order the checks made them.
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const LintWarning& a, const LintWarning& b) { return a.line < b.line; });
}

}  // namespace

std::vector<LintWarning> LintInstructionSet(const CInstruction* instructions, const RegisterTable& registers) {
  std::vector<LintWarning> out;
  WarningList warnings(out);
  const std::vector<const CInstruction*> definitions = Definitions(instructions);
  const int32_t pc = registers.Find("PC");
  for (const CInstruction* instruction : definitions) {
    const std::vector<StageEffects> stages = EffectsByStage(*instruction, registers);
    const StageGraph graph = BuildStageGraph(*instruction);
    CheckDoubleWrites(*instruction, stages, registers, warnings);
    CheckPcCount(*instruction, stages, graph, pc, warnings);
    CheckSameStageReads(*instruction, stages, graph, registers, warnings);
    CheckStageGraph(*instruction, graph, warnings);
  }
  CheckFetches(definitions, warnings);
  // Comes last, since NoteCutShortSince relies on the order in which warnings were added.
  SortByLine(out);
  return out;
}

std::vector<LintWarning> LintProgramUse(const CInstruction* instructions, const RegisterTable& registers) {
  std::vector<LintWarning> out;
  WarningList warnings(out);
  const std::vector<const CInstruction*> definitions = Definitions(instructions);
  // Filled from every definition, used or not, before the second loop reads it: a register counts
  // as written if any instruction could load it.
  std::vector<bool> written(static_cast<size_t>(registers.Count()), false);
  for (const CInstruction* instruction : definitions) {
    for (const StageList& list : instruction->stages) {
      for (const CMicroOp& op : list) {
        for (const WriteTarget& target : EffectsOf(op, registers).writes) {
          // An increment counts as a write here as well, because EffectsOf lists its register
          // among the writes.
          if (target.kind == TargetKind::Register) written[static_cast<size_t>(target.index)] = true;
        }
      }
    }
  }
  for (const CInstruction* instruction : definitions) {
    if (instruction->used == 0) continue;
    // Per instruction, so a register is named once in each instruction that reads it, at the first
    // reading operation in list order.
    std::set<int32_t> reported;
    for (size_t stage = 0; stage < instruction->stages.size(); ++stage) {
      for (const CMicroOp& op : instruction->stages[stage]) {
        for (int32_t r : EffectsOf(op, registers).reads) {
          if (written[static_cast<size_t>(r)] || !reported.insert(r).second) continue;
          warnings.AtStage(*instruction, static_cast<int32_t>(stage), op.line, kUnwrittenCode,
                           FormatText(kUnwritten, registers.entries[static_cast<size_t>(r)].name.c_str(),
                                      Shown(MicroOpWords(op)).c_str()));
        }
      }
    }
  }
  SortByLine(out);
  return out;
}

std::string FormatLintWarning(const LintWarning& warning) {
  // The text is added outside the format call, so percent signs in it stay as they are.
  return FormatText("%d行目: [%s] ", warning.line, warning.code.c_str()) + warning.text;
}
