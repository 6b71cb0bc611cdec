#pragma once
// The process-wide machine context shared by the ALU, the executor, the checker
// and the user interface. A session fills it through MachineContextScope.
#include <cstdint>
#include <vector>

class CMachine;
struct RegisterTable;
struct FlagEntry;

inline constexpr uint32_t kCarryMask = 1;
inline constexpr uint32_t kZeroMask = 2;
inline constexpr uint32_t kSignMask = 4;

extern CMachine* g_machine;
extern RegisterTable* g_registers;
extern std::vector<FlagEntry>* g_flagTable;
extern uint8_t* g_memory;
extern int32_t* g_halt;
extern int32_t g_marIndex;
extern int32_t g_mdrIndex;
extern int32_t g_mdrhIndex;
extern uint32_t g_flags;      // committed flag word
extern uint32_t g_nextFlags;  // flag word being formed in the current control step
extern int32_t g_trackWrites;
// Addresses written during the last stepped instruction, newest first.
extern std::vector<int32_t>* g_writtenAddresses;

// Points the context at `machine` (and its memory) and at the owner's written-address list.
void PublishMachineContext(CMachine& machine, std::vector<int32_t>& writtenAddresses);
// Points the context at nothing again, so a use after its owner has gone fails at once.
void WithdrawMachineContext();
