// Instruction definition text of any shape must load, check and look up without
// undefined behaviour, and every compiled micro-operation must name only registers,
// flags and stages the machine has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "isa/checker.h"
#include "isa/instruction.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"

namespace {

class DiscardingSink : public MessageSink {
 public:
  void ShowError(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return true; }
};

// Function statics, since the context and the sink stay registered between inputs. The lambda
// initialises `published`, so registration happens once, at the first call.
CMachine& FuzzMachine() {
  static CMachine machine;
  static std::vector<int32_t> writtenAddresses;
  static DiscardingSink sink;
  static const bool published = [] {
    PublishMachineContext(machine, writtenAddresses);
    SetMessageSink(&sink);
    return true;
  }();
  (void)published;
  return machine;
}

void Require(bool condition) {
  if (!condition) std::abort();
}

// The operand fields serve different purposes from kind to kind, so each case checks only the ones
// that matter there.
void RequireCompiledSafely(const CMachine& machine, const CMicroOp& op) {
  const RegisterTable& registers = machine.registers;
  const auto isFlag = [&machine](int32_t i) { return i >= 0 && i < static_cast<int32_t>(machine.flagTable.size()); };
  switch (op.kind) {
    case MicroOpKind::None:
    case MicroOpKind::SetStrobe:
    case MicroOpKind::MemWrite: break;
    case MicroOpKind::StepJump: Require(op.leftValue >= 0); break;
    case MicroOpKind::SetFlag: Require(isFlag(op.destIndex)); break;
    case MicroOpKind::MemRead:
    case MicroOpKind::IncRegister:
    case MicroOpKind::DecRegister: Require(registers.IsValid(op.destIndex)); break;
    case MicroOpKind::Alu:
    case MicroOpKind::AluPair:
      // -1 is let through as a destination here; both sources must still be real registers.
      Require(op.destIndex == -1 || registers.IsValid(op.destIndex));
      Require(registers.IsValid(op.leftValue) && registers.IsValid(op.rightValue));
      Require(op.aluOp >= 0 && op.aluOp < kAluOpCount);
      break;
    // Kinds not named above, later additions included, must have a valid destination and left
    // register.
    default:
      Require(registers.IsValid(op.destIndex) && registers.IsValid(op.leftValue));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMachine& machine = FuzzMachine();
  LoadInstructionsFromText(std::string(reinterpret_cast<const char*>(data), size));
  CheckControlSteps();

  // The results are ignored: the lookups only have to get through, once with a fixed name and once
  // with one from the input.
  FindInstruction("LD AC (X)");
  if (g_instructions != nullptr) FindInstruction(g_instructions->name);

  // One slot per opcode from 0: a highest opcode of 19 means 20 entries.
  Require(g_opcodeTable.size() == static_cast<size_t>(g_maxOpcode) + 1);
  // Goes one step past each end, so that out-of-range opcodes are looked up as well.
  for (int32_t opcode = -1; opcode <= g_maxOpcode + 1; ++opcode) {
    const CInstruction* instruction = InstructionForOpcode(opcode);
    if (instruction == nullptr) continue;
    Require(instruction->isAlias == 0 && instruction->opcode == opcode);
    Require(instruction->stages.size() == static_cast<size_t>(instruction->maxStage) + 1);
  }
  // Walks the list itself, so records that no opcode lookup returns are checked too.
  for (const CInstruction* record = g_instructions; record != nullptr; record = record->next) {
    for (const StageList& list : record->stages) {
      for (const CMicroOp& op : list) RequireCompiledSafely(machine, op);
    }
  }
  // Each input starts without the instructions of the one before.
  ClearInstructions();
  return 0;
}
