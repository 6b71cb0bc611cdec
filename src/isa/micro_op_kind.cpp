// Deciding what a checked micro-operation does.
#include "isa/check_messages.h"
#include "isa/checker.h"
#include "isa/register_lookup.h"
#include "machine/alu.h"
#include "machine/messages.h"
#include "text/display_text.h"

namespace {

// Returns 0 so that a classifier can hand the result straight back. Refusals come before kind is
// set, so it is still None.
int32_t Refuse(std::string& message, const char* format, const std::string& text) {
  message = FormatText(format, DecodeForDisplay(text).c_str());
  return 0;
}

int32_t Refuse(std::string& message, const char* format, const std::string& first, const std::string& second) {
  message = FormatText(format, DecodeForDisplay(first).c_str(), DecodeForDisplay(second).c_str());
  return 0;
}

// The operation word as written: the operation field, or the "neg"/"cmp" shorthand.
const std::string& OperationWord(const CMicroOp& op) { return op.opText.empty() ? op.leftText : op.opText; }

bool IsOneInputWord(const std::string& word) { return word == "inc" || word == "dec" || word == "cmp" || word == "neg"; }

int32_t ClassifyAlu(CMicroOp& op, std::string& message) {
  // Concerns only a word in the operation field. The shorthand leaves opText empty and passes,
  // since CompileMicroOp has already given it a right value.
  if (IsOneInputWord(op.opText) && op.rightText.empty()) {
    return Refuse(message, kOneInputWithoutRight, op.opText, op.leftText);
  }
  if (RegisterAt(op.leftValue) == nullptr) return Refuse(message, kAluLeftNotRegister, op.leftText);
  if (RegisterAt(op.rightValue) == nullptr) return Refuse(message, kAluRightNotRegister, op.rightText);
  // Only the right operand decides between the two kinds; CompileMicroOp holds the left one to
  // accumulators, except for AluPass.
  op.kind = IsCompositeAt(op.rightValue) ? MicroOpKind::AluPair : MicroOpKind::Alu;
  return 1;
}

// Picks the bytes a transfer moves from the arrow and the two widths. With "<-", 8 from 16 bits
// gives FromLow, and 16 from 8 gives IntoLow, or Whole if wholeWhenWider is set. With "<-H" the
// same pairs give FromHigh and IntoHigh. Equal widths with "<-H", or an unknown arrow, give None.
WidthMode WidthRule(const std::string& arrow, int32_t destWidth, int32_t sourceWidth, bool wholeWhenWider) {
  if (arrow == "<-" || arrow == "<-L" || arrow == "<-l") {
    if (destWidth == sourceWidth) return WidthMode::Whole;
    if (destWidth < sourceWidth) return WidthMode::FromLow;
    return wholeWhenWider ? WidthMode::Whole : WidthMode::IntoLow;
  }
  if (arrow == "<-H" || arrow == "<-h") {
    if (destWidth < sourceWidth) return WidthMode::FromHigh;
    if (destWidth > sourceWidth) return WidthMode::IntoHigh;
  }
  return WidthMode::None;
}

int32_t ClassifyTransfer(CMicroOp& op, std::string& message) {
  if (op.destIndex < 0) return Refuse(message, kTransferWithoutDestination, op.destText);
  const RegisterEntry* dest = RegisterAt(op.destIndex);
  const RegisterEntry* source = RegisterAt(op.leftValue);
  if (dest == nullptr) return Refuse(message, kTransferWithoutDestination, op.destText);
  if (source == nullptr) return Refuse(message, kUnknownSource, op.leftText);
  if (dest->kind == Composite) return Refuse(message, kCompositeDestination, op.destText);

  const bool highArrow = op.arrowText == "<-H" || op.arrowText == "<-h";
  // Must be caught before WidthRule: it answers None for this case, and the default branch below
  // would then make it a plain transfer.
  if (highArrow && dest->width == source->width) {
    return Refuse(message, kHighOfEqualWidth, op.destText, op.leftText);
  }
  op.widthMode = WidthRule(op.arrowText, dest->width, source->width, dest->kind == Accumulator16 && op.arrowText == "<-");

  const bool fromPair = source->kind == Composite;
  // Accumulators are loaded through the ALU, so the transfer becomes operation "=" or "=h", with
  // the source copied to the right operand. For a 16-bit accumulator, "<-H" from an 8-bit register
  // gives IntoHigh and so "=h".
  if (IsAccumulatorKind(dest->kind)) {
    const bool high = op.widthMode == WidthMode::IntoHigh || op.widthMode == WidthMode::FromHigh;
    op.kind = fromPair ? MicroOpKind::AluPair : MicroOpKind::Alu;
    op.aluOp = FindAluOp(high ? "=h" : "=");
    op.rightValue = op.leftValue;
    return 1;
  }
  switch (op.widthMode) {
    case WidthMode::IntoLow: op.kind = MicroOpKind::ToLowByte; break;
    case WidthMode::IntoHigh: op.kind = MicroOpKind::ToHighByte; break;
    case WidthMode::FromLow:
    case WidthMode::FromHigh: {
      const bool low = op.widthMode == WidthMode::FromLow;
      if (!fromPair) {
        op.kind = low ? MicroOpKind::FromLowByte : MicroOpKind::FromHighByte;
        break;
      }
      // One byte of the pair is simply one of its halves.
      const int32_t half = low ? g_mdrIndex : g_mdrhIndex;
      if (RegisterAt(half) == nullptr) return Refuse(message, kUnknownSource, op.leftText);
      // Once the source is the half itself, a plain Transfer does the job and the pair no longer
      // appears in the micro-operation.
      op.leftValue = half;
      op.kind = MicroOpKind::Transfer;
      break;
    }
    // Takes Whole as well as None, so a transfer with an unknown arrow word moves the register as
    // a whole.
    default: op.kind = fromPair ? MicroOpKind::TransferPair : MicroOpKind::Transfer; break;
  }
  return 1;
}

}  // namespace

// The order of the tests matters: destinations that are no registers are settled first, then the
// special left operands, and what remains is an ALU operation or a register transfer.
int32_t ClassifyMicroOp(CMicroOp& op, std::string& message) {
  op.kind = MicroOpKind::None;
  message.clear();
  switch (op.destClass) {
    case OperandClass::Jump:
      if (op.aluOp >= 0) return Refuse(message, kAluIntoNonRegister, op.destText, OperationWord(op));
      if (op.leftClass != OperandClass::Number) return Refuse(message, kJumpWithoutTarget, op.leftText);
      op.kind = MicroOpKind::StepJump;
      return 1;
    case OperandClass::Strobe:
      if (op.aluOp >= 0) return Refuse(message, kAluIntoNonRegister, op.destText, OperationWord(op));
      op.kind = MicroOpKind::SetStrobe;
      return 1;
    // No ALU test is needed for the operation field: CompileMicroOp has already stopped the check
    // for one that writes to a flag.
    case OperandClass::Flag: op.kind = MicroOpKind::SetFlag; return 1;
    default: break;
  }
  // Jump and strobe destinations have returned above, so a negative index here means an empty
  // destination, as in the form without an arrow.
  if (op.destIndex < 0 && op.leftClass == OperandClass::Strobe) {
    if (op.aluOp >= 0) return Refuse(message, kAluLeftNotRegister, op.leftText);
    op.kind = MicroOpKind::MemWrite;
    return 1;
  }
  if (op.leftClass == OperandClass::Memory) {
    op.kind = MicroOpKind::MemRead;
    return 1;
  }
  if (op.leftClass == OperandClass::Other) {
    // Here 0 and 1 are the codes for inc and dec from CompileMicroOp. The 8-bit accumulator's
    // steps do not get here, as their leftClass was changed to Register.
    if (op.leftValue == 0) {
      op.kind = MicroOpKind::IncRegister;
      return 1;
    }
    if (op.leftValue == 1) {
      op.kind = MicroOpKind::DecRegister;
      return 1;
    }
    return Refuse(message, kUnknownSource, op.leftText);
  }
  // This relies on aluOp being -1 when there is no operation.
  if (op.aluOp >= 0) return ClassifyAlu(op, message);
  return ClassifyTransfer(op, message);
}
