#pragma once
// The complete data-path state of the simulated KVT-3.
#include <cstdint>
#include <string>
#include <vector>

#include "machine/alu.h"
#include "machine/clock_counter.h"
#include "machine/registers.h"

struct FlagEntry {
  std::string name;
  int32_t mask = 0;
};

inline constexpr int32_t kMemorySize = 512;

// On a cache line of its own: where the machine's state began within a line (it
// moves with the locals of whoever holds the session) made the run loop up to
// 15% slower or faster.
class alignas(64) CMachine {
 public:
  CMachine();
  CMachine(const CMachine&) = delete;
  CMachine& operator=(const CMachine&) = delete;

  const AluOpTable& aluOps;
  std::vector<FlagEntry> flagTable;
  int32_t carryIndex = -1;
  int32_t zeroIndex = -1;
  int32_t signIndex = -1;
  RegisterTable registers;
  uint8_t memory[kMemorySize] = {};
  int32_t halt = 0;
  ClockCounter clock;
  int32_t pcIndex = -1;
  int32_t maxOpcode = 0;

  void AddRegister(const std::string& name, int32_t kind, int32_t width);
  int32_t GetRegister(const std::string& name) const;
  void SetRegister(const std::string& name, int32_t value);
  void CommitRegisters();
  int32_t FindFlag(const std::string& name) const;

  // One instruction cycle: PC after the instruction, or a negative value when it failed.
  // Defined by the engine library (engine/instruction_cycle.cpp), where the cycle's work is.
  int32_t ExecuteInstruction();

  void AddClocks(int32_t clocks) { clock.Add(clocks); }
};
