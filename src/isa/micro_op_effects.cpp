#include "isa/micro_op_effects.h"

#include "isa/micro_op.h"
#include "machine/machine_context.h"
#include "machine/registers.h"

namespace {

constexpr uint32_t kLowByte = 0x00FFu;
constexpr uint32_t kHighByte = 0xFF00u;
constexpr uint32_t kWhole = 0xFFFFu;

class EffectBuilder {
 public:
  EffectBuilder(const RegisterTable& registers, MicroOpEffects& effects) : registers_(registers), effects_(effects) {}

  void Read(int32_t index) {
    if (!registers_.IsValid(index)) return;
    if (registers_.entries[static_cast<size_t>(index)].kind == Composite) {
      Read(g_mdrhIndex);
      Read(g_mdrIndex);
      return;
    }
    effects_.reads.push_back(index);
  }
  void ReadPair() {
    Read(g_mdrhIndex);
    Read(g_mdrIndex);
  }
  void Write(int32_t index, uint32_t bytes = kWhole) {
    if (registers_.IsValid(index)) effects_.writes.push_back({TargetKind::Register, index, bytes});
  }

 private:
  const RegisterTable& registers_;
  MicroOpEffects& effects_;
};

uint32_t AluBytes(WidthMode mode) {
  if (mode == WidthMode::IntoLow) return kLowByte;
  if (mode == WidthMode::IntoHigh) return kHighByte;
  return kWhole;
}

}  // namespace

MicroOpEffects EffectsOf(const CMicroOp& op, const RegisterTable& registers) {
  MicroOpEffects effects;
  EffectBuilder build(registers, effects);
  switch (op.kind) {
    case MicroOpKind::StepJump:
      effects.writes.push_back({TargetKind::Step, 0, kWhole});
      break;
    case MicroOpKind::SetStrobe:
      if (op.destText == "H") effects.writes.push_back({TargetKind::Halt, 0, kWhole});
      break;
    case MicroOpKind::SetFlag:
      effects.writes.push_back({TargetKind::Flag, op.destIndex, kWhole});
      break;
    case MicroOpKind::MemWrite:
      build.Read(g_marIndex);
      build.Read(g_mdrIndex);
      break;
    case MicroOpKind::MemRead:
      build.Read(g_marIndex);
      build.Write(op.destIndex);
      break;
    case MicroOpKind::Transfer:
    case MicroOpKind::FromLowByte:
    case MicroOpKind::FromHighByte:
      build.Read(op.leftValue);
      build.Write(op.destIndex);
      break;
    case MicroOpKind::ToLowByte:
      build.Read(op.leftValue);
      build.Write(op.destIndex, kLowByte);
      break;
    case MicroOpKind::ToHighByte:
      build.Read(op.leftValue);
      build.Write(op.destIndex, kHighByte);
      break;
    case MicroOpKind::TransferPair:
      build.ReadPair();
      build.Write(op.destIndex);
      break;
    case MicroOpKind::IncRegister:
    case MicroOpKind::DecRegister:
      build.Read(op.destIndex);
      build.Write(op.destIndex);
      break;
    case MicroOpKind::Alu:
      build.Read(op.leftValue);
      if (op.rightValue != op.leftValue) build.Read(op.rightValue);
      build.Write(op.destIndex, AluBytes(op.widthMode));
      break;
    case MicroOpKind::AluPair:
      build.Read(op.leftValue);
      build.ReadPair();
      build.Write(op.destIndex);
      break;
    case MicroOpKind::None:
      break;
  }
  return effects;
}

bool CanRunTogether(const CMicroOp& a, const CMicroOp& b) {
  return ((a.condValue ^ b.condValue) & a.condMask & b.condMask) == 0;
}

std::string MicroOpWords(const CMicroOp& op) {
  std::string text;
  const auto add = [&text](const std::string& word) {
    if (word.empty()) return;
    if (!text.empty()) text += ' ';
    text += word;
  };
  if (op.destClass == OperandClass::Jump || op.destText == "ControlStep") {
    add("->");
    add(op.leftText);
    return text;
  }
  add(op.destText);
  add(op.arrowText);
  add(op.leftText);
  add(op.opText);
  add(op.rightText);
  return text;
}
