/*
 * Turns each control step record into one line of text: micro-operations joined by commas, then
 * the registers and flags that changed. The operations are rebuilt from the words of the
 * definition, and register names and widths come from the table passed to the constructor, which
 * must outlive the printer.
 */
#include "trace_printer.h"

#include <array>

#include "isa/instruction.h"
#include "machine/machine_context.h"
#include "machine/messages.h"
#include "machine/registers.h"
#include "terminal_output.h"
#include "text/display_text.h"

namespace {

void AppendWord(std::string& text, const std::string& word) {
  if (word.empty()) return;
  if (!text.empty()) text += ' ';
  text += word;
}

constexpr std::array<std::pair<const char*, uint32_t>, 3> kFlags = {
    {{"C", kCarryMask}, {"Z", kZeroMask}, {"S", kSignMask}}};

// A micro-operation as written in the instruction definition file, decoded for display.
std::string TracedMicroOpText(const CMicroOp& op) {
  std::string text;
  // Shown as an arrow and the left operand alone, without the destination's name.
  if (op.destText == "ControlStep") {
    text = "->";
    AppendWord(text, op.leftText);
    return text;
  }
  AppendWord(text, op.destText);
  AppendWord(text, op.arrowText);
  AppendWord(text, op.leftText);
  AppendWord(text, op.opText);
  AppendWord(text, op.rightText);
  return DecodeForDisplay(text);
}

}  // namespace

void TracePrinter::OnControlStep(const ControlStepRecord& record) {
  // Once the output has failed, the rest of the trace would be lost as well.
  if (std::ferror(out_)) return;
  std::string operations;
  for (const CMicroOp* op : record.applied) {
    if (!operations.empty()) operations += ", ";
    operations += TracedMicroOpText(*op);
  }
  std::string changes;
  for (const RegisterChange& change : record.changes) {
    if (!registers_.IsValid(change.index)) continue;
    const RegisterEntry& entry = registers_.entries[static_cast<size_t>(change.index)];
    // Four bits per hex digit: a 16-bit register prints 4 digits, so 10 shows as 000A.
    const int digits = entry.width / 4;
    changes += FormatText(" %s %0*X->%0*X", entry.name.c_str(), digits, static_cast<unsigned>(change.before), digits,
                          static_cast<unsigned>(change.after));
  }
  for (const auto& [name, mask] : kFlags) {
    // Reduced to 0 or 1 for printing, because a set bit leaves the mask's own value.
    const int before = (record.flagsBefore & mask) != 0 ? 1 : 0;
    const int after = (record.flagsAfter & mask) != 0 ? 1 : 0;
    if (before != after) changes += FormatText(" %s %d->%d", name, before, after);
  }
  // Escaped before it is padded to its column.
  const std::string name =
      record.instruction ? EscapeControlBytes(DecodeForDisplay(record.instruction->name)) : std::string();
  std::string line = FormatText("%10lld  %-12s %2d: %s", static_cast<long long>(record.clock), name.c_str(),
                                static_cast<int>(record.stage), operations.c_str());
  if (!changes.empty()) line += "  |" + changes;
  line += "\n";
  // Escaping the name a second time changes nothing, as the first pass left no byte that it would
  // replace.
  PrintText(out_, line);
}
