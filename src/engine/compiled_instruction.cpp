#include "engine/compiled_instruction.h"

#include <algorithm>

#include "isa/instruction.h"
#include "machine/alu.h"
#include "machine/machine.h"
#include "machine/machine_context.h"

namespace {

class OpCompiler {
 public:
  explicit OpCompiler(int32_t registerCount) : count_(registerCount) {}

  int32_t Register(int32_t index) const {
    return static_cast<uint32_t>(index) < static_cast<uint32_t>(count_) ? index : -1;
  }
  int32_t Width(int32_t index) const {
    return Register(index) >= 0 ? (*g_registers).entries[static_cast<size_t>(index)].width : -1;
  }
  // The ALU tells an 8-bit width from any other one, so 8 or 16 keeps its meaning.
  static int8_t AluWidth(int32_t width) { return width == 8 ? 8 : 16; }

  CompiledOp Compile(const CMicroOp& op, int32_t mdr, int32_t mdrh) const {
    CompiledOp c;
    c.source = &op;
    const int32_t d = Register(op.destIndex);
    const int32_t l = Register(op.leftValue);
    switch (op.kind) {
      case MicroOpKind::StepJump:
        c.code = StepCode::Jump;
        c.value = op.leftValue;  // a stage number until the layout is known
        break;
      case MicroOpKind::SetStrobe:
        if (g_halt != nullptr && op.destText == "H") {
          c.code = StepCode::Halt;
          c.value = op.leftValue;
        }
        break;
      case MicroOpKind::SetFlag:
        if (g_flagTable != nullptr && static_cast<size_t>(static_cast<uint32_t>(op.destIndex)) < g_flagTable->size()) {
          c.code = op.leftValue != 0 ? StepCode::SetFlag : StepCode::ClearFlag;
          c.mask = static_cast<uint32_t>((*g_flagTable)[static_cast<size_t>(op.destIndex)].mask);
        }
        break;
      case MicroOpKind::MemWrite:
        c.code = StepCode::MemWrite;
        break;
      case MicroOpKind::MemRead:
        c.code = StepCode::MemRead;
        c.dest = d;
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
        SetMove(c, StepCode::Inc, d, d);
        break;
      case MicroOpKind::DecRegister:
        SetMove(c, StepCode::Dec, d, d);
        break;
      case MicroOpKind::TransferPair:
        SetMove(c, StepCode::MovePair, d, d);
        break;
      case MicroOpKind::Alu:
      case MicroOpKind::AluPair: {
        const bool pair = op.kind == MicroOpKind::AluPair;
        c.code = pair ? StepCode::AluPair : StepCode::Alu;
        c.dest = d;
        c.left = l;
        c.right = pair ? -1 : Register(op.rightValue);
        // An operation code outside the table computes 0 and leaves the flags alone, as -1 does.
        c.aluOp = op.aluOp >= 0 && op.aluOp < kAluOpCount ? static_cast<int8_t>(op.aluOp) : int8_t{-1};
        c.widthMode = op.widthMode == WidthMode::IntoLow    ? WidthMode8::IntoLow
                      : op.widthMode == WidthMode::IntoHigh ? WidthMode8::IntoHigh
                                                            : WidthMode8::None;
        c.width = AluWidth(d >= 0 ? Width(d) : Width(l));
        c.leftWidth = AluWidth(Width(l));
        c.rightWidth = AluWidth(pair ? std::max(Width(mdrh), 0) + std::max(Width(mdr), 0) : Width(c.right));
        break;
      }
      default:
        break;
    }
    return c;
  }

  // The registers an operation reads from the values at the stage start.
  static int Reads(const CompiledOp& c, const CompiledInstruction& in, std::array<int32_t, 3>& reads) {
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
        reads = {in.mdr, in.mdrh, -1};
        return 2;
      case StepCode::Alu:
        reads = {c.left, c.right, -1};
        return 2;
      case StepCode::AluPair:
        reads = {c.left, in.mdr, in.mdrh};
        return 3;
      case StepCode::MemRead:
        reads[0] = in.mar;
        return 1;
      case StepCode::MemWrite:
        reads = {in.mar, in.mdr, -1};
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
        return c.dest >= 0;
    }
  }

 private:
  static void SetMove(CompiledOp& c, StepCode code, int32_t dest, int32_t left) {
    if (dest < 0 || left < 0) return;
    c.code = code;
    c.dest = dest;
    c.left = left;
  }

  int32_t count_;
};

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
  if (out.lastStage < 0) return;

  // Stages without a stored list are empty ones.
  std::vector<uint32_t>& stageStart = out.stageStart;
  for (int32_t s = 0; s <= out.lastStage; ++s) {
    stageStart.push_back(static_cast<uint32_t>(out.ops.size()));
    out.ops.push_back({});  // the opening entry, decided below
    const size_t opening = out.ops.size() - 1;
    const uint32_t firstCommit = static_cast<uint32_t>(out.commits.size());
    bool direct = true;
    bool accessesMemory = false;
    static const StageList kEmpty;
    const StageList& list =
        static_cast<size_t>(s) < instruction.stages.size() ? instruction.stages[static_cast<size_t>(s)] : kEmpty;
    for (const CMicroOp& op : list) {
      const CompiledOp compiled = compiler.Compile(op, out.mdr, out.mdrh);
      if (op.condMask != 0) {
        CompiledOp cond{StepCode::Cond};
        cond.condMask = op.condMask;
        cond.condValue = op.condValue;
        out.ops.push_back(cond);
      }
      out.ops.push_back(compiled);
      if (compiled.code == StepCode::MemRead || compiled.code == StepCode::MemWrite) accessesMemory = true;
      std::array<int32_t, 3> reads{-1, -1, -1};
      const int readCount = OpCompiler::Reads(compiled, out, reads);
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
    if (!direct || accessesMemory) {
      out.ops[opening].code = !direct ? StepCode::TwoPhase : StepCode::CheckAddress;
    } else if (out.ops.size() > opening + 1) {
      out.ops.erase(out.ops.begin() + static_cast<std::ptrdiff_t>(opening));
    }  // else the opening Nop is all an empty stage has
    for (size_t i = stageStart.back(); i < out.ops.size(); ++i) out.ops[i].stage = s;
    CompiledOp& last = out.ops.back();
    last.endsStage = true;
    last.firstCommit = firstCommit;
    last.commitCount = static_cast<uint32_t>(out.commits.size()) - firstCommit;
  }

  // Where each stage goes on: the next stage, or the end after the last one; a
  // jump to stage 0 or to no stage number ends the instruction as well.
  const auto startOf = [&](int32_t stage) {
    return stage > 0 && stage <= out.lastStage ? stageStart[static_cast<size_t>(stage)] : kEndOfInstruction;
  };
  for (CompiledOp& op : out.ops) {
    if (op.code == StepCode::Jump) op.target = startOf(op.value);
    op.following = startOf(op.stage + 1);
  }
}

void CompiledInstructionSet::Build(const CMachine& machine) {
  byOpcode_.fill(nullptr);
  const int32_t highest = std::min(machine.maxOpcode, 255);
  instructions_.resize(static_cast<size_t>(std::max(highest + 1, 0)));
  for (int32_t opcode = 0; opcode <= highest; ++opcode) {
    const CInstruction* instruction = InstructionForOpcode(opcode);
    if (instruction == nullptr) continue;
    CompiledInstruction& compiled = instructions_[static_cast<size_t>(opcode)];
    CompileInstruction(*instruction, compiled);
    byOpcode_[static_cast<size_t>(opcode)] = &compiled;
  }
}
