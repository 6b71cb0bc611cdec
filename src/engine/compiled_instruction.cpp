#include "engine/compiled_instruction.h"

#include <algorithm>
#include <cstdint>

#include "isa/instruction.h"
#include "machine/machine.h"
#include "machine/machine_context.h"

namespace {

// Translates one micro-operation at a time. It reads the global register and flag tables while
// doing so, so the entries fit only the tables as they were at that moment.
class OpCompiler {
 public:
  explicit OpCompiler(int32_t registerCount) : count_(registerCount) {}

  int32_t Register(int32_t index) const {
    // The unsigned comparison also rejects negative indexes: -1 becomes 4294967295, above any
    // count.
    return static_cast<uint32_t>(index) < static_cast<uint32_t>(count_) ? index : -1;
  }
  int32_t Width(int32_t index) const {
    return Register(index) >= 0 ? (*g_registers).entries[static_cast<size_t>(index)].width : -1;
  }
  // The ALU tells an 8-bit width from any other one, so 8 or 16 keeps its meaning.
  static int8_t AluWidth(int32_t width) { return width == 8 ? 8 : 16; }

  // A move or flag change without a usable register or flag comes back as a Nop. Memory and ALU
  // codes are kept, with -1 in the field of a missing register.
  CompiledOp Compile(const CMicroOp& op, int32_t mar, int32_t mdr, int32_t mdrh) const {
    CompiledOp c;
    const int32_t d = Register(op.destIndex);
    const int32_t l = Register(op.leftValue);
    switch (op.kind) {
      case MicroOpKind::StepJump:
        c.code = StepCode::Jump;
        c.operand = static_cast<uint32_t>(op.leftValue);  // a stage number until the layout is known
        break;
      case MicroOpKind::SetStrobe:
        if (g_halt != nullptr && op.destText == "H") {
          c.code = StepCode::Halt;
          c.operand = static_cast<uint32_t>(op.leftValue);
        }
        break;
      case MicroOpKind::SetFlag:
        // Going through uint32_t makes a negative index huge, so it fails the size test.
        if (g_flagTable != nullptr && static_cast<size_t>(static_cast<uint32_t>(op.destIndex)) < g_flagTable->size()) {
          c.code = op.leftValue != 0 ? StepCode::SetFlag : StepCode::ClearFlag;
          c.operand = static_cast<uint32_t>((*g_flagTable)[static_cast<size_t>(op.destIndex)].mask);
        }
        break;
      case MicroOpKind::MemWrite:
        c.code = StepCode::MemWrite;
        c.left = mar;
        c.right = mdr;
        break;
      case MicroOpKind::MemRead:
        c.code = StepCode::MemRead;
        c.dest = d;
        c.left = mar;
        break;
      case MicroOpKind::Transfer:
        SetMove(c, StepCode::Move, d, l);
        break;
      case MicroOpKind::ToLowByte:
        SetMove(c, StepCode::ToLow, d, l);
        break;
      case MicroOpKind::ToHighByte:
        SetMove(c, StepCode::ToHigh, d, l);
        break;
      case MicroOpKind::FromLowByte:
        SetMove(c, StepCode::FromLow, d, l);
        break;
      case MicroOpKind::FromHighByte:
        SetMove(c, StepCode::FromHigh, d, l);
        break;
      case MicroOpKind::IncRegister:
        // The register is its own source, so d fills both places.
        SetMove(c, StepCode::Inc, d, d);
        break;
      case MicroOpKind::DecRegister:
        SetMove(c, StepCode::Dec, d, d);
        break;
      case MicroOpKind::TransferPair:
        // Only the destination is required; right or high may still be -1.
        if (d >= 0) {
          c.code = StepCode::MovePair;
          c.dest = d;
          c.right = mdr;
          c.high = mdrh;
        }
        break;
      case MicroOpKind::Alu:
      case MicroOpKind::AluPair: {
        const bool pair = op.kind == MicroOpKind::AluPair;
        // The pair form is chosen first, so widthMode has no effect on it.
        c.code = pair                                    ? StepCode::AluPair
                 : op.widthMode == WidthMode::IntoLow  ? StepCode::AluIntoLow
                 : op.widthMode == WidthMode::IntoHigh ? StepCode::AluIntoHigh
                                                       : StepCode::Alu;
        c.dest = d;
        c.left = l;
        c.right = pair ? mdr : Register(op.rightValue);
        c.high = pair ? mdrh : -1;
        // A pair is as wide as both registers together, and a missing one counts as 0: 8 and 8
        // give 16, 8 and none give 8.
        const int32_t rightWidth = pair ? std::max(Width(mdrh), 0) + std::max(Width(mdr), 0) : Width(c.right);
        // Without a usable destination the left register sets the operation's width. An unknown
        // width of -1 becomes 16 in AluWidth.
        c.kernel = AluKernelFor(op.aluOp, AluWidth(d >= 0 ? Width(d) : Width(l)), AluWidth(Width(l)),
                                AluWidth(rightWidth));
        break;
      }
      default:
        break;
    }
    return c;
  }

  // The registers an operation reads from the values at the stage start.
  static int Reads(const CompiledOp& c, std::array<int32_t, 3>& reads) {
    // These fields must match what Compile fills for each code. A read left out here could let a
    // stage pass as direct although it reads a register written earlier in the same stage. Slots
    // may hold -1.
    switch (c.code) {
      case StepCode::Move:
      case StepCode::ToLow:
      case StepCode::ToHigh:
      case StepCode::FromLow:
      case StepCode::FromHigh:
        reads[0] = c.left;
        return 1;
      case StepCode::Inc:
      case StepCode::Dec:
        reads[0] = c.dest;
        return 1;
      case StepCode::MovePair:
        reads = {c.right, c.high, -1};
        return 2;
      case StepCode::Alu:
      case StepCode::AluIntoLow:
      case StepCode::AluIntoHigh:
        reads = {c.left, c.right, -1};
        return 2;
      case StepCode::AluPair:
        reads = {c.left, c.right, c.high};
        return 3;
      case StepCode::MemRead:
        reads[0] = c.left;
        return 1;
      case StepCode::MemWrite:
        reads = {c.left, c.right, -1};
        return 2;
      default:
        return 0;
    }
  }

  static bool WritesRegister(const CompiledOp& c) {
    switch (c.code) {
      case StepCode::Nop:
      case StepCode::Jump:
      case StepCode::Halt:
      case StepCode::SetFlag:
      case StepCode::ClearFlag:
      case StepCode::MemWrite:
        return false;
      default:
        // MemRead and ALU entries can lack a destination, and then they write no register.
        return c.dest >= 0;
    }
  }

 private:
  static void SetMove(CompiledOp& c, StepCode code, int32_t dest, int32_t left) {
    // Code, dest and left are set together or not at all, so a code set here has no -1 in either
    // field.
    if (dest < 0 || left < 0) return;
    c.code = code;
    c.dest = dest;
    c.left = left;
  }

  int32_t count_;
};

// One micro-operation of a stage, compiled, with what orders it among the others.
struct StageUnit {
  CompiledOp op;
  const CMicroOp* source = nullptr;
  int32_t writes = -1;  // the register it writes, or -1
  std::array<int32_t, 3> reads{-1, -1, -1};
  int readCount = 0;
  bool atOnce = false;  // memory and the halt flag change at once, and a range question may come between
  bool flagWord = false;
  bool jump = false;

  bool Reads(int32_t index) const {
    return index >= 0 && std::find(reads.begin(), reads.begin() + readCount, index) != reads.begin() + readCount;
  }
};

// Above this many micro-operations a stage keeps its list order (the search below is quadratic).
constexpr size_t kMaxReorderedStage = 64;

// An order of the stage's units in which every register is read before it is
// written, so that the stage can write the current values directly; empty when
// there is none. Writes of one register, the flag word, jumps, and what changes
// at once keep their list order, so the stage's effects are those of list order
// with every read taken at the stage start. Memory accesses go as early as they
// may, so that fewer registers change before a range question.
std::vector<size_t> ReadsBeforeWrites(const std::vector<StageUnit>& units) {
  const size_t n = units.size();
  std::vector<size_t> order;
  if (n > kMaxReorderedStage) return order;
  // before[j]: units that must precede j.
  std::vector<uint64_t> before(n, 0);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      const StageUnit& a = units[i];
      const StageUnit& b = units[j];
      const bool keep = (a.writes >= 0 && a.writes == b.writes) || (a.atOnce && b.atOnce) ||
                        (a.flagWord && b.flagWord) || (a.jump && b.jump) || a.Reads(b.writes);
      if (keep) before[j] |= uint64_t{1} << i;
      if (b.Reads(a.writes)) before[i] |= uint64_t{1} << j;
    }
  }
  uint64_t placed = 0;
  while (order.size() < n) {
    size_t pick = n;
    for (size_t i = 0; i < n; ++i) {
      if ((placed >> i & 1u) != 0 || (before[i] & ~placed) != 0) continue;
      const bool memory = MidStage(units[i].op.code) == StepCode::MemRead || MidStage(units[i].op.code) == StepCode::MemWrite;
      if (pick == n) pick = i;
      if (memory) {
        pick = i;
        break;
      }
    }
    if (pick == n) return {};  // a cycle: some register is read after another unit wrote it
    placed |= uint64_t{1} << pick;
    order.push_back(pick);
  }
  return order;
}

}  // namespace

// A definition file names stages 0 to 1023; hand-made records beyond this are cut here.
constexpr int32_t kMaxLaidOutStage = 65535;

void CompileInstruction(const CInstruction& instruction, CompiledInstruction& out) {
  const RegisterTable& table = *g_registers;
  const int32_t count = static_cast<int32_t>(
      std::min({table.entries.size(), table.values.size(), table.nextValues.size(), size_t{1} << 30}));
  const OpCompiler compiler(count);
  out.source = &instruction;
  out.lastStage = std::min(instruction.maxStage, kMaxLaidOutStage);
  out.registerCount = count;
  out.mar = compiler.Register(g_marIndex);
  out.mdr = compiler.Register(g_mdrIndex);
  out.mdrh = compiler.Register(g_mdrhIndex);
  out.ops.clear();
  out.commits.clear();
  out.stageStart.clear();
  out.sources.clear();
  out.stageOf.clear();
  out.fetch = {};
  out.mayLook = true;
  if (out.lastStage < 0) return;

  // Stages without a stored list are empty ones.
  std::vector<uint32_t>& stageStart = out.stageStart;
  std::vector<StageUnit> units;
  for (int32_t s = 0; s <= out.lastStage; ++s) {
    stageStart.push_back(static_cast<uint32_t>(out.ops.size()));
    out.ops.push_back({});  // the opening entry, decided below
    out.sources.push_back(nullptr);
    const size_t opening = out.ops.size() - 1;
    const uint32_t firstCommit = static_cast<uint32_t>(out.commits.size());
    bool direct = true;
    bool writesBeforeMemory = false;
    static const StageList kEmpty;
    const StageList& list =
        static_cast<size_t>(s) < instruction.stages.size() ? instruction.stages[static_cast<size_t>(s)] : kEmpty;
    units.clear();
    for (const CMicroOp& op : list) {
      StageUnit& unit = units.emplace_back();
      unit.op = compiler.Compile(op, out.mar, out.mdr, out.mdrh);
      unit.source = &op;
      unit.writes = OpCompiler::WritesRegister(unit.op) ? unit.op.dest : -1;
      unit.readCount = OpCompiler::Reads(unit.op, unit.reads);
      const StepCode code = unit.op.code;
      unit.atOnce = code == StepCode::MemRead || code == StepCode::MemWrite || code == StepCode::Halt;
      unit.flagWord = code == StepCode::SetFlag || code == StepCode::ClearFlag || code == StepCode::Alu ||
                      code == StepCode::AluIntoLow || code == StepCode::AluIntoHigh || code == StepCode::AluPair;
      unit.jump = code == StepCode::Jump;
    }
    std::vector<size_t> order = ReadsBeforeWrites(units);
    if (order.empty()) {
      for (size_t i = 0; i < units.size(); ++i) order.push_back(i);
    }
    // The Cond entry of the last conditional micro-operation emitted, while the
    // ones that follow it have the same condition.
    size_t openCond = SIZE_MAX;
    for (const size_t position : order) {
      const CMicroOp& op = *units[position].source;
      const CompiledOp& compiled = units[position].op;
      if (op.condMask == 0) {
        openCond = SIZE_MAX;
      } else if (openCond != SIZE_MAX && out.ops[openCond].operand == op.condMask &&
                 out.ops[openCond].condValue == op.condValue) {
        ++out.ops[openCond].dest;
      } else {
        CompiledOp cond{StepCode::Cond};
        cond.operand = op.condMask;
        cond.condValue = op.condValue;
        cond.dest = 1;
        openCond = out.ops.size();
        out.ops.push_back(cond);
        out.sources.push_back(nullptr);
      }
      out.ops.push_back(compiled);
      out.sources.push_back(&op);
      if ((compiled.code == StepCode::MemRead || compiled.code == StepCode::MemWrite) &&
          out.commits.size() > firstCommit) {
        writesBeforeMemory = true;
      }
      std::array<int32_t, 3> reads{-1, -1, -1};
      const int readCount = OpCompiler::Reads(compiled, reads);
      const auto stageCommits = out.commits.begin() + firstCommit;
      for (int i = 0; i < readCount; ++i) {
        const int32_t read = reads[static_cast<size_t>(i)];
        if (read >= 0 && std::find(stageCommits, out.commits.end(), read) != out.commits.end()) direct = false;
      }
      if (OpCompiler::WritesRegister(compiled) &&
          std::find(stageCommits, out.commits.end(), compiled.dest) == out.commits.end()) {
        out.commits.push_back(compiled.dest);
      }
    }
    if (!direct || writesBeforeMemory) {
      out.ops[opening].code = !direct ? StepCode::TwoPhase : StepCode::CheckAddress;
      out.ops[opening].left = out.mar;
    } else if (out.ops.size() > opening + 1) {
      out.ops.erase(out.ops.begin() + static_cast<std::ptrdiff_t>(opening));
      out.sources.erase(out.sources.begin() + static_cast<std::ptrdiff_t>(opening));
    }  // else the opening Nop is all an empty stage has
    out.stageOf.resize(out.ops.size(), s);
    CompiledOp& last = out.ops.back();
    last.code = AtStageEnd(last.code);
    last.firstCommit = firstCommit;
    last.commitEnd = static_cast<uint32_t>(out.commits.size());
  }

  // Where each stage goes on: the next stage, or the end after the last one; a
  // jump to stage 0 or to no stage number ends the instruction as well.
  const auto startOf = [&](int32_t stage) {
    return stage > 0 && stage <= out.lastStage ? stageStart[static_cast<size_t>(stage)] : kEndOfInstruction;
  };
  const auto entryAt = [&](uint32_t position) {
    return position != kEndOfInstruction ? out.ops.data() + position : nullptr;
  };
  for (size_t i = 0; i < out.ops.size(); ++i) {
    CompiledOp& op = out.ops[i];
    if (MidStage(op.code) == StepCode::Jump) {
      op.operand = startOf(static_cast<int32_t>(op.operand));
      op.target = entryAt(op.operand);
    }
    op.following = entryAt(startOf(out.stageOf[i] + 1));
  }
  for (const uint32_t start : stageStart) {
    CompiledOp& first = out.ops[start];
    first.stageWork = static_cast<uint16_t>(std::min<uint32_t>(StageEntries(out, &first), kMaxStageWork));
  }
  out.fetch = FindFetchStages(out);
  bool backward = false;
  for (size_t i = 0; i < out.ops.size(); ++i) {
    const CompiledOp& op = out.ops[i];
    if (op.target != nullptr && out.stageOf[static_cast<size_t>(op.target - out.ops.data())] <= out.stageOf[i]) {
      backward = true;
    }
  }
  out.mayLook = backward || out.ops.size() >= static_cast<size_t>(kWorkCheckInterval);
}

FetchStages FindFetchStages(const CompiledInstruction& instruction) {
  FetchStages fetch;
  if (instruction.lastStage < 2 || instruction.mar < 0) return fetch;
  const std::vector<uint32_t>& start = instruction.stageStart;
  const CompiledOp* ops = instruction.ops.data();
  // Exactly the entries of the three stages, no condition, no opening entry.
  if (start[1] - start[0] != 1 || start[2] - start[1] != 2 || StageEntries(instruction, ops + start[2]) != 1) return fetch;
  const CompiledOp& first = ops[start[0]];
  const CompiledOp& read = ops[start[1]];
  const CompiledOp& inc = ops[start[1] + 1];
  const CompiledOp& third = ops[start[2]];
  if (first.code != StepCode::MoveEnd || read.code != StepCode::MemRead || inc.code != StepCode::IncEnd ||
      third.code != StepCode::MoveEnd) {
    return fetch;
  }
  const int32_t p = first.left;
  const int32_t a = first.dest;
  const int32_t d = read.dest;
  // Distinct registers, so that each stage reads none of its own writes.
  if (a != instruction.mar || read.left != a || inc.dest != p || d < 0 || d == a || d == p || p == a ||
      third.left != d) {
    return fetch;
  }
  fetch.present = true;
  fetch.from = p;
  fetch.address = a;
  fetch.data = d;
  fetch.into = third.dest;
  fetch.work = read.stageWork + third.stageWork;
  fetch.following = third.following;
  return fetch;
}

// `first` must point into instruction.ops. The count runs from there to the end of its stage: with
// stages starting at 0 and 4 and 6 entries in all, position 1 gives 3 and position 4 gives 2.
uint32_t StageEntries(const CompiledInstruction& instruction, const CompiledOp* first) {
  const size_t position = static_cast<size_t>(first - instruction.ops.data());
  const size_t stage = static_cast<size_t>(instruction.stageOf[position]);
  const size_t end =
      stage + 1 < instruction.stageStart.size() ? instruction.stageStart[stage + 1] : instruction.ops.size();
  return static_cast<uint32_t>(end - position);
}

void CompiledInstructionSet::Build(const CMachine& machine) {
  byOpcode_.fill(nullptr);
  const int32_t highest = std::min(machine.maxOpcode, 255);
  // Sized before the loop because byOpcode_ keeps pointers to the elements, which a later resize
  // could move. A negative maxOpcode leaves no elements.
  instructions_.resize(static_cast<size_t>(std::max(highest + 1, 0)));
  for (int32_t opcode = 0; opcode <= highest; ++opcode) {
    const CInstruction* instruction = InstructionForOpcode(opcode);
    // The opcode keeps the nullptr from the fill above, whatever its element in instructions_
    // holds.
    if (instruction == nullptr) continue;
    CompiledInstruction& compiled = instructions_[static_cast<size_t>(opcode)];
    CompileInstruction(*instruction, compiled);
    byOpcode_[static_cast<size_t>(opcode)] = &compiled;
  }
}
