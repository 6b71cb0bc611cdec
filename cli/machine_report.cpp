/*
 * Writes the state after a run in two forms: TextReport for people and JsonReport for programs.
 * Both take registers, clocks, halt and memory from the machine, but the C, Z and S flags from the
 * global g_flags. A report therefore has to be made before anything else changes g_flags, or it
 * mixes two states.
 */
#include "machine_report.h"

#include <array>

#include "engine/run_status.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"

namespace {

// The registers that hold values of their own, in the order of the register table.
constexpr std::array<const char*, 9> kShownRegisters = {"IR", "PC", "MAR", "MDR", "MDRH", "AC", "B", "WA", "X"};

struct FlagBit {
  const char* name;
  uint32_t mask;
};
// Both reports list the flags in this order and add H themselves, since it comes from
// `machine.halt` and has no mask.
constexpr std::array<FlagBit, 3> kFlags = {{{"C", kCarryMask}, {"Z", kZeroMask}, {"S", kSignMask}}};

int FlagValue(uint32_t mask) { return (g_flags & mask) != 0 ? 1 : 0; }

// A name that the register table does not hold counts as 8 bits wide.
int32_t WidthOf(const CMachine& machine, const char* name) {
  const int32_t index = machine.registers.Find(name);
  return index >= 0 ? machine.registers.entries[static_cast<size_t>(index)].width : 8;
}

}  // namespace

std::string RunEndText(const RunResult& result, int64_t maxClocks) {
  // The limit goes first: the run's status is not looked at when the clock limit ended it.
  if (result.clockLimitReached) return "Stopped at the clock limit of " + GroupedDecimalText(maxClocks) + ".";
  std::string text(RunStatusText(result.status));
  if (text.starts_with(" ")) text.erase(0, 1);
  return text;
}

std::string TextReport(const CMachine& machine, const RunResult& result, int64_t maxClocks, bool withMemory) {
  std::string out = "Status: " + RunEndText(result, maxClocks) + "\n";
  out += "Clocks: " + GroupedDecimalText(machine.clock.Total()) + "\n";
  for (const char* name : kShownRegisters) {
    const int32_t value = machine.GetRegister(name);
    // Four bits per hex digit: 8 bits give 2 digits after 2 blanks, 12 bits give 3 after 1, so the
    // numbers end in the same column. The digit count is a minimum, so 256 in an 8-bit register
    // prints as 100.
    const int digits = WidthOf(machine, name) / 4;
    // Values are kept unreduced: 256 in B or -1 in MAR show as they are.
    out += FormatText("%-4s %*s%0*X %6d\n", name, 4 - digits, "", digits, static_cast<unsigned>(value), value);
  }
  out += "Flags:";
  for (const FlagBit& flag : kFlags) out += FormatText(" %s=%d", flag.name, FlagValue(flag.mask));
  out += FormatText(" H=%d\n", machine.halt != 0 ? 1 : 0);
  if (withMemory) {
    for (int32_t row = 0; row < kMemorySize; row += 16) {
      out += FormatText("%03X:", static_cast<unsigned>(row));
      // Relies on the memory size being a multiple of 16, as each row reads 16 bytes.
      for (int32_t i = 0; i < 16; ++i) out += FormatText(" %02X", machine.memory[row + i]);
      out += "\n";
    }
  }
  return out;
}

// The JSON is put together by hand without escaping, which works because the names are constants
// and the values are numbers or hex digits. JudgeCase reads these keys, so a renamed key has to
// change there as well.
std::string JsonReport(const CMachine& machine, const RunResult& result, bool withMemory) {
  std::string out = "{\"status\": ";
  out += result.clockLimitReached ? std::string("\"limit\"") : std::to_string(static_cast<int32_t>(result.status));
  out += ", \"clocks\": " + std::to_string(machine.clock.Total());
  out += ", \"registers\": {";
  // Empty before the first entry and a comma after it, so no comma is left at the end of the list.
  const char* separator = "";
  for (const char* name : kShownRegisters) {
    out += FormatText("%s\"%s\": %d", separator, name, machine.GetRegister(name));
    separator = ", ";
  }
  out += "}, \"flags\": {";
  separator = "";
  for (const FlagBit& flag : kFlags) {
    out += FormatText("%s\"%s\": %d", separator, flag.name, FlagValue(flag.mask));
    separator = ", ";
  }
  out += FormatText(", \"H\": %d}", machine.halt != 0 ? 1 : 0);
  if (withMemory) {
    out += ", \"memory\": \"";
    // Two digits per byte with nothing between them; CompareMemory relies on that to find byte n
    // at digit 2n.
    for (uint8_t byte : machine.memory) out += FormatText("%02X", byte);
    out += "\"";
  }
  out += "}\n";
  return out;
}
