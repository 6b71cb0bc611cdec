/*
 * Holds the global pointers, register positions and flag words through which other code reaches
 * the current machine. Publishing stores addresses only, so the machine and the list must outlive
 * their use here.
 */
#include "machine/machine_context.h"

#include "machine/machine.h"

CMachine* g_machine = nullptr;
RegisterTable* g_registers = nullptr;
std::vector<FlagEntry>* g_flagTable = nullptr;
uint8_t* g_memory = nullptr;
int32_t* g_halt = nullptr;
int32_t g_marIndex = -1;
int32_t g_mdrIndex = -1;
int32_t g_mdrhIndex = -1;
uint32_t g_flags = 0;
uint32_t g_nextFlags = 0;
int32_t g_trackWrites = 0;
std::vector<int32_t>* g_writtenAddresses = nullptr;

void PublishMachineContext(CMachine& machine, std::vector<int32_t>& writtenAddresses) {
  g_machine = &machine;
  g_registers = &machine.registers;
  g_flagTable = &machine.flagTable;
  g_halt = &machine.halt;
  g_memory = machine.memory;
  // Looked up once; the positions stay right because AddRegister only appends.
  g_marIndex = machine.registers.Find("MAR");
  g_mdrIndex = machine.registers.Find("MDR");
  g_mdrhIndex = machine.registers.Find("MDRH");
  g_writtenAddresses = &writtenAddresses;
}

// The flag words and g_trackWrites keep their values.
void WithdrawMachineContext() {
  g_machine = nullptr;
  g_registers = nullptr;
  g_flagTable = nullptr;
  g_halt = nullptr;
  g_memory = nullptr;
  g_marIndex = -1;
  g_mdrIndex = -1;
  g_mdrhIndex = -1;
  g_writtenAddresses = nullptr;
}
