/*
 * Builds the register and flag tables and gives access to registers by name. SetRegister writes
 * the next values while GetRegister reads the current ones, so a write shows only after
 * CommitRegisters.
 */
#include "machine/machine.h"

#include "machine/messages.h"

CMachine::CMachine() : aluOps(AluOperations()) {
  for (const char* name : {"C", "Z", "S"}) {
    if (FindFlag(name) < 0) {
      // The mask follows from the position: C gets 1, Z 2 and S 4, which must agree with the mask
      // constants the ALU uses.
      flagTable.push_back({name, 1 << static_cast<int32_t>(flagTable.size())});
    }
  }
  carryIndex = FindFlag("C");
  zeroIndex = FindFlag("Z");
  signIndex = FindFlag("S");

  AddRegister("IR", Plain, 8);
  AddRegister("PC", Plain, 16);
  AddRegister("MAR", Plain, 16);
  AddRegister("MDR", Plain, 8);
  AddRegister("MDRH", Plain, 8);
  AddRegister("MDRW", Composite, 16);
  AddRegister("AC", Accumulator8, 8);
  AddRegister("B", Plain, 8);
  AddRegister("WA", Accumulator16, 16);
  AddRegister("X", Plain, 16);

  pcIndex = registers.Find("PC");
  if (pcIndex < 0) ShowErrorMessage("The register 'PC' is not initialized.");
}

void CMachine::AddRegister(const std::string& name, int32_t kind, int32_t width) {
  // A repeated name is ignored. The three vectors grow together, so one index serves them all.
  if (registers.Find(name) >= 0) return;
  registers.entries.push_back({name, kind, width});
  registers.values.push_back(0);
  registers.nextValues.push_back(0);
}

int32_t CMachine::GetRegister(const std::string& name) const {
  const int32_t index = registers.Find(name);
  return index >= 0 ? registers.values[index] : 0;
}

void CMachine::SetRegister(const std::string& name, int32_t value) {
  const int32_t index = registers.Find(name);
  if (index >= 0) registers.nextValues[index] = value;
}

// The next values are kept, so a register not set again holds its value through the following
// commit.
void CMachine::CommitRegisters() { registers.values = registers.nextValues; }

int32_t CMachine::FindFlag(const std::string& name) const {
  for (size_t i = 0; i < flagTable.size(); ++i) {
    if (flagTable[i].name == name) return static_cast<int32_t>(i);
  }
  return -1;
}
