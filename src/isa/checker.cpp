/*
 * Turns the text fields of each micro-operation into the numbers the executor works from: operand
 * classes, table positions, an ALU operation and condition bits. CheckControlSteps first resets
 * the whole loaded set, then takes each non-alias instruction stage by stage through
 * CompileMicroOp, whose steps build on fields that earlier steps left in the same CMicroOp. One
 * busy flag per stage passes through those steps so that a second claim on the ALU can be refused.
 * The machine and its registers must be loaded beforehand, since names are resolved against
 * g_machine and g_registers.
 */
#include "isa/checker.h"

#include "isa/check_messages.h"
#include "isa/decimal_text.h"
#include "isa/instruction.h"
#include "isa/register_lookup.h"
#include "machine/alu.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "text/display_text.h"

namespace {

// For message texts only; lookups and comparisons use the undecoded bytes.
std::string Shown(const std::string& bytes) { return DecodeForDisplay(bytes); }

// Positions and the ALU operation reset to -1 because 0 is a valid table position.
void ResetCompiledFields(CMicroOp& op) {
  op.destIndex = -1;
  op.leftValue = -1;
  op.rightValue = -1;
  op.destClass = OperandClass::Empty;
  op.leftClass = OperandClass::Empty;
  op.rightClass = OperandClass::Empty;
  op.aluOp = -1;
  op.widthMode = WidthMode::None;
  op.kind = MicroOpKind::None;
  op.condMask = 0;
  op.condValue = 0;
}

// Relies on the one-input operations being numbered consecutively from AluInc to AluNegate; a
// number inside that range is excused from needing a right operand.
bool IsOneInputOperation(int32_t aluOp) { return aluOp >= AluInc && aluOp <= AluNegate; }

// The steps of compiling one micro-operation. Each returns false after showing
// a fatal error; `stage` is the message prefix naming the stage.

bool CompileDestination(CMicroOp& op, const char* stage) {
  // Number, memory and unrecognised texts are refused as destinations. An empty one passes with
  // index -1, and strobes and jumps keep the -1 from the reset.
  op.destClass = ClassifyOperand(op.destText);
  switch (op.destClass) {
    case OperandClass::Empty: op.destIndex = -1; break;
    case OperandClass::Register: op.destIndex = g_registers->Find(op.destText); break;
    case OperandClass::Flag: op.destIndex = g_machine->FindFlag(op.destText); break;
    case OperandClass::Strobe:
    case OperandClass::Jump: break;
    default:
      ShowErrorMessage(FormatText(kUnknownDestination, stage, Shown(op.destText).c_str()));
      return false;
  }
  return true;
}

// "inc" or "dec" as the left operand: the destination register counts.
bool CompileCount(CMicroOp& op, const char* stage, bool& aluBusy) {
  // For a register that counts by itself this is the direction, 0 for inc and 1 for dec, and
  // leftClass stays Other. For the 8-bit accumulator it is replaced below by the register's
  // position.
  op.leftValue = op.leftText == "inc" ? 0 : 1;
  if (op.destClass != OperandClass::Register) {
    ShowErrorMessage(FormatText(kStepOnNonRegister, stage, Shown(op.destText).c_str(), Shown(op.leftText).c_str()));
    return false;
  }
  // Only the 8-bit accumulator counts through the ALU; other registers count by themselves.
  if (RegisterAt(op.destIndex)->kind != Accumulator8) return true;
  if (aluBusy) {
    ShowErrorMessage(
        FormatText(kAccumulatorStepAluBusy, stage, Shown(op.destText).c_str(), Shown(op.leftText).c_str()));
    return false;
  }
  // The accumulator feeds both inputs: at position 2, leftValue and rightValue both become 2 and
  // aluOp is that of inc or dec.
  op.leftValue = op.destIndex;
  op.leftClass = OperandClass::Register;
  op.aluOp = FindAluOp(op.leftText);
  op.rightValue = op.leftValue;
  aluBusy = true;
  return true;
}

bool CompileLeftOperand(CMicroOp& op, const char* stage, bool& aluBusy) {
  op.leftClass = ClassifyOperand(op.leftText);
  switch (op.leftClass) {
    case OperandClass::Register: op.leftValue = g_registers->Find(op.leftText); break;
    // Digits-only text cannot read as negative, so -1 remains free to mean no value.
    case OperandClass::Number: op.leftValue = ReadLeadingInteger(op.leftText); break;
    case OperandClass::Other:
      if (op.leftText == "inc" || op.leftText == "dec") return CompileCount(op, stage, aluBusy);
      if (op.leftText == "neg" || op.leftText == "cmp") {
        // The destination is its own operand.
        op.leftClass = op.destClass;
        op.leftValue = op.destIndex;
        op.aluOp = FindAluOp(op.leftText);
        op.rightValue = op.leftValue;
        aluBusy = true;
      } else {
        op.leftValue = -1;
      }
      break;
    case OperandClass::Memory:
      // The class is tested along with the index because a flag's position could equal g_mdrIndex.
      if (op.destClass != OperandClass::Register || op.destIndex != g_mdrIndex) {
        ShowErrorMessage(FormatText(kMemoryNotIntoMdr, stage, Shown(op.leftText).c_str(), Shown(op.destText).c_str()));
        return false;
      }
      break;
    default: break;
  }
  return true;
}

// Writes rightValue just for a register or a number, so with an empty right text the value that
// inc, dec, neg or cmp stored there survives.
void CompileRightOperand(CMicroOp& op) {
  op.rightClass = ClassifyOperand(op.rightText);
  if (op.rightClass == OperandClass::Register) {
    op.rightValue = g_registers->Find(op.rightText);
  } else if (op.rightClass == OperandClass::Number) {
    op.rightValue = ReadLeadingInteger(op.rightText);
  }
}

// The operation named after the operands, when there is one.
bool CompileAluOperation(CMicroOp& op, const char* stage, bool& aluBusy) {
  // Returning here keeps the aluOp that a left operand such as inc or neg has already chosen.
  if (op.opText.empty()) return true;
  op.aluOp = FindAluOp(op.opText);
  if (op.aluOp < 0) {
    ShowErrorMessage(FormatText(kUnknownOperation, stage, Shown(op.opText).c_str()));
    return false;
  }
  // A flag position is no register position: a flag destination is never an accumulator.
  if (op.destIndex >= 0 && (op.destClass != OperandClass::Register || !IsAccumulatorAt(op.destIndex))) {
    ShowErrorMessage(
        FormatText(kAluDestinationNotAccumulator, stage, Shown(op.opText).c_str(), Shown(op.destText).c_str()));
    return false;
  }
  // A number beyond the register table is no accumulator either.
  if (op.aluOp != AluPass && op.leftValue >= 0 && !IsAccumulatorAt(op.leftValue)) {
    ShowErrorMessage(FormatText(kAluLeftNotAccumulator, stage, Shown(op.opText).c_str(), Shown(op.leftText).c_str()));
    return false;
  }
  if (!IsOneInputOperation(op.aluOp) && op.rightText.empty()) {
    ShowErrorMessage(FormatText(kAluRightMissing, stage, Shown(op.opText).c_str()));
    return false;
  }
  // Tested last, so an operand error is reported ahead of a conflict, and the ALU is claimed only
  // by an operation that passed every test.
  if (aluBusy) {
    ShowErrorMessage(FormatText(kAluBusy, stage, Shown(op.opText).c_str()));
    return false;
  }
  aluBusy = true;
  return true;
}

// Destination, left and right operand, operation, condition, then the kind the
// executor dispatches on; false after showing a fatal error.
bool CompileMicroOp(CMicroOp& op, const std::string& prefix, bool& aluBusy) {
  const char* const stage = prefix.c_str();
  // Must precede the left operand, which may set aluOp itself.
  op.aluOp = -1;
  if (!CompileDestination(op, stage) || !CompileLeftOperand(op, stage, aluBusy)) return false;
  CompileRightOperand(op);
  if (!CompileAluOperation(op, stage, aluBusy)) return false;
  ParseCondition(op);
  std::string message;
  // A failed classification is shown but does not stop the check, so CheckControlSteps can still
  // return 1.
  if (ClassifyMicroOp(op, message) == 0) ShowErrorMessage(prefix + message);
  return true;
}

}  // namespace

// Register and flag names are tried before the keywords, so a register called "mem" or "H" is a
// Register. Without a loaded machine the keywords and numbers are still recognised.
OperandClass ClassifyOperand(const std::string& text) {
  if (text.empty()) return OperandClass::Empty;
  if (g_registers != nullptr && g_registers->Find(text) >= 0) return OperandClass::Register;
  if (g_machine != nullptr && g_machine->FindFlag(text) >= 0) return OperandClass::Flag;
  if (text == "mem") return OperandClass::Memory;
  if (text == "ControlStep") return OperandClass::Jump;
  if (text == "WR" || text == "H") return OperandClass::Strobe;
  if (IsDigitsOnly(text)) return OperandClass::Number;
  return OperandClass::Other;
}

// condMask collects the flags to test and condValue those that must be set. If C had mask 1 and Z
// mask 2, "C & nZ" would give condMask 3 and condValue 1; empty text gives 0 and 0.
void ParseCondition(CMicroOp& op) {
  op.condMask = 0;
  op.condValue = 0;
  const std::string& text = op.condText;
  size_t i = 0;
  while (i < text.size()) {
    const auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == '&'; };
    while (i < text.size() && isSeparator(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !isSeparator(text[i])) ++i;
    if (i == start) break;

    size_t examined = start;
    const bool negated = text[examined] == 'n' || text[examined] == 'N';
    if (negated) ++examined;
    // A lone "n" has no letter after it; going on would read beyond the word.
    if (examined >= i) continue;
    const char* flagName = nullptr;
    // One letter decides, so "carry" reads as C and "nzero" as not Z. Words starting with another
    // letter are skipped.
    switch (text[examined]) {
      case 'c': case 'C': flagName = "C"; break;
      case 'z': case 'Z': flagName = "Z"; break;
      case 's': case 'S': flagName = "S"; break;
      default: continue;
    }
    const int32_t flag = g_machine != nullptr ? g_machine->FindFlag(flagName) : -1;
    if (flag < 0) continue;
    const uint32_t mask = static_cast<uint32_t>(g_machine->flagTable[static_cast<size_t>(flag)].mask);
    op.condMask |= mask;
    if (!negated) op.condValue |= mask;
  }
}

int32_t CheckControlSteps(const CheckObserver& beforeEach) {
  if (g_machine == nullptr || g_registers == nullptr) return 0;
  // Compiled fields from an earlier check must not survive a check that stops early.
  for (CInstruction* record = g_instructions; record != nullptr; record = record->next) {
    for (StageList& list : record->stages) {
      for (CMicroOp& op : list) ResetCompiledFields(op);
    }
  }
  for (CInstruction* record = g_instructions; record != nullptr; record = record->next) {
    // An alias has no stages of its own; its target record is checked instead.
    if (!record->aliasName.empty()) continue;
    for (size_t stage = 0; stage < record->stages.size(); ++stage) {
      // A stage without micro-operations has nothing to report.
      if (record->stages[stage].empty()) continue;
      const std::string prefix = FormatText(kStagePrefix, Shown(record->name).c_str(),
                                            static_cast<unsigned>(record->opcode), static_cast<int>(stage));
      // Starts afresh for each stage, so the ALU may be used once in every stage of an
      // instruction.
      bool aluBusy = false;
      // The list runs in reverse of the text, so when two micro-operations of a stage both want
      // the ALU, the message names the one written earlier.
      for (CMicroOp& op : record->stages[stage]) {
        if (beforeEach) beforeEach(op);
        // Those compiled before the stop keep their results, while those not reached keep the
        // reset values.
        if (!CompileMicroOp(op, prefix, aluBusy)) return 0;
      }
    }
  }
  return 1;
}
